/*
 * Forwards file calls to the system, leaving errno, short counts and EINTR for the caller to
 * handle. Callers reach them through Files(), which gives the object that InstallFileOps last put
 * in force.
 */
#include "platform/posix_files/file_ops.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zt {
namespace {

FileOps systemOps;
// Not owned: an installed object must outlive its use here.
FileOps* installed = &systemOps;

}  // namespace

int FileOps::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOps::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t FileOps::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileOps::Fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int FileOps::Lstat(const char* path, struct stat* status) { return ::lstat(path, status); }
int FileOps::Stat(const char* path, struct stat* status) { return ::stat(path, status); }
ssize_t FileOps::Readlink(const char* path, char* buffer, std::size_t size) {
  return ::readlink(path, buffer, size);
}
// Plain access() would test the real ids, which differ from the effective ones in a set-id
// program.
int FileOps::AccessWrite(const char* path) { return ::faccessat(AT_FDCWD, path, W_OK, AT_EACCESS); }
int FileOps::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }
int FileOps::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileOps::Fsync(int fd) { return ::fsync(fd); }
int FileOps::Flock(int fd, int operation) { return ::flock(fd, operation); }
ssize_t FileOps::Flistxattr(int fd, char* list, std::size_t size) { return ::flistxattr(fd, list, size); }
ssize_t FileOps::Fgetxattr(int fd, const char* name, void* value, std::size_t size) {
  return ::fgetxattr(fd, name, value, size);
}
// Flags of 0 create the attribute or replace its value.
int FileOps::Fsetxattr(int fd, const char* name, const void* value, std::size_t size) {
  return ::fsetxattr(fd, name, value, size, 0);
}
int FileOps::Close(int fd) { return ::close(fd); }
// A flock lock belongs to the open file, which both descriptors share; 0 is the lowest number the
// copy may get.
int FileOps::Duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

int FileOps::Exchange(const char* first, const char* second) {
#ifdef RENAME_EXCHANGE
  return ::renameat2(AT_FDCWD, first, AT_FDCWD, second, RENAME_EXCHANGE);
#else
  (void)first;
  (void)second;
  // The same error as from a kernel without the call, so TakeName falls back to Rename.
  errno = ENOSYS;
  return -1;
#endif
}

int FileOps::Rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOps::RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // Only these two errors mean that the flag is unsupported. EEXIST must reach the caller, which
  // takes it for a rival's file.
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // Where the file system cannot, a second hard link is as exclusive.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  // The new name is in place by now, so the result does not depend on the unlink.
  return 0;
}

int FileOps::Unlink(const char* path) { return ::unlink(path); }

void InstallFileOps(FileOps* ops) { installed = ops != nullptr ? ops : &systemOps; }
FileOps& Files() { return *installed; }

}  // namespace zt
