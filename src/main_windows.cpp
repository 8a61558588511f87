// ztsetup.exe: the set-up utility of the ZETA TILL invoicing package on the
// Windows console. Windows hands the arguments over as UTF-16; they become
// UTF-8 here, once, and from then on the program is the one Unix runs.
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/console_session.h"
#include "platform/windows_files/command_line_start.h"
#include "run_program.h"

namespace {

int RunScreens() { return zt::RunOnConsole(zt::SetupScreens); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  zt::StartCommandLine();
  const std::vector<std::string> utf8 = zt::Utf8Arguments(argc, argv);
  const std::vector<std::string_view> args(utf8.begin() + (utf8.empty() ? 0 : 1), utf8.end());
  return zt::RunProgram(args, RunScreens, zt::TextEncoding::kUtf8);
}
