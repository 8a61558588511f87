// All that core/ and commands/ ask of the operating system: ZT.CNF found,
// read and replaced, the input of --set-from, the standard streams, the
// current directory, and the interrupts held through a save. Each system's
// files room implements it (platform/posix_files/, platform/windows_files/),
// and the rules of the file, the merge and the command line stay above it,
// the same on every system. A file is a number of the system's C library (a
// descriptor), so that the reading of ZT.CNF is the same code everywhere.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

inline constexpr int kStandardInputFile = 0;
inline constexpr int kStandardOutputFile = 1;
inline constexpr int kStandardErrorFile = 2;

// Up to size bytes of file: how many came, 0 at its end, or -1 with errno.
long ReadFrom(int file, void* buffer, std::size_t size);
// How many of size bytes went to file, or -1 with errno. On a console the
// bytes are UTF-8, shown in the console's own characters.
long WriteTo(int file, const void* data, std::size_t size);
int CloseFile(int file);

// Closes its file through CloseFile when it goes out of scope; Close()
// closes it earlier and reports the result.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Never retried: Linux frees the descriptor even when close reports EINTR.
  int Close() {
    if (fd_ < 0) return 0;
    const int fd = fd_;
    fd_ = -1;
    return CloseFile(fd);
  }
  // Gives the descriptor up unclosed, to whoever it is returned to.
  void Release() { fd_ = -1; }
  // Closes the descriptor held, if any, and holds fd instead.
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }

 private:
  int fd_;
};

// The settings file of that name, found and opened for reading as every
// load finds it: file, or missing when no file has the name (nor does the
// end of its links, where the system has links and follows them only as its
// room allows), or else the reason it cannot be read in error. Only a
// regular file is opened; no open waits, as for a FIFO or a device.
struct SettingsFile {
  int file = -1;
  bool missing = false;
  std::string error;
};
SettingsFile OpenSettingsFile(const std::string& name);

// A file named by the user, to read all of; -1 with errno.
int OpenInput(const std::string& path);

// Makes path the current directory: 0, or -1 with errno.
int EnterDirectory(const std::string& path);

// Makes the new contents from the file as it is once the save holds it:
// current is a descriptor to read it from, or -1 when there is no file. It
// may throw FileError to stop the save before anything is written.
using MakeContents = std::function<std::string(int current)>;

// Gives the file name the bytes that make returns, so that a reader sees
// the old contents or the new, never a part, a failure leaves the old file
// as it was, and two programs saving at once never overwrite each other's
// changes unseen: the save holds a lock from before make reads the file
// until the new contents have the name. The new contents go to a file of an
// unpredictable name beside it, written to the disk, that then takes the
// name's place keeping what the system keeps of a file besides its bytes
// (permissions, access control list, attributes). An existing file that may
// not be written stops the save before anything is written, as writing it
// in place would. Any failure removes the new file, leaves the old one
// unchanged and throws FileError naming the file and the reason: a
// FileHeldOpen (core/file_error.h) when the system's own retries ran out
// only because another program holds the file open, so that the caller may
// try again later. A save also removes the temporary files that killed
// saves left beside the file.
// Each room's file_replace.cpp says how its system does each step. (Not
// ReplaceFile, nor CreateFile below: windows.h makes those names macros.)
void SaveWhole(const std::string& name, const MakeContents& make);

// The names that saves of the file named file (a name without a folder)
// keep beside it for good, by design: the lock file of a system that cannot
// lock the file itself; none where it can.
std::vector<std::string> NamesKeptBeside(const std::string& file);

// Gives the name these bytes only if no file has it: a new file, made as
// SaveWhole makes one, takes the name only while nothing else has it, so
// that a file or link that another program put there meanwhile is never
// replaced and no link is followed. False, with nothing written, when the
// name is taken; any other failure throws FileError as SaveWhole does.
bool CreateNewFile(const std::string& name, std::string_view contents);

// While one lives, the interrupts that end the program (the signals that
// the screens block through a save too, or Windows' Ctrl-C, Ctrl-Break and
// closed window) wait until it goes, since ending the process in a save
// would leave its temporary file behind; and a file-size limit makes a
// write fail rather than end the process, so that a full file is an
// ordinary failed save. An interrupt that came meanwhile takes effect when
// it goes.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  struct Before;  // what the system had before, given back at the end
  std::unique_ptr<Before> before_;
};

}  // namespace zt
