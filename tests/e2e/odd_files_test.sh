#!/usr/bin/env bash
# Odd things named ZT.CNF, met by the real program on a real terminal. Each
# either loads as the file's rules say (lines end at CR LF, a lone CR or a
# lone LF; bytes 0 and 26 are bytes of the line; the first 30 lines are the
# slots; only a name that leads to no file counts as missing, so that the
# defaults stand in) or stops with its message and status 1. None hangs,
# none crashes, and none is changed: the folder holds the same entries with
# the same bytes, modes and times afterwards.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

MENU="Enter '1st LETTER' Of Your Selection:"
RUN="$ZT_DIR/run"

# lines FIRST COUNT: COUNT lines from "line FIRST" on, each ended by CR LF.
lines() { seq -f 'line %g' "$1" $(($1 + $2 - 1)) | sed 's/$/\r/'; }

# The makers: each lays out ZT.CNF in the current folder.
make_empty() { : > ZT.CNF; }
make_mib_line() { { head -c 1048576 /dev/zero | tr '\0' x; printf '\r\n'; lines 2 29; } > ZT.CNF; }
make_longer_line() { { head -c 1048577 /dev/zero | tr '\0' x; printf '\r\n'; lines 2 29; } > ZT.CNF; }
make_many_lines() { lines 1 100000 > ZT.CNF; }
make_nul_and_eof() { { printf 'A\0B\x1aC\r\n'; lines 2 9; printf '\x1a\r\n'; lines 12 19; printf '\x1a'; } > ZT.CNF; }
make_lone_cr() { lines 1 30 | tr -d '\n' > ZT.CNF; }
make_one_cr() { printf '\r' > ZT.CNF; }
make_lf_only() { lines 1 30 | tr -d '\r' > ZT.CNF; }
make_binary_lines() { head -c 65536 /dev/urandom > ZT.CNF; printf '\r\n%.0s' {1..30} >> ZT.CNF; }
make_binary_one_line() { head -c 65536 /dev/urandom | tr -d '\r\n' > ZT.CNF; }
make_fifo() { mkfifo ZT.CNF; }
make_dev_null() { ln -s /dev/null ZT.CNF; }
make_dev_zero() { ln -s /dev/zero ZT.CNF; }
make_dangling() { ln -s no-such-file ZT.CNF; }
make_link_loop() { ln -s ZT.CNF ZT.CNF; }
make_link_to_dir() { mkdir settings && ln -s settings ZT.CNF; }
make_dir() { mkdir ZT.CNF; }
make_unreadable() { lines 1 30 > ZT.CNF && chmod 000 ZT.CNF; }

# What each makes the program do: "loads TEXT", the start of what the R
# screen then shows in the field of slot 1, or "stops MESSAGE".
CASES=(
  "make_empty|stops ZT.CNF could not be read: it ends after 0 of its 30 lines"
  "make_mib_line|loads xxxxxxxxxxx"
  "make_longer_line|stops ZT.CNF could not be read: line 1 is longer than 1048576 bytes"
  "make_many_lines|loads line 1"
  "make_nul_and_eof|loads A B→C"
  "make_lone_cr|loads line 1"
  "make_one_cr|stops ZT.CNF could not be read: it ends after 1 of its 30 lines"
  "make_lf_only|loads line 1"
  "make_binary_lines|loads"
  "make_binary_one_line|stops ZT.CNF could not be read: it ends after 1 of its 30 lines"
  "make_fifo|stops ZT.CNF could not be read: it is a FIFO, not a regular file"
  "make_dev_null|stops ZT.CNF could not be read: it is a device, not a regular file"
  "make_dev_zero|stops ZT.CNF could not be read: it is a device, not a regular file"
  "make_dangling|loads Sale Cat #1"
  "make_link_loop|stops ZT.CNF could not be read: Too many levels of symbolic links"
  "make_link_to_dir|stops ZT.CNF could not be read: Is a directory"
  "make_dir|stops ZT.CNF could not be read: Is a directory"
  "make_unreadable|stops ZT.CNF could not be read: Permission denied"
)

# Everything in the folder that a change would show: each entry's type,
# mode, size, link target and modification time, and each file's bytes.
folder_state() {
  (cd "$RUN" && find . -printf '%p %y %m %s %l %T@\n' | sort && find . -type f -exec md5sum {} + | sort)
}

# The unreadable file stops no one as root, so the program runs as nobody
# then, from a copy that nobody can reach.
as_user=()
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv > /dev/null && id nobody > /dev/null 2>&1; then
    chmod 755 "$ZT_DIR"
    mkdir "$ZT_DIR/bin" && cp "$ZF_ZTSETUP" "$ZT_DIR/bin/" && chmod 755 "$ZT_DIR/bin"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  else
    echo "skipping the unreadable file: running as root without setpriv or a user nobody"
    CASES=("${CASES[@]/make_unreadable|*/}")
  fi
fi

for entry in "${CASES[@]}"; do
  [ -n "$entry" ] || continue
  maker=${entry%%|*} expect=${entry#*|}
  program=("$ZF_ZTSETUP")
  [ "$maker" = make_unreadable ] && [ ${#as_user[@]} -gt 0 ] && program=("${as_user[@]}" "$ZT_DIR/bin/ztsetup")
  zf_start_gated xterm-256color "${program[@]}"
  (cd "$RUN" && "$maker") || zt_abort "$maker failed"
  state_before=$(folder_state)
  zf_open_gate
  case $expect in
    loads*)
      shown=${expect#loads}
      shown=${shown# }
      zt_wait_for "$MENU"
      zt_type R
      zt_wait_for "RENAME ALL SALES CATEGORIES"
      [ -z "$shown" ] || zf_wait_for_field 8 54 "$shown"
      zt_keys F10
      zt_expect_eq "$maker: exit status" 0 "$(zt_wait_exit)"
      ;;
    stops*)
      zt_expect_eq "$maker: exit status" 1 "$(zt_wait_exit)"
      zt_wait_for "ztsetup: ${expect#stops }"
      ;;
  esac
  zt_check_handed_back "$maker"
  zt_expect_eq "$maker: the folder afterwards" "$state_before" "$(folder_state)"
done

zt_finish
