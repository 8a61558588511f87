# Helpers for the tests that run ztsetup.exe's command line under Wine
# beside the Linux program. Each user gets a Wine prefix of its own under
# the scratch folder (Wine takes only a prefix that the user owns), made at
# its first start; the Wine servers and mounts go when the script exits.
ZT_WS_LINUX=$ZT_BUILD/ztsetup
ZT_WS_WINDOWS=${ZT_WINDOWS_PROGRAM:-$ZT_SOURCE/build-windows/ztsetup.exe}
ZT_WS_FAILURES=0
ZT_WS_MOUNTS=()
ZT_WS_PREFIXES=()

zt_ws_cleanup() {
  local user mount
  # Each Wine server answers only its own user, for its own prefix.
  for user in "${ZT_WS_PREFIXES[@]}"; do zt_ws_as "$user" wineserver -k 2>/dev/null; done
  for mount in "${ZT_WS_MOUNTS[@]}"; do umount "$mount" 2>/dev/null; done
  rm -rf "$ZT_WS_DIR"
}

zt_ws_abort() {
  echo "FAIL: $1" >&2
  exit 1
}

zt_ws_start() {
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root (setpriv, mount)"; exit 77; }
  [ -x "$ZT_WS_LINUX" ] || zt_ws_abort "no Linux program at $ZT_WS_LINUX"
  [ -f "$ZT_WS_WINDOWS" ] || { echo "SKIP: no $ZT_WS_WINDOWS (make windows)"; exit 77; }
  ZT_WS_DIR=$(mktemp -d) || zt_ws_abort "no scratch folder"
  chmod 755 "$ZT_WS_DIR"
  trap zt_ws_cleanup EXIT
}

# zt_ws_as USER COMMAND...: the command as USER, with that user's own home
# and Wine prefix under the scratch folder.
zt_ws_as() {
  local user=$1
  shift
  setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
    env HOME="$ZT_WS_DIR/home-$user" WINEPREFIX="$ZT_WS_DIR/home-$user/prefix" WINEDEBUG=-all "$@"
}

# zt_ws_run USER FOLDER PROGRAM ARG...: runs PROGRAM in FOLDER as USER, its
# status, standard output and error to $ZT_WS_DIR/out.{status,out,err}.
zt_ws_run() {
  local user=$1 folder=$2 program=$3
  shift 3
  local home=$ZT_WS_DIR/home-$user
  if [ ! -d "$home" ]; then
    mkdir -p "$home" && chown "$user" "$home"
    ZT_WS_PREFIXES+=("$user")
    # The prefix's first start, whose notes on standard error are no part of the program's.
    zt_ws_as "$user" wineboot --init > /dev/null 2>&1 || zt_ws_abort "no Wine prefix could be made for $user in $home"
  fi
  local -a wine=()
  [[ $program == *.exe ]] && wine=(wine)
  (cd "$folder" && zt_ws_as "$user" "${wine[@]}" "$program" "$@" > "$ZT_WS_DIR/out.out" 2> "$ZT_WS_DIR/out.err"
   echo $? > "$ZT_WS_DIR/out.status")
}

zt_ws_fail() {
  echo "FAIL: $1" >&2
  ZT_WS_FAILURES=$((ZT_WS_FAILURES + 1))
}

# zt_ws_compare WHAT FOLDER USER ARG...: the Linux program, then the Windows
# one, on FOLDER's ZT.CNF: both fail alike and leave it as it was.
zt_ws_compare() {
  local what=$1 folder=$2 user=$3
  shift 3
  local before program side status err
  before=$(od -An -c "$folder/ZT.CNF")
  local names_before
  names_before=$(ls -A "$folder")
  for program in "$ZT_WS_LINUX" "$ZT_WS_WINDOWS"; do
    zt_ws_run "$user" "$folder" "$program" "$@"
    side=Linux
    [[ $program == *.exe ]] && side=Windows
    status=$(cat "$ZT_WS_DIR/out.status")
    err=$(cat "$ZT_WS_DIR/out.err")
    eval "status_$side=\$status err_$side=\$err"
    [ "$(od -An -c "$folder/ZT.CNF")" = "$before" ] || zt_ws_fail "$what: $side's ztsetup changed ZT.CNF ($err)"
    [ "$(ls -A "$folder" | grep -vx 'ZT.CNF.lock')" = "$names_before" ] ||
      zt_ws_fail "$what: $side's ztsetup left $(ls -A "$folder" | tr '\n' ' ')"
  done
  [ "$status_Linux" != 0 ] || zt_ws_fail "$what: the Linux program saved ($err_Linux)"
  [ "$status_Windows" = "$status_Linux" ] ||
    zt_ws_fail "$what: status: Windows $status_Windows, Linux $status_Linux ($err_Windows)"
  [ "$err_Windows" = "$err_Linux" ] || zt_ws_fail "$what: message: Windows '$err_Windows', Linux '$err_Linux'"
  echo "$what: both $status_Linux: $err_Linux"
}

zt_ws_finish() {
  [ "$ZT_WS_FAILURES" -eq 0 ] && echo "PASS" || exit 1
}
