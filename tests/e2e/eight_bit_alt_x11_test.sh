#!/bin/bash
# Alt-1 and Alt-0 stand in for F1 and F10 where Alt arrives as an 8-bit
# character by default, in real terminals under Xvfb with their defaults.
# mlterm is asked for Alt as ESC (CSI ? 1036 h), as xterm is: there Alt-1
# leaves the R screen without saving, a typed ± is a character that
# ZT.CNF keeps (code page 437's F1), and Alt-0 ends the program at the
# main menu. Inside tmux or screen in an xterm the question never reaches
# xterm, and Alt-1 and Alt-0 arrive as ± and °: there those two stand for
# F1 and F10.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

zx_need xterm mlterm tmux screen
zx_start_display

# mlterm
zx_run_in mlterm "$ZT_BUILD/ztsetup"
zx_wait_output "Selection:"
zx_alt1_leaves_the_r_screen mlterm
[ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "mlterm: Alt-1 saved the R screen"
zx_type r
zx_wait_output "RENAME ALL SALES CATEGORIES"
zx_keys BackSpace
zx_type '±'
for ((k = 0; k < 11; k++)); do zx_keys Return; done
zt_wait_until "mlterm: the R screen never saved ZT.CNF" test -s "$ZT_DIR/run/ZT.CNF"
zx_keys alt+0
zt_expect_eq "mlterm: exit status after Alt-0" 0 "$(zx_wait_exit)"
zt_expect_eq "mlterm: slot 1 with a typed ±" "Sale Cat #$(printf '\361')" "$(sed -n '1s/ *\r$//p' "$ZT_DIR/run/ZT.CNF")"
zt_wait_until "the mlterm window never closed" zx_window_gone

# tmux and GNU screen, with their defaults, in xterm, with its defaults;
# xterm prints its screen (zx_screen_text) whatever runs in it.
menu_shown() { grep -q "Selection:" || echo "the main menu is not on show"; }
r_shown() { grep -q "RENAME ALL SALES CATEGORIES" || echo "the R screen is not on show"; }
for multiplexer in tmux screen; do
  case $multiplexer in
    tmux) zx_run_in xterm tmux -L "$ZT_SOCKET" -f /dev/null new-session "$ZT_BUILD/ztsetup" ;;
    screen) zx_run_in xterm screen -c /dev/null "$ZT_BUILD/ztsetup" ;;
  esac
  zx_wait_screen "$multiplexer: no main menu" menu_shown
  zx_type r
  zx_wait_screen "$multiplexer: no R screen" r_shown
  zx_type x
  zx_keys alt+1
  zx_wait_screen "$multiplexer: Alt-1 never brought the main menu back" menu_shown
  [ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "$multiplexer: Alt-1 saved the R screen"
  zx_keys alt+0
  zt_wait_until "$multiplexer: Alt-0 never ended ztsetup" zx_window_gone
  [ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "$multiplexer: ZT.CNF was written: $(od -c "$ZT_DIR/run/ZT.CNF" | head -n 3)"
done
zt_finish
