#include "commands/help_text.h"

namespace zt {

// A summary that fits a screen; the manual page holds the rest.
const char kHelpText[] =
    "usage: ztsetup [-C DIR]                      the screens\n"
    "       ztsetup [-C DIR] --show [--json] | --check [--json]\n"
    "       ztsetup [-C DIR] --get NAME...\n"
    "       ztsetup [-C DIR] --set [--] NAME=VALUE... | --set-from FILE [--as-typed]\n"
    "       ztsetup [-C DIR] --unset NAME... | --defaults [--force]  and [--dry-run]\n"
    "       ztsetup -h | --help | --version\n"
    "\n"
    "The set-up utility of the ZETA TILL invoicing package: its screens, or the\n"
    "actions below, edit ZT.CNF, the settings file of ZT.EXE, in the directory.\n"
    "  -C DIR             work in DIR; each -C from the one before\n"
    "  --show [--json]    every setting as NAME=VALUE in ZT.CNF's order, or JSON\n"
    "  --get NAME...      print settings, one a line (PrintSet: the set's letter)\n"
    "  --set NAME=VALUE   set by the screens' rules; one refused value sets none\n"
    "  --set-from FILE    --set the NAME=VALUE lines of FILE (-: standard input)\n"
    "  --as-typed         store a tax rate that reads as another number as typed\n"
    "  --unset NAME...    give settings back their defaults\n"
    "  --dry-run          with a change: print it as a unified diff; write nothing\n"
    "  --check [--json]   report each line that no screen could have left\n"
    "  --defaults         write a ZT.CNF of the defaults; with --force over one\n"
    "Exit status: 0 done; 1 ZT.CNF could not be read or written, or --check\n"
    "found a fault; 2 a bad command line or a refused value.\n"
    "Screens: F1 back, F10 end; Alt-1 and Alt-0 too, and inside tmux or screen\n"
    "the plus-minus and degree characters that Alt-1 and Alt-0 may arrive as.\n"
    "The settings, their rules, the keys and examples: man ztsetup\n";

}  // namespace zt
