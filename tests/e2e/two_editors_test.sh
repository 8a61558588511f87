#!/usr/bin/env bash
# Two programs editing ZT.CNF at once: two ztsetup runs in one folder, and
# ztsetup beside a text editor (a shell that rewrites a line). No save
# undoes a change that the other wrote after this run loaded the file: each
# writes the lines it changed onto what is on disk, and a line that both
# changed to different values stops the save with its message, the other's
# file left as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

MENU="Enter '1st LETTER' Of Your Selection:"
RUN="$ZT_DIR/run"

# The second run, in a window of its own on the same tmux server.
second_start() {
  rm -f "$ZT_DIR/status2"
  zt_tmux new-window -d -t :1 \
    "cd '$RUN' && TERM=xterm-256color '$ZF_ZTSETUP'; echo \$? > '$ZT_DIR/status2.new'; mv '$ZT_DIR/status2.new' '$ZT_DIR/status2'; exec sleep 3600"
}
second_shows() { zt_tmux capture-pane -p -t :1 | grep -qF -- "$1"; }
second_wait_for() { zt_wait_until "the second run never showed: $1" second_shows "$1"; }
second_type() { zt_tmux send-keys -t :1 -l "$1"; }
second_keys() { zt_tmux send-keys -t :1 "$@"; }

# The main menu again once a screen has ended and its save has been made.
first_back_at_menu() { zt_shows "$MENU" && ! zt_shows "$1"; }
second_back_at_menu() { second_shows "$MENU" && ! second_shows "$1"; }

# The pane with the lines that a long message wrapped joined again.
joined_shows() { zt_tmux capture-pane -p -J | grep -qF -- "$1"; }

line() { sed -n "${1}s/\r\$//p" "$RUN/ZT.CNF"; }

# --- Two ztsetup runs, each saving a different screen ----------------------
zf_start_on_fixture xterm-256color
zt_wait_for "$MENU"
second_start
second_wait_for "$MENU"
# Both have loaded the fixture: labour taxed (TRUE), shipping not (FALSE).
zt_type L
zt_wait_for "SALES TAX & LABOR CHARGES"
zt_type A
zt_wait_until "the first run's save never ended" first_back_at_menu "SALES TAX & LABOR CHARGES"
zt_expect_eq "the first run's change" FALSE "$(line 14)"
second_type S
second_wait_for "SALES TAX & SHIPPING CHARGES"
second_type B
zt_wait_until "the second run's save never ended" second_back_at_menu "SALES TAX & SHIPPING CHARGES"
zt_expect_eq "the first run's change, after the second's save" FALSE "$(line 14)"
zt_expect_eq "the second run's change" TRUE "$(line 15)"
zt_expect_eq "an untouched line" "Labour" "$(line 11)"
second_keys F10
zt_wait_until "the second run never ended" test -s "$ZT_DIR/status2"
zt_expect_eq "the second run's exit status" 0 "$(cat "$ZT_DIR/status2")"
zt_keys F10
zt_expect_eq "the first run's exit status" 0 "$(zt_wait_exit)"
zt_expect_eq "files in the folder" "ZT.CNF" "$(ls -A "$RUN" | xargs)"
zt_tmux kill-window -t :1

# --- A text editor between the load and the save ---------------------------
# EDIT is how the editor writes: in place, or to a new file renamed over.
EDITS=(
  "in place|sed '20s/.*/NET 60\r/' ZT.CNF > ../edited && cat ../edited > ZT.CNF"
  "renamed over|sed -i '20s/.*/NET 60\r/' ZT.CNF"
)
for entry in "${EDITS[@]}"; do
  how=${entry%%|*} edit=${entry#*|}
  zf_start_on_fixture xterm-256color
  zt_wait_for "$MENU"
  (cd "$RUN" && eval "$edit") || zt_abort "the edit ($how) failed"
  zt_type L
  zt_wait_for "SALES TAX & LABOR CHARGES"
  zt_type A
  zt_wait_until "the save never ended" first_back_at_menu "SALES TAX & LABOR CHARGES"
  zt_expect_eq "editor $how: ztsetup's change" FALSE "$(line 14)"
  zt_expect_eq "editor $how: the editor's change" "NET 60" "$(line 20)"
  zt_keys F10
  zt_expect_eq "editor $how: exit status" 0 "$(zt_wait_exit)"
done

# --- Both change the same line: the save stops, the editor's file stays ----
zf_start_on_fixture xterm-256color
zt_wait_for "$MENU"
(cd "$RUN" && sed -i '15s/.*/NO\r/' ZT.CNF) || zt_abort "the edit failed"
cp "$RUN/ZT.CNF" "$ZT_DIR/edited"
zt_type S
zt_wait_for "SALES TAX & SHIPPING CHARGES"
zt_type B
zt_expect_eq "conflict: exit status" 1 "$(zt_wait_exit)"
MESSAGE="ztsetup: ZT.CNF was not saved (the file is unchanged): another program changed line 15 since it was read, and so did this one"
zt_wait_until "the pane never showed: $MESSAGE" joined_shows "$MESSAGE"
zt_check_handed_back "after the conflict"
cmp -s "$ZT_DIR/edited" "$RUN/ZT.CNF" || zt_fail "conflict: the editor's file was changed"
zt_expect_eq "conflict: files in the folder" "ZT.CNF" "$(ls -A "$RUN" | xargs)"

zt_finish
