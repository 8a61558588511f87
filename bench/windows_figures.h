// The Windows program's figures under Wine, beside the Linux program's in
// the same run (`ztbench --windows ztsetup.exe --empty empty_console.exe`):
// from the start to the first whole page, and from a typed character to its
// echo in a text field, each program in a fresh pseudo-terminal as the other
// figures are taken. The empty console program under Wine, timed the same
// way, shows how much of both is Wine's own.
#pragma once

#include <ostream>
#include <string>

namespace zt::bench {

struct WindowsOptions {
  std::string linuxProgram;  // build/ztsetup
  std::string windowsProgram;  // build-windows/ztsetup.exe
  std::string emptyProgram;    // build-windows/empty_console.exe
  std::string winePrefix;      // made once, shared by every run
  int runs = 7;
  int quietMs = 50;
};

void RunWindowsFigures(const WindowsOptions& options, std::ostream& out);

}  // namespace zt::bench
