#include "core/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "core/file_error.h"
#include "core/file_kind.h"
#include "core/file_ops.h"

namespace zt {
namespace {

constexpr int kMaxLinks = 40;       // the kernel's own limit on the links of one path
constexpr int kTempAttempts = 100;  // names tried beside the file before giving up

struct Target {
  std::string path;  // where the contents go: the name, or the end of its links
  bool exists = false;
  struct stat status {};
};

[[noreturn]] void NotSaved(const std::string& name, const std::string& reason) {
  throw FileError(name + " was not saved (the file is unchanged): " + reason);
}

[[noreturn]] void NotSavedErrno(const std::string& name) { NotSaved(name, std::strerror(errno)); }

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string ReadLink(const std::string& name, const std::string& path) {
  std::string link(PATH_MAX, '\0');
  const ssize_t length = Files().Readlink(path.c_str(), link.data(), link.size());
  if (length < 0) NotSavedErrno(name);
  if (static_cast<std::size_t>(length) == link.size()) NotSaved(name, std::strerror(ENAMETOOLONG));
  if (length == 0) NotSaved(name, std::strerror(ENOENT));
  link.resize(static_cast<std::size_t>(length));
  if (link.front() == '/') return link;
  return DirectoryOf(path) + "/" + link;
}

// Follows name's chain of symbolic links to the file a save must replace,
// which need not exist yet (a dangling link names the file to create).
Target FindTarget(const std::string& name) {
  Target target{name};
  for (int link = 0; link <= kMaxLinks; ++link) {
    if (Files().Lstat(target.path.c_str(), &target.status) != 0) {
      if (errno == ENOENT) return target;
      NotSavedErrno(name);
    }
    if (!S_ISLNK(target.status.st_mode)) {
      target.exists = true;
      return target;
    }
    target.path = ReadLink(name, target.path);
  }
  NotSaved(name, std::strerror(ELOOP));
}

// A rename would slip past a file that an in-place write could not change.
void CheckWritable(const std::string& name, const Target& target) {
  if (!target.exists) return;
  if (!S_ISREG(target.status.st_mode)) NotSaved(name, NotRegularReason(target.status.st_mode));
  if (Files().AccessWrite(target.path.c_str()) != 0) NotSavedErrno(name);
}

struct Created {
  int fd;
  std::string path;
};

// A new file beside the target, private until it carries the old file's
// mode; without an old file it gets the umask's mode as any new file would.
Created CreateBeside(const std::string& name, const Target& target) {
  const mode_t mode = target.exists ? 0600 : 0666;
  const std::string stem = target.path + "." + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string path = stem + std::to_string(attempt) + ".tmp";
    const int fd = Files().Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return {fd, std::move(path)};
    if (errno != EEXIST) NotSavedErrno(name);
  }
  NotSaved(name, std::strerror(EEXIST));
}

// The new contents on their way to the target's name. Removed again, and
// its descriptor closed, unless Release() says that it took the name.
class TempFile {
 public:
  explicit TempFile(Created created) : fd_(created.fd), path_(std::move(created.path)) {}
  ~TempFile() {
    fd_.Close();
    if (!path_.empty()) Files().Unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return fd_.Get(); }
  const std::string& Path() const { return path_; }
  int Close() { return fd_.Close(); }
  void Release() { path_.clear(); }

 private:
  FileDescriptor fd_;
  std::string path_;
};

void KeepOwnerAndMode(const std::string& name, const Target& target, int fd) {
  if (!target.exists) return;
  // Only a privileged user may give a file away; failing that, keep at least
  // the group, and failing both the file is the saver's, as a new file is.
  if (Files().Fchown(fd, target.status.st_uid, target.status.st_gid) != 0)
    Files().Fchown(fd, static_cast<uid_t>(-1), target.status.st_gid);
  // After the owner: a change of owner clears the set-id bits.
  if (Files().Fchmod(fd, target.status.st_mode & 07777) != 0) NotSavedErrno(name);
}

void WriteAll(const std::string& name, int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = Files().Write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      NotSavedErrno(name);
    }
    if (written == 0) NotSaved(name, "the system wrote nothing");
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
}

int SyncFd(int fd) {
  int result;
  do result = Files().Fsync(fd);
  while (result != 0 && errno == EINTR);
  return result;
}

enum class Swap { kExchanged, kRenamedOverOld, kCreated };

// Puts the temporary file in the target's place. An exchange keeps the old
// file under the temporary name, so that the swap can still be undone.
Swap TakeName(const std::string& name, const Target& target, const TempFile& temp) {
  if (!target.exists) {
    if (Files().Rename(temp.Path().c_str(), target.path.c_str()) != 0) NotSavedErrno(name);
    return Swap::kCreated;
  }
  if (Files().Exchange(temp.Path().c_str(), target.path.c_str()) == 0) return Swap::kExchanged;
  if (errno != EINVAL && errno != ENOSYS) NotSavedErrno(name);
  if (Files().Rename(temp.Path().c_str(), target.path.c_str()) != 0) NotSavedErrno(name);
  return Swap::kRenamedOverOld;
}

// The directory's sync makes the new name last; when it fails the save
// is undone, so that the file on disk matches the message.
void SyncDirectory(const std::string& name, const Target& target, TempFile& temp, Swap swap, int directory) {
  const int result = SyncFd(directory);
  // A file system that cannot sync a directory says EINVAL; the rename is
  // then as lasting as it can make it.
  if (result == 0 || errno == EINVAL) return;
  const int error = errno;
  switch (swap) {
    case Swap::kExchanged:
      Files().Exchange(temp.Path().c_str(), target.path.c_str());
      break;
    case Swap::kCreated:
      Files().Unlink(target.path.c_str());
      break;
    case Swap::kRenamedOverOld:
      throw FileError(name + " was saved, but it may not last: syncing its directory failed: " +
                      std::strerror(error));
  }
  NotSaved(name, std::strerror(error));
}

}  // namespace

void ReplaceFile(const std::string& name, std::string_view contents) {
  const Target target = FindTarget(name);
  CheckWritable(name, target);
  const FileDescriptor directory(
      Files().Open(DirectoryOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (directory.Get() < 0) NotSavedErrno(name);

  TempFile temp(CreateBeside(name, target));
  // The mode after the contents: a write by an unprivileged user clears
  // the set-id bits.
  WriteAll(name, temp.Fd(), contents);
  KeepOwnerAndMode(name, target, temp.Fd());
  if (SyncFd(temp.Fd()) != 0) NotSavedErrno(name);
  if (temp.Close() != 0) NotSavedErrno(name);

  const Swap swap = TakeName(name, target, temp);
  if (swap != Swap::kExchanged) temp.Release();
  SyncDirectory(name, target, temp, swap, directory.Get());
  // After an exchange the temporary name holds the old contents, which the
  // destructor removes.
}

}  // namespace zt
