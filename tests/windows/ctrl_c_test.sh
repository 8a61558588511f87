#!/usr/bin/env bash
# Ctrl-C ends ztsetup.exe with status 130, as SIGINT ends the Linux program,
# at the main menu and inside a text field with characters typed but not
# saved: the console is given back (the terminal's line settings as they
# were, the normal screen, the cursor shown, none of the program's page left
# in the window) and ZT.CNF keeps its bytes. Wine turns a typed Ctrl-C into
# a Ctrl-C event, and so it does SIGINT sent to the program alone; on
# Windows the same event comes from Ctrl-Break too. An error stop hands the
# console back as well, and its message stays.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/lib_terminals.sh"
source "$(dirname "$0")/../e2e/lib_faults.sh"
source "$(dirname "$0")/lib_wine.sh"
ZT_E2E_TIMEOUT=${ZT_E2E_TIMEOUT:-30}

MENU="Enter '1st LETTER' Of Your Selection:"

for place in menu field "menu, by SIGINT alone"; do
  zf_start_on_fixture xterm-256color wine "$ZT_WIN_EXE"
  zt_wait_for "$MENU"
  if [ "$place" = field ]; then
    zt_type N
    zt_wait_for "SET STARTING NUMBERS & COPIES"
    zt_type 12
    zt_wait_at 8 60 "712---"
  fi
  if [ "$place" = field ] || [ "$place" = menu ]; then zt_keys C-c; else kill -INT "$(zt_pid)"; fi
  zt_expect_eq "Ctrl-C at the $place: exit status" 130 "$(zt_wait_exit)"
  zt_check_handed_back "Ctrl-C at the $place"
  for text in "$MENU" "SET STARTING NUMBERS" "F10 = Exit Program" "C O N F I G U R E"; do
    zt_shows "$text" && zt_fail "Ctrl-C at the $place: the window still shows the program's \"$text\""
  done
  cmp -s "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF" ||
    zt_fail "Ctrl-C at the $place: ZT.CNF changed: $(od -c "$ZT_DIR/run/ZT.CNF" 2>&1 | head -5)"
  # The lock file beside ZT.CNF stays for good; nothing else may.
  zt_expect_eq "Ctrl-C at the $place: files in the folder" "ZT.CNF" "$(ls -A "$ZT_DIR/run" | grep -vx ZT.CNF.lock | xargs)"
  zt_tmux kill-server 2> /dev/null
done
# An error stop gives the console back the same way, before its message:
# a ZT.CNF cut after its first line stops the program at the main menu.
MESSAGE="ztsetup: ZT.CNF could not be read: it ends after 1 of its 30 lines"
zf_start_gated xterm-256color wine "$ZT_WIN_EXE"
printf '%s\r\n' "${ZF_VALUES[0]}" > "$ZT_DIR/run/ZT.CNF"
zf_open_gate
zt_expect_eq "an error stop: exit status" 1 "$(zt_wait_exit)"
zt_check_handed_back "an error stop"
for text in "$MENU" "F10 = Exit Program" "C O N F I G U R E"; do
  zt_shows "$text" && zt_fail "an error stop: the window still shows the program's \"$text\""
done
zt_tmux capture-pane -p -J | grep -qxF -- "$MESSAGE" || zt_fail "an error stop: no line \"$MESSAGE\": $(zt_capture)"
zt_finish
