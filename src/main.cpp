// ztsetup: the set-up utility of the ZETA TILL invoicing package. Without an
// action it runs the main menu on the terminal; the actions of the command
// line (commands/) read and write ZT.CNF without it.
#include <unistd.h>

#include <string_view>
#include <vector>

#include "commands/fd_output.h"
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
  if (args.empty()) return RunScreens();  // no stream made: see FdOutput
  zt::FdOutput out(STDOUT_FILENO);
  zt::FdOutput err(STDERR_FILENO);
  err << std::unitbuf;  // each message whole and at once, as standard error should be
  const zt::CommandStreams io{out, err, zt::LocaleEncoding()};
  const int status = zt::RunCommandLine(args, RunScreens, io);
  if (!out.flush()) {
    err << "ztsetup: standard output could not be written\n";
    return status == zt::kDone ? zt::kFailed : status;
  }
  return status;
}
