#!/usr/bin/env bash
# The terminal's answers as a slow line brings them, played by pty_session:
# 300 ms after the questions, each answer cut after its ESC and again after
# its introducer by pauses longer than the lone-Esc wait. At the main menu
# no letter of them opens a screen, F10 then ends the program and no ZT.CNF
# is written; in an emptied field none of them is typed. A user's Esc in
# the same window still acts, once the answers have come. A terminal that
# never answers holds the exit no longer than the answers' 2 s; answers
# due at the exit are read and dropped, none left at the shell's prompt,
# unless a signal ends the program, which then ends at once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_pty.sh"

# (The menu's whole prompt may come with its TT repeated, once xterm has
# answered.)
MENU="Of Your Selection:"
F10='\e[21~'
BS=$(printf '\\x7f%.0s' {1..11})      # empties an 11-character field
ENTERS=$(printf '\\r%.0s' {1..11})    # through the rest of the R screen's fields

# The answers an xterm gives, in the order of the questions, DA1's last.
ANSWERS=('\e[?0u' '\eP>|XTerm(379)\e\\' '\eP1$r2 q\e\\' '\e]12;rgb:0000/0000/0000\x07'
         '\e]11;rgb:ffff/ffff/ffff\x07' '\e[>41;379;0c' '\e[?64;1;2;6;9;15;18;21;22c')

# Each answer in three sends with 40 ms between: its ESC, its introducer, its rest.
cut_answers() {
  local answer
  for answer in "${ANSWERS[@]}"; do
    printf '%s\n' "send=\\e" pause=40 "send=${answer:2:1}" pause=40 "send=${answer:3}" pause=40
  done
}
mapfile -t LATE < <(echo pause=300; cut_answers)


# --- At the main menu ----------------------------------------------------------
zt_play menu 'wait=\e[c' "wait=$MENU" "${LATE[@]}" pause=100 "send=$F10"
zt_expect_eq "menu: how it ended" "exit 0" "$(zt_report menu status)"
zt_expect_eq "menu: line settings" "restored" "$(zt_report menu settings)"
[ -e "$ZT_DIR/menu/ZT.CNF" ] && zt_fail "menu: ZT.CNF was written: $(cat -v "$ZT_DIR/menu/ZT.CNF")"
for title in "RENAME ALL" "TERMS & CONDITIONS" "STARTING NUMBERS" "CHARGES"; do
  grep -qF "$title" "$ZT_DIR/menu.out" && zt_fail "menu: the answers opened the screen with $title"
done

# --- In an emptied field ---------------------------------------------------------
zt_play field 'wait=\e[c' "wait=$MENU" send=r wait=RENAME "send=$BS" "${LATE[@]}" send=Ok \
  "send=$ENTERS" "wait=$MENU" "send=$F10"
zt_expect_eq "field: how it ended" "exit 0" "$(zt_report field status)"
zt_expect_eq "field: slot 1" "Ok         " "$(sed -n '1s/\r$//p' "$ZT_DIR/field/ZT.CNF" 2>/dev/null)"

# --- A user's Esc just before them ---------------------------------------------
# The same keys as a terminal that answered at once gets them: the same ZT.CNF.
ESC_KEYS=("send=$BS" pause=300 'send=\e')
AFTER=(pause=100 send=Ok "send=${ENTERS:2}" "wait=$MENU" "send=$F10")
zt_play esc 'wait=\e[c' "wait=$MENU" send=r wait=RENAME "${ESC_KEYS[@]}" "${LATE[@]:1}" "${AFTER[@]}"
zt_play esc-at-once 'wait=\e[c' "send=$(printf %s "${ANSWERS[@]}")" "wait=$MENU" send=r wait=RENAME \
  "${ESC_KEYS[@]}" "${AFTER[@]}"
zt_expect_eq "esc: how it ended" "exit 0" "$(zt_report esc status)"
[ -f "$ZT_DIR/esc/ZT.CNF" ] || zt_fail "esc: no ZT.CNF"
cmp -s "$ZT_DIR/esc/ZT.CNF" "$ZT_DIR/esc-at-once/ZT.CNF" ||
  zt_fail "esc: another ZT.CNF than with answers at once: $(diff "$ZT_DIR/esc-at-once/ZT.CNF" "$ZT_DIR/esc/ZT.CNF" | cat -v)"

# --- Answers that come after the end ------------------------------------------
# F10 before the answers: they are read and dropped before the hand-back,
# none left for the shell that reads the terminal next. A signal ends the
# program without waiting for them.
zt_play after-end --shell-waits 'wait=\e[c' "wait=$MENU" "send=$F10" "${LATE[@]}"
zt_expect_eq "after-end: how it ended" "exit 0" "$(zt_report after-end status)"
zt_expect_eq "after-end: bytes left for the shell" 0 "$(zt_report after-end unread)"
zt_play signalled 'wait=\e[c' "wait=$MENU" mark signal=TERM
zt_expect_eq "signalled: how it ended" "signal 15" "$(zt_report signalled status)"
[ "$(zt_report signalled ms-to-end)" -le 500 ] || zt_fail "signalled: took $(zt_report signalled ms-to-end) ms to end"

# --- A terminal that never answers -------------------------------------------
# F10 at once: the exit waits for the answers no longer than their window.
zt_play silent 'wait=\e[c' "wait=$MENU" mark "send=$F10"
zt_expect_eq "silent: how it ended" "exit 0" "$(zt_report silent status)"
[ "$(zt_report silent ms-to-end)" -le 2500 ] || zt_fail "silent: took $(zt_report silent ms-to-end) ms to end"

zt_finish
