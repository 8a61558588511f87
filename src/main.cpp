// ztsetup: the set-up utility of the ZETA TILL invoicing package. Without an
// action it runs the main menu on the terminal; the actions of the command
// line (commands/) read and write ZT.CNF without it.
#include <string_view>
#include <vector>

#include "platform/locale_encoding.h"
#include "platform/tty/terminal_session.h"
#include "run_program.h"

namespace {

int RunScreens() { return zt::RunOnTerminal(zt::SetupScreens); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return zt::RunProgram(args, RunScreens, zt::LocaleEncoding());
}
