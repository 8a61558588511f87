#!/usr/bin/env bash
# The files ztsetup touches, as strace sees every system call that names a
# file, over a session that loads ZT.CNF, edits, saves and ends. Besides
# the system's own libraries, locale files and terminal database (read
# only) it names nothing but ZT.CNF, its own temporary file beside it and
# the current folder (opened to sync the rename); it writes only to the
# temporary file, renames only that over ZT.CNF, removes only that, and
# creates nothing else. The terminal it was given is used through the
# descriptors it inherited. Where ptrace is not permitted (some CI
# containers forbid it) the test says so and is reported as skipped (status 77).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

if ! strace -f -o /dev/null -e trace=%file true 2> "$ZT_DIR/strace.err"; then
  echo "SKIPPED: strace cannot trace here (ptrace not permitted?): $(cat "$ZT_DIR/strace.err")"
  exit 77
fi

TRACE="$ZT_DIR/trace"
MENU="Enter '1st LETTER' Of Your Selection:"

# Read-only places of the system: the dynamic loader's files and the
# libraries, locales and character set modules, the program's own name
# (which a static C library looks up at start), and the terminal database
# in each place ncurses looks.
SYSTEM='^(/etc/ld\.so\.(cache|preload)|/proc/self/exe|/(usr/)?lib(32|64|x32)?/.*|/usr/local/lib/.*|/usr/share/locale/.*|/usr/share/i18n/.*|/usr/share/terminfo(/.*)?|/etc/terminfo(/.*)?|/lib/terminfo(/.*)?|'"${HOME:-/root}"'/\.terminfo(\.db)?(/.*)?|/dev/tty|/dev/pts/[0-9]+)$'
# A build with the sanitizers reads its own process's maps and limits, and
# the system's memory layout. Its leak check cannot run under ptrace.
if grep -q '^ZT_SANITIZE:BOOL=ON' "$ZT_BUILD/CMakeCache.txt" 2> /dev/null; then
  SYSTEM="${SYSTEM%)\$}|/proc/self/.*|/proc/[0-9]+/.*|/sys/.*)\$"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
TEMP='^ZT\.CNF\.[0-9a-f]{16}\.tmp$'
OWN='^(ZT\.CNF|\.)$'

zf_start_on_fixture xterm-256color strace -f -o "$TRACE" -e trace=%file "$ZF_ZTSETUP"
zt_wait_for "$MENU"
zt_type N
zt_wait_for "SET STARTING NUMBERS & COPIES"
zt_type 12
zf_wait_for_field 8 60 "712---"
zt_keys Enter Enter Enter Enter
zt_wait_for "$MENU"
zt_keys F10
zt_expect_eq "exit status" 0 "$(zt_wait_exit)"
zt_check_handed_back "under strace"
zt_expect_eq "line 12 after the save" "712   " "$(sed -n '12s/\r$//p' "$ZT_DIR/run/ZT.CNF")"
zt_expect_eq "files in the folder" "ZT.CNF" "$(ls -A "$ZT_DIR/run" | xargs)"

# check_call CALL ARGUMENTS: one traced call, against the rules above.
# Its paths are its first quoted arguments: two for the calls that take
# two names, else one (what follows is an argument vector, or a result
# such as readlink's).
saves=0
check_call() {
  local call=$1 arguments=$2 path count=1
  local -a paths=()
  case $call in rename | renameat | renameat2 | link | linkat | symlink | symlinkat) count=2 ;; esac
  while IFS= read -r path; do paths+=("$path"); done < <(grep -o '"[^"]*"' <<< "$arguments" | head -n "$count" | sed 's/^"//; s/"$//')
  if [ "$call" = execve ]; then
    [ "${paths[0]}" = "$ZF_ZTSETUP" ] || zt_fail "it ran ${paths[0]}"
    return
  fi
  for path in "${paths[@]}"; do
    [ -n "$path" ] || continue  # a call on a descriptor (AT_EMPTY_PATH)
    if [[ $path =~ $SYSTEM ]]; then
      case $call in
        open | openat | openat2 | creat) [[ $arguments != *O_WRONLY* && $arguments != *O_RDWR* && $arguments != *O_CREAT* ]] ;;
        access | faccessat | faccessat2) [[ $arguments != *W_OK* ]] ;;
        stat | lstat | newfstatat | statx | readlink | readlinkat | statfs | getxattr | lgetxattr) true ;;
        *) false ;;
      esac || zt_fail "$call on a system file: $arguments"
    elif ! [[ $path =~ $OWN || $path =~ $TEMP ]]; then
      zt_fail "$call named a file of no concern to it: $path ($arguments)"
    fi
  done
  case $call in
    open | openat | openat2 | creat)
      if [[ $arguments == *O_WRONLY* || $arguments == *O_RDWR* || $arguments == *O_CREAT* || $arguments == *O_TRUNC* ]]; then
        [[ ${paths[0]} =~ $TEMP ]] || zt_fail "opened for writing: $arguments"
      fi
      ;;
    rename | renameat | renameat2)
      [[ ${paths[0]} =~ $TEMP && ${paths[1]} = ZT.CNF ]] || zt_fail "renamed other than the temporary file to ZT.CNF: $arguments"
      saves=$((saves + 1))
      ;;
    unlink | unlinkat)
      [[ ${paths[0]} =~ $TEMP ]] || zt_fail "removed: $arguments"
      ;;
    mkdir | mkdirat | mknod | mknodat | symlink | symlinkat | link | linkat | truncate | chmod | fchmodat | chown | fchownat | lchown | utimensat)
      zt_fail "changed the file system: $call($arguments"
      ;;
  esac
}

calls=0
while IFS= read -r line; do
  [[ $line =~ ^[0-9]+\ +([a-z0-9_]+)\((.*)$ ]] || continue
  calls=$((calls + 1))
  check_call "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
done < "$TRACE"
[ "$calls" -gt 10 ] || zt_fail "strace saw only $calls calls: $(cat "$TRACE")"
zt_expect_eq "saves seen by strace" 1 "$saves"

zt_finish
