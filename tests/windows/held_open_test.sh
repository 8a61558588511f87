#!/usr/bin/env bash
# A ZT.CNF that another program holds open, as ZT.EXE may while it runs
# (tools/hold_file.cpp: it lets others read the file, nothing more). A save
# then gets a few short retries. On the command line it then ends as any
# failed save does: status 1, the message that ZT.CNF was not saved and why,
# ZT.CNF byte for byte as it was, nothing new beside it but the lock file.
# The screens instead ask: Enter saves again (the same notice while the
# hold lasts, the Linux program's file once it is over), Esc drops the
# screen's answer; F10 then ends with status 0, the console given back.
# A hold that ends within the retries is waited out.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/lib_terminals.sh"
source "$(dirname "$0")/../e2e/lib_faults.sh"
source "$(dirname "$0")/lib_wine.sh"
ZT_E2E_TIMEOUT=${ZT_E2E_TIMEOUT:-30}

HOLD="$ZT_WIN_BUILD/hold_file.exe"
[ -x "$HOLD" ] || { echo "FAIL: no $HOLD: make test builds it (cmake --build $ZT_WIN_BUILD --target hold_file)" >&2; exit 1; }
MESSAGE="ZT.CNF was not saved (the file is unchanged): another program has it open"
MENU="Enter '1st LETTER' Of Your Selection:"
NOTICE="'ZT.CNF' IS IN USE BY ANOTHER PROGRAM"
ASK="SAVE AGAIN OR DROP CHANGES (ENTER/ESC):"

# hold [MILLISECONDS]: hold_file on $ZT_DIR/run/ZT.CNF in the background,
# until release (or for that long); waits until it holds the file.
hold() {
  rm -f "$ZT_DIR/hold.in" "$ZT_DIR/hold.out"
  mkfifo "$ZT_DIR/hold.in"
  (cd "$ZT_DIR/run" && exec wine "$HOLD" ZT.CNF "$@" < "$ZT_DIR/hold.in" > "$ZT_DIR/hold.out" 2>&1) &
  HOLDER=$!
  exec 7> "$ZT_DIR/hold.in"
  zt_wait_until "hold_file never held ZT.CNF: $(cat "$ZT_DIR/hold.out" 2> /dev/null)" grep -q held "$ZT_DIR/hold.out"
}
release() {
  exec 7>&-
  wait "$HOLDER"
}

# zt_check_untouched WHEN: as zf_check_untouched, the lock file allowed,
# which stays beside ZT.CNF for good.
check_untouched() {
  cmp -s "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF" ||
    zt_fail "$1: ZT.CNF changed: $(od -c "$ZT_DIR/run/ZT.CNF" 2>&1 | head -5)"
  zt_expect_eq "$1: files in the folder" "ZT.CNF" "$(ls -A "$ZT_DIR/run" | grep -vx ZT.CNF.lock | xargs)"
}

# --- The command line ----------------------------------------------------------
rm -rf "$ZT_DIR/run" && mkdir "$ZT_DIR/run"
zf_write_config "$ZT_DIR/ZT.CNF.before"
cp "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF"
hold
(cd "$ZT_DIR/run" && zw_wine "$ZT_WIN_EXE" --set PrintSet=B > "$ZT_DIR/out" 2> "$ZT_DIR/err")
zt_expect_eq "--set while held: exit status" 1 "$?"
zt_expect_eq "--set while held: message" "ztsetup: $MESSAGE" "$(tr -d '\r' < "$ZT_DIR/err")"
check_untouched "--set while held"
release
(cd "$ZT_DIR/run" && zw_wine "$ZT_WIN_EXE" --set PrintSet=B 2> "$ZT_DIR/err")
zt_expect_eq "--set once let go: exit status ($(cat "$ZT_DIR/err"))" 0 "$?"
zt_expect_eq "--set once let go: the print set" B "$(cd "$ZT_DIR/run" && zw_wine "$ZT_WIN_EXE" --get PrintSet | tr -d '\r')"

# --- The screens: a save while held asks what to do -----------------------------
# The same keys in the Linux program give the file that the save must write
# once the hold is over.
zf_start_on_fixture xterm-256color "$ZT_BUILD/ztsetup"
zt_wait_for "$MENU"
zt_type L
zt_wait_for "ENTER YOUR SELECTION (A/B):"
zt_type a
zt_wait_for "$MENU"
zt_keys F10
zt_expect_eq "Linux: exit status" 0 "$(zt_wait_exit)"
cp "$ZT_DIR/run/ZT.CNF" "$ZT_DIR/linux.cnf"
zt_tmux kill-server 2> /dev/null

# start_held_save: ztsetup.exe on the fixture, at the labour tax screen,
# whose answer A is typed while another program holds ZT.CNF.
start_held_save() {
  zf_start_on_fixture xterm-256color wine "$ZT_WIN_EXE"
  zt_wait_for "$MENU"
  zt_type L
  zt_wait_for "ENTER YOUR SELECTION (A/B):"
  hold
  zt_type a
  zt_wait_for "$NOTICE"
  zt_wait_for "$ASK"
}

# end_with_f10 WHEN: F10 at the main menu ends the program with status 0,
# the console given back and none of its page left in the window.
end_with_f10() {
  zt_wait_for "$MENU"
  zt_keys F10
  zt_expect_eq "$1: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$1"
  zt_shows "F10 = Exit Program" && zt_fail "$1: the window still shows the program's page"
}

start_held_save
check_untouched "a save while held"
# Enter tries the save again; still held, it meets the same notice once the
# retries are over, and the program goes on.
zt_keys Enter
sleep 2
[ -e "$ZT_DIR/status" ] && zt_fail "Enter while held: the program ended with status $(cat "$ZT_DIR/status")"
zt_shows "$NOTICE" || zt_fail "Enter while held: the notice is gone: $(zt_tmux capture-pane -p)"
zt_shows "$ASK" || zt_fail "Enter while held: the question is gone"
check_untouched "Enter while held"
release
zt_keys Enter
end_with_f10 "Enter once let go"
cmp -s "$ZT_DIR/linux.cnf" "$ZT_DIR/run/ZT.CNF" ||
  zt_fail "Enter once let go: ZT.CNF is not the Linux program's: $(cmp "$ZT_DIR/linux.cnf" "$ZT_DIR/run/ZT.CNF" 2>&1)"
cmp -s "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF" && zt_fail "Enter once let go: ZT.CNF was not saved"
zt_tmux kill-server 2> /dev/null

# Esc drops the screen's answer: nothing is written, then or after the hold.
start_held_save
zt_keys Escape
zt_wait_for "$MENU"
check_untouched "Esc while held"
release
end_with_f10 "Esc while held"
check_untouched "F10 after Esc"
zt_tmux kill-server 2> /dev/null

# --- The screens: a hold that ends within the retries --------------------------
zf_start_on_fixture xterm-256color wine "$ZT_WIN_EXE"
zt_wait_for "$MENU"
zt_type L
zt_wait_for "ENTER YOUR SELECTION (A/B):"
hold 400
zt_type a
zt_wait_for "$MENU"
wait "$HOLDER"
exec 7>&-
zt_keys F10
zt_expect_eq "a short hold: exit status" 0 "$(zt_wait_exit)"
# The fixture's TRUE, and A's FALSE after the save.
LC_ALL=C sed -n 14p "$ZT_DIR/run/ZT.CNF" | grep -qx $'FALSE\r' ||
  zt_fail "a short hold: TaxOnLabor is not FALSE: $(LC_ALL=C sed -n 14p "$ZT_DIR/run/ZT.CNF" | od -c | head -2)"
zt_finish
