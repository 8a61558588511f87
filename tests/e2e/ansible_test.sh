#!/usr/bin/env bash
# The Ansible module, ansible/ztsetup.py, as a dealer runs it: ansible-playbook
# runs one play against three tills, each with a ZT.CNF folder of its own,
# two of them reached over SSH (an sshd of this test's own on 127.0.0.1, a
# port for each till, with host and client keys made here) and one by the
# local connection. The first run changes each till and leaves the ZT.CNF
# that ztsetup --set leaves; the second changes nothing and writes nothing;
# check mode with --diff shows the old and the new rate and writes nothing;
# a refused rate with another change fails every till, naming SalesTaxRate,
# and writes nothing; a missing program, folder or ZT.CNF fails saying which.
# Needs root (the sshd), ansible-core and openssh-server; skips without.
set -u

: "${ZT_BUILD:?ZT_BUILD must name the build folder}"
: "${ZT_SOURCE:?ZT_SOURCE must name the source folder}"
FAILURES=0
fail() { echo "FAIL: $*" >&2; FAILURES=$((FAILURES + 1)); }
expect() { [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"; }
abort() {
  echo "ABORT: $*" >&2
  exit 1
}

SSHD=/usr/sbin/sshd
[ "$(id -u)" = 0 ] || { echo "SKIP: not root: the tills are reached as root through an sshd the test starts"; exit 77; }
for tool in ansible-playbook ansible ssh ssh-keygen python3 "$SSHD"; do
  command -v "$tool" >/dev/null ||
    { echo "SKIP: $tool is not installed (scripts/need-packages test installs ansible-core and openssh-server)"; exit 77; }
done

S=$(mktemp -d "${TMPDIR:-/tmp}/zt-ansible.XXXXXX")
SSHD_PID=""
cleanup() {
  if [ -n "$SSHD_PID" ]; then
    # The listener and the sessions it forked, which outlive it.
    local session
    for session in $(ps -o pid= --ppid "$SSHD_PID" 2>/dev/null); do kill "$session" 2>/dev/null; done
    kill "$SSHD_PID" 2>/dev/null
    wait "$SSHD_PID" 2>/dev/null
  fi
  rm -rf "$S"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

PROGRAM=$ZT_BUILD/ztsetup
[ -x "$PROGRAM" ] || abort "no program at $PROGRAM"
export LC_ALL=C.UTF-8

# --- an sshd on two free ports of the loopback address ------------------------
# Two free ports below the range the system hands out to connections as
# their own end, so that no client's connection can hold one or meet the
# listener there; bound both at once, so that they differ. The listener
# takes them a moment later.
read -r PORT1 PORT2 < <(python3 -c '
import random, socket
low = int(open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[0])
socks = []
while len(socks) < 2:
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", random.randrange(max(1024, low - 10000), low)))
    except OSError:
        continue
    socks.append(s)
print(*(s.getsockname()[1] for s in socks))')
[ -n "${PORT2:-}" ] || abort "found no free port"
ssh-keygen -q -t ed25519 -N '' -C zt-host -f "$S/host_key" || abort "ssh-keygen failed"
ssh-keygen -q -t ed25519 -N '' -C zt-dealer -f "$S/dealer_key" || abort "ssh-keygen failed"
cp "$S/dealer_key.pub" "$S/authorized_keys"
for port in "$PORT1" "$PORT2"; do echo "[127.0.0.1]:$port $(cat "$S/host_key.pub")"; done > "$S/known_hosts"
cat > "$S/sshd_config" <<EOF
ListenAddress 127.0.0.1:$PORT1
ListenAddress 127.0.0.1:$PORT2
HostKey $S/host_key
AuthorizedKeysFile $S/authorized_keys
PidFile none
StrictModes no
PermitRootLogin prohibit-password
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
Subsystem sftp /usr/lib/openssh/sftp-server
EOF
# The listener's privilege separation needs the folder that the package's
# service makes at boot. It stays: another sshd may be using it.
mkdir -p -m 755 /run/sshd || abort "cannot make /run/sshd"
"$SSHD" -t -f "$S/sshd_config" || abort "sshd refuses its configuration"
"$SSHD" -D -f "$S/sshd_config" -E "$S/sshd.log" &
SSHD_PID=$!

# -n: ssh makes its standard input non-blocking, and the one ctest shares
# among the tests would be so for the others too.
SSH=(ssh -n -i "$S/dealer_key" -o IdentitiesOnly=yes -o BatchMode=yes -o UserKnownHostsFile="$S/known_hosts"
  -o StrictHostKeyChecking=yes -o ConnectTimeout=5)
for port in "$PORT1" "$PORT2"; do
  for _ in $(seq 50); do
    "${SSH[@]}" -p "$port" root@127.0.0.1 true 2>/dev/null && continue 2
    kill -0 "$SSHD_PID" 2>/dev/null || abort "sshd ended: $(cat "$S/sshd.log")"
    sleep 0.2
  done
  abort "no login on 127.0.0.1:$port: $(cat "$S/sshd.log")"
done
PROBE_LOGINS=$(grep -c 'Accepted publickey for root' "$S/sshd.log")

# --- three tills, the dealer's inventory, configuration and playbook ----------
mkdir "$S/till1" "$S/till2" "$S/till3" "$S/tmp-till1" "$S/tmp-till2" "$S/tmp-till3"
# till1 is a new till; till2 has the defaults; till3 a rate and a number
# of copies of its own.
"$PROGRAM" -C "$S/till2" --defaults || abort "ztsetup --defaults failed"
"$PROGRAM" -C "$S/till3" --set SalesTaxRate=.05 InvoiceCopies=2 || abort "ztsetup --set failed"

cat > "$S/inventory.yml" <<EOF
tills:
  vars:
    ansible_user: root
    ansible_host: 127.0.0.1
    ansible_ssh_private_key_file: $S/dealer_key
    ansible_ssh_common_args: -o IdentitiesOnly=yes -o UserKnownHostsFile=$S/known_hosts -o StrictHostKeyChecking=yes
    ansible_python_interpreter: /usr/bin/python3
    zt_binary: $PROGRAM
  hosts:
    till1:
      ansible_port: $PORT1
      zt_dir: $S/till1
    till2:
      ansible_port: $PORT2
      zt_dir: $S/till2
    till3:
      ansible_connection: local
      zt_dir: $S/till3
      zt_binary: ztsetup
EOF
# Each connection ends with its task: no master connection outlives the
# test. The module is the one in the checkout.
cat > "$S/ansible.cfg" <<EOF
[defaults]
inventory = $S/inventory.yml
library = $ZT_SOURCE/ansible
remote_tmp = $S/remote-tmp
local_tmp = $S/local-tmp
forks = 3
retry_files_enabled = False
nocolor = True
callback_plugins = $ZT_SOURCE/tests/e2e/ansible_callback
[ssh_connection]
ssh_args = -o ControlMaster=no -o ControlPersist=no
EOF
export ANSIBLE_CONFIG=$S/ansible.cfg ANSIBLE_HOME=$S/ansible-home
# till3's program is found on the PATH that the local connection hands on.
export PATH=$ZT_BUILD:$PATH

# The temporary folder of each till is its own, so that the test can see
# that the module leaves nothing there. The tills' locale is plain C, as on
# many a till, where ztsetup reads its arguments as Latin-1.
cat > "$S/tills.yml" <<'EOF'
- name: The settings of the tills
  hosts: tills
  gather_facts: false
  environment:
    TMPDIR: "{{ zt_dir }}/../tmp-{{ inventory_hostname }}"
    LC_ALL: C
  tasks:
    - name: ZT.CNF
      ztsetup:
        dir: "{{ zt_dir }}"
        binary: "{{ zt_binary }}"
        settings: "{{ zt_settings }}"
EOF

TILLS=(till1 till2 till3)
# play NAME SETTINGS-YAML [ANSIBLE-PLAYBOOK-OPTION...]: runs the play with
# zt_settings from the YAML; its output in $S/NAME.out, the JSON of the
# test's own callback (ansible_callback/) unless CALLBACK names another;
# STATUS is ansible-playbook's.
play() {
  local name=$1 settings=$2
  shift 2
  printf 'zt_settings:\n%s\n' "$settings" > "$S/$name.vars.yml"
  ANSIBLE_STDOUT_CALLBACK=${CALLBACK:-results_json} ansible-playbook "$S/tills.yml" -e "@$S/$name.vars.yml" "$@" \
    < /dev/null > "$S/$name.out" 2> "$S/$name.err"
  STATUS=$?
}

# per_host NAME EXPRESSION: for each till, "till=value" of a Python
# expression over its task result r and its play statistics s, from the
# JSON output of run NAME.
per_host() {
  python3 - "$S/$1.out" "$2" "${TILLS[@]}" <<'EOF'
import json, sys
out, expression, hosts = sys.argv[1], sys.argv[2], sys.argv[3:]
try:
    run = json.load(open(out))
except ValueError:
    sys.exit("not JSON: " + open(out).read()[:2000])
task = run["plays"][0]["tasks"][0]["hosts"]
print(" ".join("%s=%s" % (h, eval(expression, {}, {"r": task.get(h, {}), "s": run["stats"].get(h, {})}))
               for h in hosts))
EOF
}
# expect_status WHAT WANTED NAME: ansible-playbook's STATUS of run NAME; a
# wrong one is reported with its cause: the first failed task's message, or
# else ansible-playbook's own first error line.
expect_status() {
  [ "$STATUS" = "$2" ] || fail "$1: ansible-playbook's status is $STATUS, not $2: $(cause "$3")"
}
cause() {
  python3 - "$S/$1.out" "$S/$1.err" <<'EOF'
import json, sys
try:
    run = json.load(open(sys.argv[1]))
    for task in (t for p in run["plays"] for t in p["tasks"]):
        for host, r in sorted(task["hosts"].items()):
            if r.get("failed") or r.get("unreachable"):
                print("%s: %s" % (host, r.get("msg", r)))
                sys.exit()
except (ValueError, KeyError):
    pass
lines = [l for l in open(sys.argv[2]).read().splitlines() if l.strip()]
print(([l for l in lines if "ERROR" in l] or lines or ["no message"])[0])
EOF
}
every() { local h out=""; for h in "${TILLS[@]}"; do out+="${out:+ }$h=$1"; done; echo "$out"; }

# snapshot: each ZT.CNF's inode, time stamp and bytes, and what the
# temporary folders hold; a save by rename changes the inode.
snapshot() {
  local till
  for till in "${TILLS[@]}"; do
    echo "$till $(stat -c '%i %y' "$S/$till/ZT.CNF" 2>&1) $(sha256sum "$S/$till/ZT.CNF" 2>&1)"
    echo "$till's temporary folder: $(ls -A "$S/tmp-$till")"
  done
}

# --- first run: each till changed, to what ztsetup --set makes ----------------
FIRST='  SalesTaxRate: ".0625"
  TaxOnShipping: true
  PrintSet: D
  SalesCategoryName1: Parts
  SalesCategoryName2: Ölfilter
  PaymentTerms1: net 30 days
  StartInvoiceNumber: "999"'
FIRST_ARGS=(SalesTaxRate=.0625 TaxOnShipping=TRUE PrintSet=D SalesCategoryName1=Parts SalesCategoryName2=Ölfilter "PaymentTerms1=net 30 days"
  StartInvoiceNumber=999)
# What ztsetup itself leaves from each till's file as it was.
for till in "${TILLS[@]}"; do
  mkdir "$S/expected-$till"
  [ -e "$S/$till/ZT.CNF" ] && cp "$S/$till/ZT.CNF" "$S/expected-$till/"
  "$PROGRAM" -C "$S/expected-$till" --set "${FIRST_ARGS[@]}" || abort "ztsetup --set ${FIRST_ARGS[*]} failed"
done

# Check mode first: a change on each till, the new one's ZT.CNF included,
# and nothing written.
UNTOUCHED=$(snapshot)
play first-check "$FIRST" --check
expect_status "check before the first run" 0 first-check
expect "check before the first run: changed" "$(every 1)" "$(per_host first-check 's.get("changed")')"
expect "check before the first run: the rate it would leave" "$(every .0625)" \
  "$(per_host first-check 'r["settings"]["SalesTaxRate"]')"
expect "check before the first run: the files" "$UNTOUCHED" "$(snapshot)"
[ -e "$S/till1/ZT.CNF" ] && fail "check before the first run: a ZT.CNF was made"

play first "$FIRST"
expect_status "first run" 0 first
expect "first run: changed" "$(every 1)" "$(per_host first 's.get("changed")')"
expect "first run: failed" "$(every 0)" "$(per_host first 's.get("failures")')"
for till in "${TILLS[@]}"; do
  cmp -s "$S/expected-$till/ZT.CNF" "$S/$till/ZT.CNF" ||
    fail "first run: $till's ZT.CNF is not what ztsetup --set leaves: $(od -c "$S/$till/ZT.CNF" | head -20)"
done
# The program's own forms come back: the terms in upper case, TRUE, the
# name in the characters it holds.
expect "first run: the rate returned" "$(every .0625)" "$(per_host first 'r["settings"]["SalesTaxRate"]')"
expect "first run: the terms returned" "$(every "NET 30 DAYS")" \
  "$(per_host first 'r["settings"]["PaymentTerms1"].strip()')"
expect "first run: a name returned" "$(every Ölfilter)" "$(per_host first 'r["settings"]["SalesCategoryName2"].strip()')"
expect "first run: the copies returned (till3 keeps its own)" "till1=1 till2=1 till3=2" \
  "$(per_host first 'r["settings"]["InvoiceCopies"]')"
# (The JSON callback sorts the names.)
for till in "${TILLS[@]}"; do
  shown=$("$PROGRAM" -C "$S/$till" --show --json)
  expect "first run: $till's settings returned are --show --json's after it" yes \
    "$(python3 -c 'import json, sys
run = json.load(open(sys.argv[1]))
got = run["plays"][0]["tasks"][0]["hosts"][sys.argv[2]]["settings"]
print("yes" if got == json.loads(sys.argv[3]) else "no: %s" % got)' \
      "$S/first.out" "$till" "$shown")"
done
logins=$(grep -c 'Accepted publickey for root' "$S/sshd.log")
[ "$logins" -ge $((PROBE_LOGINS + 2)) ] || fail "first run: the sshd let in $((logins - PROBE_LOGINS)) login(s), not one a till at least"

BEFORE=$(snapshot)

# --- second run: nothing changed, nothing written -----------------------------
play second "$FIRST"
expect_status "second run" 0 second
expect "second run: changed" "$(every 0)" "$(per_host second 's.get("changed")')"
expect "second run: ok" "$(every 1)" "$(per_host second 's.get("ok")')"
expect "second run: the files" "$BEFORE" "$(snapshot)"

# --- check mode with --diff: the change shown, nothing written ----------------
NEW_RATE='  SalesTaxRate: ".07"'
play check "$NEW_RATE" --check --diff
expect_status "check mode" 0 check
expect "check mode: changed" "$(every 1)" "$(per_host check 's.get("changed")')"
expect "check mode: the rate it would leave" "$(every .07)" "$(per_host check 'r["settings"]["SalesTaxRate"]')"
expect "check mode: the lines of the diff" "$(every "['-SalesTaxRate=.0625', '+SalesTaxRate=.07']")" \
  "$(per_host check '[l for l in __import__("difflib").unified_diff(r["diff"]["before"].splitlines(),
    r["diff"]["after"].splitlines(), lineterm="") if l[:1] in "+-" and l[:2] not in ("++", "--")]')"
expect "check mode: the files" "$BEFORE" "$(snapshot)"

# As the dealer sees it: each till's diff, and the recap.
CALLBACK=default play check-text "$NEW_RATE" --check --diff
expect_status "check mode, text" 0 check-text
expect "check mode, text: the old rate's line" 3 "$(grep -cx -- '-SalesTaxRate=.0625' "$S/check-text.out")"
expect "check mode, text: the new rate's line" 3 "$(grep -cx -- '+SalesTaxRate=.07' "$S/check-text.out")"
for till in "${TILLS[@]}"; do
  grep -qE "^$till +: ok=1 +changed=1 +unreachable=0 +failed=0" "$S/check-text.out" ||
    fail "check mode, text: no recap of $till changed: $(grep -E "^$till " "$S/check-text.out")"
done
expect "check mode, text: the files" "$BEFORE" "$(snapshot)"

# --- a refused rate with another change: every till fails, nothing written ----
play refused '  SalesCategoryName2: Tools
  SalesTaxRate: 2'
expect_status "refused" 2 refused
expect "refused: failed" "$(every 1)" "$(per_host refused 's.get("failures")')"
expect "refused: changed" "$(every 0)" "$(per_host refused 's.get("changed")')"
expect "refused: the message is ztsetup's, naming the setting and the rule" \
  "$(every 'ztsetup: ZT.CNF not changed: SalesTaxRate="2": its numeric value, 2, is above the highest rate')" \
  "$(per_host refused 'r.get("msg", "").split(", 0.999")[0]')"
expect "refused: the files" "$BEFORE" "$(snapshot)"

# --- what is missing, said plainly; nothing written ---------------------------
mkdir "$S/empty" "$S/tmp-errors"
cat > "$S/errors.yml" <<EOF
- name: Faults a dealer meets
  hosts: till1
  gather_facts: false
  environment:
    TMPDIR: $S/tmp-errors
  tasks:
    - {ztsetup: {dir: $S/till1, binary: /nowhere/ztsetup}, ignore_errors: true}
    - {ztsetup: {dir: $S/till1, binary: zt-no-such-program}, ignore_errors: true}
    - {ztsetup: {dir: $S/no-such-folder, binary: $PROGRAM}, ignore_errors: true}
    - {ztsetup: {dir: $S/empty, binary: $PROGRAM, create: false}, ignore_errors: true}
    - {ztsetup: {dir: $S/empty, binary: $PROGRAM, settings: {SalesTaxRate: 2}}, ignore_errors: true}
    - {ztsetup: {dir: $S/empty, binary: $PROGRAM, settings: {NoSuchSetting: 1}}, ignore_errors: true}
    - {ztsetup: {dir: $S/empty, binary: $PROGRAM, settings: {PaymentTerms1: [NET, 30]}}, ignore_errors: true}
    - {ztsetup: {dir: $S/empty, binary: $PROGRAM, settings: {PaymentTerms1: "NET\\0"}}, ignore_errors: true}
EOF
ANSIBLE_STDOUT_CALLBACK=results_json ansible-playbook "$S/errors.yml" < /dev/null > "$S/errors.out" 2> "$S/errors.err"
# Each task: failed, and the start of its message.
ERRORS=(
  "the program /nowhere/ztsetup (binary) is not on this till"
  "the program zt-no-such-program (binary) is not on this till: not found on its PATH"
  "the folder $S/no-such-folder (dir) does not exist on this till"
  "there is no ZT.CNF in $S/empty, and create is false"
  'ztsetup: ZT.CNF not changed: SalesTaxRate="2"'
  'ztsetup: unknown setting "NoSuchSetting"'
  "settings.PaymentTerms1 takes one value, not list"
  "settings.PaymentTerms1 holds a NUL character, which no field takes"
)
got=$(python3 - "$S/errors.out" <<'EOF'
import json, sys
for task in json.load(open(sys.argv[1]))["plays"][0]["tasks"]:
    r = task["hosts"]["till1"]
    print("%s %s" % (r.get("failed", False), r.get("msg", "").splitlines()[0] if r.get("msg") else ""))
EOF
) || fail "faults: no JSON output: $(head -c 2000 "$S/errors.out" "$S/errors.err")"
for i in "${!ERRORS[@]}"; do
  line=$(sed -n "$((i + 1))p" <<<"$got")
  [[ $line == "True ${ERRORS[i]}"* ]] || fail "fault $((i + 1)): expected a failure with '${ERRORS[i]}', got '$line'"
done
expect "faults: the empty folder" "" "$(ls -A "$S/empty")"
[ -e "$S/no-such-folder" ] && fail "faults: the missing folder was made"
expect "faults: the temporary folder" "" "$(ls -A "$S/tmp-errors")"
expect "faults: till1's ZT.CNF" "$BEFORE" "$(snapshot)"

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
