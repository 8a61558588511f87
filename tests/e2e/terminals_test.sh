#!/usr/bin/env bash
# ztsetup looks and answers the same on every kind of terminal users have:
# xterm and its 8- and 16-colour forms, tmux, screen, the Linux console, a
# vt220 without colour, and xterm without a UTF-8 locale. On each, one
# session through all six screens (expected/full_session.keys, the keys a
# unit test also runs on the scripted console) writes the ZT.CNF the unit
# test expects, byte for byte; on the way the main menu and both pages of
# the print-characters screen show their glyphs and colours as that
# terminal can (expected/*.cells, expected/pens.txt); and the program hands
# the terminal back as it found it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

# At "= NAME" in the key script: the page as the setting in use shows it.
check_page() { zt_check_cells "$1" "$setting"; }

for setting in "${ZT_SETTINGS[@]}"; do
  zt_start_setting "$setting" "$ZT_BUILD/ztsetup"
  zt_run_keys "$ZT_EXPECTED/full_session.keys" check_page
  zt_expect_eq "$setting: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$setting"
  zt_expect_file "$setting: ZT.CNF" "$ZT_EXPECTED/full_session.cnf" "$ZT_DIR/run/ZT.CNF"
done
zt_finish
