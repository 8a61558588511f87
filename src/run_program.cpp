#include "run_program.h"

#include "commands/fd_output.h"
#include "commands/run_command.h"
#include "core/main_menu.h"
#include "core/system.h"
#include "screens/settings_screens.h"

namespace zt {

void SetupScreens() { MainMenu(SettingsScreens()); }

int RunProgram(std::span<const std::string_view> args, int (*runScreens)(), TextEncoding encoding) {
  if (args.empty()) return runScreens();  // no stream made: see FdOutput
  FdOutput out(kStandardOutputFile);
  FdOutput err(kStandardErrorFile);
  err << std::unitbuf;  // each message whole and at once, as standard error should be
  const CommandStreams io{out, err, encoding};
  const int status = RunCommandLine(args, runScreens, io);
  if (!out.flush()) {
    err << "ztsetup: standard output could not be written\n";
    return status == kDone ? kFailed : status;
  }
  return status;
}

}  // namespace zt
