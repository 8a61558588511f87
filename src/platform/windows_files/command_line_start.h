// The start of ztsetup.exe before its arguments are read.
#pragma once

#include <string>
#include <vector>

namespace zt {

// The arguments as Windows gave them (UTF-16), each as UTF-8; an unpaired
// surrogate becomes U+FFFD.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);

// Binary standard streams (no CR added, no Ctrl-Z taken as an end), and a
// console control handler that ends the command line as Unix's signals
// would: Ctrl-C and Ctrl-Break with 130, a closed console window with 129,
// held during a save (HeldSignals) until it is over.
void StartCommandLine();

}  // namespace zt
