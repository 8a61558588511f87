// The POSIX calls through which ZT.CNF is tested, read and replaced. The
// real calls are in force unless a test installs its own, which can make any
// of them fail or write short. The files room's every call on a file goes
// through here, core/system.h's ReadFrom and CloseFile included.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace zt {

class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* buffer, std::size_t size);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Fstat(int fd, struct stat* status);
  virtual int Lstat(const char* path, struct stat* status);
  virtual int Stat(const char* path, struct stat* status);
  virtual ssize_t Readlink(const char* path, char* buffer, std::size_t size);
  // Write permission as the effective user and group would meet it.
  virtual int AccessWrite(const char* path);
  virtual int Fchown(int fd, uid_t owner, gid_t group);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int Fsync(int fd);
  virtual int Flock(int fd, int operation);
  virtual ssize_t Flistxattr(int fd, char* list, std::size_t size);
  virtual ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size);
  virtual int Fsetxattr(int fd, const char* name, const void* value, std::size_t size);
  virtual int Close(int fd);
  // A second descriptor of the same open file (close-on-exec), which keeps
  // its lock while the first is closed.
  virtual int Duplicate(int fd);
  // Swaps two existing names in one step; -1 with EINVAL or ENOSYS where the
  // file system cannot.
  virtual int Exchange(const char* first, const char* second);
  virtual int Rename(const char* from, const char* to);
  // Gives from the name to only while no file has it; -1 with EEXIST when one
  // does, so that two programs creating the file cannot overwrite each other.
  virtual int RenameNoReplace(const char* from, const char* to);
  virtual int Unlink(const char* path);
};

// Installing nullptr puts the real calls back.
void InstallFileOps(FileOps* ops);
FileOps& Files();

}  // namespace zt
