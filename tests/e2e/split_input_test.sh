#!/usr/bin/env bash
# Input as a remote user's terminal sends it over a slow link, where the
# reads cut pastes, answers and keys anywhere, played by pty_session (tmux
# would join the pieces again). A paste whose end mark is split over two
# reads ends, and the program neither spins nor ignores F10; a paste that
# never ends gives way to the keys typed three seconds later; answers of
# 600 bytes (OSC and DCS) and an APC string sent into an emptied field type
# nothing into it; F10 and Alt-0 behind the too-small notice end the
# program at once and write nothing, where a paste there is refused; and
# one session delivered whole and in pieces of 1, 3 and 7 bytes with
# pauses shorter than the lone-Esc wait saves the same ZT.CNF.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_pty.sh"

MENU="Enter '1st LETTER' Of Your Selection:"
# Processor time a short session may take from its mark to its end: its
# few repaints and the exit, counted to within a clock tick. A spin on
# bytes it never reads would take all of a processor, and never end.
CPU_LIMIT_MS=200

BS=$(printf '\\x7f%.0s' {1..11})      # empties an 11-character field
ENTERS=$(printf '\\r%.0s' {1..11})    # through the rest of the R screen's fields
F10='\e[21~'
A600=$(printf 'a%.0s' {1..600})
# The last answer a terminal gives at start: until it comes (or for 2 s)
# answers are due, and an exit waits for them.
ANSWERED='\e[?62;22c'

line() { sed -n "${2}s/\r\$//p" "$ZT_DIR/$1/ZT.CNF"; }
check_ended() {
  zt_expect_eq "$1: how it ended" "exit 0" "$(zt_report "$1" status)"
  zt_expect_eq "$1: line settings" "restored" "$(zt_report "$1" settings)"
  local cpu
  cpu=$(zt_report "$1" cpu-ms)
  [ "${cpu:-9999}" -le "$CPU_LIMIT_MS" ] || zt_fail "$1: used ${cpu:-?} ms of processor time"
}

# --- The paste's end mark over two reads ------------------------------------
for split in '\e[20|1~' '\e|[201~' '\e[201|~'; do
  name="mark-${split//[^|0-9~]/}"
  zt_play "$name" "wait=$MENU" send=r wait=RENAME "send=$BS" mark \
    "send=\e[200~Widgets${split%|*}" pause=100 "send=${split#*|}" "send=$ENTERS" "wait=$MENU" "send=$F10"
  check_ended "$name"
  zt_expect_eq "$name: slot 1" "Widgets    " "$(line "$name" 1)"
done

# --- A paste that never ends, then keys three seconds later -----------------
for end in "" '\e' '\e[20'; do
  name="unended${end//[^0-9]/}-${#end}"
  zt_play "$name" "wait=$MENU" send=r wait=RENAME "send=$BS" "send=\e[200~Gadgets$end" pause=3000 \
    "send=X$ENTERS" "wait=$MENU" "send=$F10"
  check_ended "$name"
  zt_expect_eq "$name: slot 1" "GadgetsX   " "$(line "$name" 1)"
done

# --- Answers of 600 bytes and an APC string into an emptied field ------------
for delivery in 0/0 7/2; do
  name="answers-${delivery%/*}"
  zt_play "$name" "wait=$MENU" send=r wait=RENAME "send=$BS" "pieces=$delivery" \
    "send=\e]11;$A600\x07" "send=\eP>|$A600\e\\\\" "send=\e_Gi=31;OK\e\\\\" "send=\e^pm\e\\\\" "send=Ok" pieces=0/0 \
    "send=$ENTERS" "wait=$MENU" "send=$F10"
  check_ended "$name"
  zt_expect_eq "$name: slot 1" "Ok         " "$(line "$name" 1)"
done

# --- F10 and Alt-0 behind the notice at 70x20 --------------------------------
# On the numbers screen, whose F10 would otherwise go on to a save; the
# terminal has answered.
for quit in "$F10" '\e0'; do
  name="notice-${#quit}"
  zt_play "$name" "wait=$MENU" "send=$ANSWERED" send=N wait=NUMBERS send=12 resize=20x70 wait=70x20 \
    "send=\e[200~34\e[201~" pause=200 "send=$quit"
  check_ended "$name"
  [ -e "$ZT_DIR/$name/ZT.CNF" ] && zt_fail "$name: ZT.CNF was written"
  [ "$(zt_report "$name" ms-to-end)" -le 1000 ] || zt_fail "$name: took $(zt_report "$name" ms-to-end) ms to end"
done

# --- One session whole and in pieces ------------------------------------------
# Menu letters, fields emptied and typed, cursor and editing keys, a paste,
# late answers (one of 600 bytes), the numbers screen, F10.
SESSION="r$BS"'Alpha\e[D\e[D\x7fX\r'"$BS"'\e[200~Beta\nGamma\e[201~\e[1;5DZ\r\e[?62;22c\r\e]11;'"$A600"'\x07'
SESSION+='\eP>|XTerm(379)\e\\\e[B\e[A\e[3~Q'"$ENTERS"'n12\r\r3\r\r'"$F10"
for delivery in 0/0 1/3 3/3 7/3; do
  name="session-${delivery%/*}"
  zt_play "$name" "wait=$MENU" "pieces=$delivery" "send=$SESSION"
  zt_expect_eq "$name: how it ended" "exit 0" "$(zt_report "$name" status)"
  [ -f "$ZT_DIR/$name/ZT.CNF" ] || zt_fail "$name: no ZT.CNF"
done
# Backspace after two Lefts takes the p, X overtypes the h; the paste's
# first line, its B overtyped after Ctrl-Left; 12 in the customer number.
zt_expect_eq "the session's slot 1" "AlXa" "$(line session-0 1)"
zt_expect_eq "the session's slot 2" "Zeta" "$(line session-0 2)"
zt_expect_eq "the session's customer number" "012   " "$(line session-0 12)"
for pieces in 1 3 7; do
  cmp -s "$ZT_DIR/session-0/ZT.CNF" "$ZT_DIR/session-$pieces/ZT.CNF" ||
    zt_fail "in pieces of $pieces the session saved another ZT.CNF: $(diff "$ZT_DIR/session-0/ZT.CNF" "$ZT_DIR/session-$pieces/ZT.CNF" | cat -v)"
done

zt_finish
