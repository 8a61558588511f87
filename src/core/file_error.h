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

// A save that stopped only because another program holds the file open
// where the system lets an open file bar its replacement (ZT.EXE may, while
// it reads it). That passes once the other program lets go, so the screens
// offer to save again rather than end the run; everything else takes it as
// the FileError it is.
class FileHeldOpen : public FileError {
 public:
  using FileError::FileError;
};

inline std::string NotSavedMessage(const std::string& name, const std::string& reason) {
  return name + " was not saved (the file is unchanged): " + reason;
}

// A save that stopped before the file took anything of it.
[[noreturn]] inline void NotSaved(const std::string& name, const std::string& reason) {
  throw FileError(NotSavedMessage(name, reason));
}

// The same, when the only cause was another program's open file.
[[noreturn]] inline void NotSavedWhileHeldOpen(const std::string& name, const std::string& reason) {
  throw FileHeldOpen(NotSavedMessage(name, reason));
}

}  // namespace zt
