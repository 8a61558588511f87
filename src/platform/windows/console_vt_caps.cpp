#include "platform/windows/console_vt_caps.h"

namespace zt {

TermCaps WindowsConsoleCaps() {
  TermCaps caps;
  caps.name = "windows-console";
  caps.cup = "\x1b[%i%p1%d;%p2%dH";  // CUP: cursor to row, column
  caps.hpa = "\x1b[%i%p1%dG";        // CHA: cursor to column
  caps.vpa = "\x1b[%i%p1%dd";        // VPA: cursor to row
  caps.cuf = "\x1b[%p1%dC";          // CUF: cursor right n
  caps.cuf1 = "\x1b[C";
  caps.cub = "\x1b[%p1%dD";          // CUB: cursor left n
  caps.cub1 = "\b";
  caps.cud1 = "\n";
  caps.cr = "\r";
  caps.home = "\x1b[H";
  caps.clear = "\x1b[H\x1b[2J";      // home, then erase the whole display
  caps.el = "\x1b[K";                // EL: erase to the end of the line
  caps.ech = "\x1b[%p1%dX";          // ECH: erase n characters
  caps.ich = "\x1b[%p1%d@";          // ICH: insert n blanks
  caps.dch = "\x1b[%p1%dP";          // DCH: delete n characters
  // The 256-colour forms: indexes 0-15 are the console's 16 colours, and
  // the forms are plain, so no terminfo interpreter is needed for them.
  caps.setaf = "\x1b[38;5;%p1%dm";
  caps.setab = "\x1b[48;5;%p1%dm";
  caps.sgr0 = "\x1b[0m";
  caps.bold = "\x1b[1m";
  caps.rev = "\x1b[7m";
  caps.civis = "\x1b[?25l";          // DECTCEM: hide the cursor
  caps.cnorm = "\x1b[?25h";          //          show it
  caps.Ss = "\x1b[%p1%d q";          // DECSCUSR: cursor style
  caps.Se = "\x1b[0 q";              //           the user's default style
  caps.bel = "\a";
  caps.colors = 256;
  caps.bce = true;  // an erase fills with the current background
  // The console's own wrap at the end of a line is switched off
  // (ENABLE_WRAP_AT_EOL_OUTPUT), so the last column never scrolls.
  caps.am = false;
  return caps;
}

}  // namespace zt
