#!/usr/bin/env bash
# make install, make uninstall and cmake --install: the stripped program in
# bin/, the manual page in share/man/man1/, the bash completion in
# share/bash-completion/completions/ and the Ansible module in
# share/ansible/plugins/modules/ under PREFIX (/usr/local by default) and
# DESTDIR; the installed program runs, ansible-doc reads the installed
# module; uninstall removes just what install put there, and says so plainly
# when nothing was installed.
set -u

source "$(dirname "$0")/lib_install.sh" zt-install

command -v readelf >/dev/null || { echo "SKIP: readelf (binutils) is not installed"; exit 77; }
VERSION=$(awk '$1 ~ /^project/ && $2 == "VERSION" {print $3}' "$ZT_SOURCE/CMakeLists.txt")

zt_make() { make -s -C "$ZT_SOURCE" BUILD="$ZT_BUILD" JOBS=2 "$@"; }

# check_installed WHERE ROOT: ROOT/bin/ztsetup is a stripped program that
# runs, ROOT/share/man/man1/ztsetup.1 is the manual page as it stands in docs/,
# ROOT/share/ansible/plugins/modules/ztsetup.py the module of ansible/.
check_installed() {
  local where=$1 program=$2/bin/ztsetup page=$2/share/man/man1/ztsetup.1
  local modules=$2/share/ansible/plugins/modules
  [ -x "$program" ] || { fail "$where: no program at $program"; return; }
  [ "$(stat -c %a "$program")" = 755 ] || fail "$where: the program has mode $(stat -c %a "$program")"
  readelf -S "$program" | grep -qE '\.(symtab|debug_info)' && fail "$where: the program is not stripped"
  zt_expect "$where: --version" "ztsetup $VERSION" "$("$program" --version)"
  cmp -s "$ZT_SOURCE/docs/ztsetup.1" "$page" || fail "$where: no manual page at $page, or another one"
  [ "$(stat -c %a "$page" 2>/dev/null)" = 644 ] || fail "$where: the manual page has mode $(stat -c %a "$page" 2>/dev/null)"
  local completion=$2/share/bash-completion/completions/ztsetup
  cmp -s "$ZT_BUILD/ztsetup.bash-completion" "$completion" || fail "$where: no bash completion at $completion, or another one"
  [ "$(stat -c %a "$completion" 2>/dev/null)" = 644 ] || fail "$where: the completion has mode $(stat -c %a "$completion" 2>/dev/null)"
  cmp -s "$ZT_SOURCE/ansible/ztsetup.py" "$modules/ztsetup.py" || fail "$where: no Ansible module at $modules/ztsetup.py, or another one"
  [ "$(stat -c %a "$modules/ztsetup.py" 2>/dev/null)" = 644 ] ||
    fail "$where: the Ansible module has mode $(stat -c %a "$modules/ztsetup.py" 2>/dev/null)"
  if command -v ansible-doc >/dev/null; then
    local doc
    # Its own standard input: Ansible refuses one that another program has
    # made non-blocking, as ssh does to the one ctest shares among tests.
    doc=$(ANSIBLE_HOME=$SCRATCH/ansible-home ansible-doc -M "$modules" ztsetup 2>&1 < /dev/null)
    grep -q '^= dir' <<<"$doc" || fail "$where: ansible-doc -M $modules ztsetup shows no option dir: $doc"
  fi
}
zt_expect() { [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"; }

# make install: PREFIX /usr/local unless told, under DESTDIR.
root=$SCRATCH/default
mkdir -p "$root/usr/local/bin"
echo "not ours" > "$root/usr/local/bin/other"
zt_make install DESTDIR="$root" >/dev/null || fail "make install DESTDIR=$root failed"
check_installed "make install" "$root/usr/local"
[ -z "$(find "$root" -type f ! -path "$root/usr/local/bin/*" ! -path "$root/usr/local/share/man/man1/*" \
  ! -path "$root/usr/local/share/bash-completion/completions/*" \
  ! -path "$root/usr/local/share/ansible/plugins/modules/*")" ] ||
  fail "make install wrote more: $(find "$root" -type f)"

zt_make uninstall DESTDIR="$root" >/dev/null || fail "make uninstall DESTDIR=$root failed"
[ -e "$root/usr/local/bin/ztsetup" ] && fail "make uninstall left the program"
[ -e "$root/usr/local/share/man/man1/ztsetup.1" ] && fail "make uninstall left the manual page"
[ -e "$root/usr/local/share/bash-completion/completions/ztsetup" ] && fail "make uninstall left the completion"
[ -e "$root/usr/local/share/ansible/plugins/modules/ztsetup.py" ] && fail "make uninstall left the Ansible module"
[ "$(cat "$root/usr/local/bin/other" 2>/dev/null)" = "not ours" ] || fail "make uninstall removed a file it had not installed"

# Another PREFIX.
root=$SCRATCH/prefix
zt_make install PREFIX=/opt/zt DESTDIR="$root" >/dev/null || fail "make install PREFIX=/opt/zt failed"
check_installed "make install PREFIX=/opt/zt" "$root/opt/zt"
zt_make uninstall DESTDIR="$root" >/dev/null || fail "make uninstall after PREFIX=/opt/zt failed"
[ -z "$(find "$root" -type f)" ] || fail "make uninstall after PREFIX=/opt/zt left: $(find "$root" -type f)"

# cmake --install straight into a prefix.
cmake --install "$ZT_BUILD" --prefix "$SCRATCH/cmake" >/dev/null || fail "cmake --install failed"
check_installed "cmake --install" "$SCRATCH/cmake"

# Another DESTDIR than the install's: none of its files is there, so
# uninstall removes nothing, says so and fails; the install stays whole.
root=$SCRATCH/elsewhere
zt_make install DESTDIR="$root/installed" >/dev/null || fail "make install DESTDIR=$root/installed failed"
mkdir -p "$root/other"
message=$(zt_make uninstall DESTDIR="$root/other" 2>&1) && fail "make uninstall with another DESTDIR succeeded"
grep -q "Removing" <<<"$message" && fail "make uninstall with another DESTDIR said it removed: $message"
grep -q "nothing to uninstall: none of the files" <<<"$message" ||
  fail "make uninstall with another DESTDIR said: $message"
check_installed "make uninstall with another DESTDIR" "$root/installed/usr/local"
# Once removed, a second uninstall finds nothing either.
zt_make uninstall DESTDIR="$root/installed" >/dev/null || fail "make uninstall DESTDIR=$root/installed failed"
zt_make uninstall DESTDIR="$root/installed" >/dev/null 2>&1 && fail "a second make uninstall succeeded"

# Without a record of an install, uninstall removes nothing and says why.
mkdir "$SCRATCH/empty-build"
message=$(make -s -C "$ZT_SOURCE" BUILD="$SCRATCH/empty-build" uninstall 2>&1) &&
  fail "make uninstall without an install succeeded"
grep -q "nothing to uninstall" <<<"$message" || fail "make uninstall without an install said: $message"

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES check(s) failed" >&2
  exit 1
fi
echo "all checks passed"
