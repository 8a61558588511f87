/*
 * Converts the wide arguments to UTF-8 and readies the process's standard streams and interrupt
 * handling.
 */
#include "platform/windows_files/command_line_start.h"

#include <fcntl.h>
#include <io.h>

#include <cwchar>

#include "core/system.h"
#include "platform/windows_files/interrupts.h"
#include "platform/windows_files/wide_names.h"

namespace zt {

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> utf8;
  // argv[0] is converted too, so the indexes match those of argv.
  for (int i = 0; i < argc; ++i) utf8.push_back(Utf8Text(argv[i]));
  return utf8;
}

void StartCommandLine() {
  for (const int file : {kStandardInputFile, kStandardOutputFile, kStandardErrorFile}) _setmode(file, _O_BINARY);
  InstallInterruptHandler();
}

}  // namespace zt
