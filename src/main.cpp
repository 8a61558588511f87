// ztsetup: the set-up utility of the ZETA TILL invoicing package. Without
// arguments it runs the main menu on the terminal; --help and --version
// answer without touching the terminal or any file.
#include <cstdio>
#include <cstring>

#include "core/main_menu.h"
#include "platform/terminal_session.h"
#include "screens/settings_screens.h"

namespace {

constexpr const char* kUsage = "usage: ztsetup [--help | --version]\n";

constexpr const char* kHelp =
    "ztsetup: the set-up utility of the ZETA TILL invoicing package.\n"
    "\n"
    "Run it without arguments in the directory that holds (or is to hold) ZT.CNF,\n"
    "the settings file of ZT.EXE. Pick a screen by the first letter of its line\n"
    "on the main menu; F1 goes back to the previous menu, F10 ends the program.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

void Program() { zt::MainMenu(zt::SettingsScreens()); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return zt::RunOnTerminal(Program);
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("ztsetup %s\n", ZT_VERSION);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
