// The plain file calls of core/system.h on POSIX: every one on ZT.CNF goes
// through Files(), so that the tests can make it fail.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/system.h"
#include "platform/posix_files/file_kind.h"
#include "platform/posix_files/file_ops.h"
#include "platform/posix_files/link_walk.h"

namespace zt {
namespace {

// Never waits (a FIFO or a device opens at once) and never takes a
// terminal as the controlling one.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Only a name that leads to no file means that there is none.
bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

long ReadFrom(int file, void* buffer, std::size_t size) { return Files().Read(file, buffer, size); }

long WriteTo(int file, const void* data, std::size_t size) { return ::write(file, data, size); }

int CloseFile(int file) { return Files().Close(file); }

SettingsFile OpenSettingsFile(const std::string& name) {
  SettingsFile found;
  const LinkEnd end = FollowLinks(name);
  if (end.error != 0 && !Missing(end.error)) {
    found.error = std::strerror(end.error);
    return found;
  }
  found.missing = !end.exists;
  if (found.missing) return found;
  // The walk has followed every link it may; the end must be no link now.
  FileDescriptor file(Files().Open(end.path.c_str(), kReadFlags | O_NOFOLLOW, 0));
  if (file.Get() < 0) {
    found.missing = Missing(errno);
    if (!found.missing) found.error = std::strerror(errno);
    return found;
  }
  // Only a regular file holds settings; reading a FIFO or a device could
  // wait for ever or never end.
  struct stat status {};
  if (Files().Fstat(file.Get(), &status) != 0) {
    found.error = std::strerror(errno);
    return found;
  }
  if (!S_ISREG(status.st_mode)) {
    found.error = NotRegularReason(status.st_mode);
    return found;
  }
  found.file = file.Get();
  file.Release();
  return found;
}

int OpenInput(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC); }

int EnterDirectory(const std::string& path) { return ::chdir(path.c_str()); }

}  // namespace zt
