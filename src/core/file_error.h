// A failure of ZT.CNF after its existence test. The program cannot go on
// without the file it was asked to read or write, so this ends the run: the
// terminal session catches it, hands the terminal back and prints what().
#pragma once

#include <stdexcept>
#include <string>

namespace zt {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A save that stopped before the file took anything of it.
[[noreturn]] inline void NotSaved(const std::string& name, const std::string& reason) {
  throw FileError(name + " was not saved (the file is unchanged): " + reason);
}

}  // namespace zt
