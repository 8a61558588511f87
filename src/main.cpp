// ztsetup: the set-up utility of the ZETA TILL invoicing package. Without an
// action it runs the main menu on the terminal; the actions of the command
// line (commands/) read and write ZT.CNF without it.
#include <iostream>
#include <string_view>
#include <vector>

#include "commands/run_command.h"
#include "core/main_menu.h"
#include "platform/locale_encoding.h"
#include "platform/tty/terminal_session.h"
#include "screens/settings_screens.h"

namespace {

void Program() { zt::MainMenu(zt::SettingsScreens()); }

int RunScreens() { return zt::RunOnTerminal(Program); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const zt::CommandStreams io{std::cout, std::cerr, zt::LocaleEncoding()};
  const int status = zt::RunCommandLine(args, RunScreens, io);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "ztsetup: standard output could not be written\n";
    return status == zt::kDone ? zt::kFailed : status;
  }
  return status;
}
