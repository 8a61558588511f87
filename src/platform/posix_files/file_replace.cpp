// SaveWhole and CreateNewFile (core/system.h) on POSIX. The file is locked
// (flock, exclusive) while make reads it and until the new contents have its
// name, so that savers that lock take turns; a saver that found the file
// renamed over while it waited starts again with the new one. The new
// contents go to a file of an unpredictable name created beside it
// (exclusively, synced) that then takes the name's place, with the old
// file's permissions, extended attributes (its access control list among
// them) and, where the system lets us, its owner and group. A name that is a
// symbolic link has the end of its chain replaced, not the link; links are
// followed only as link_walk.h allows. Just before the new file takes the
// name, the name must still lead to the file that make read, and a file
// created where there was none must still have no rival. The temporary
// files that killed saves left are names of the save's own pattern whose
// files are a minute old and locked by no live save.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "core/file_error.h"
#include "core/system.h"
#include "platform/posix_files/file_kind.h"
#include "platform/posix_files/file_ops.h"
#include "platform/posix_files/link_walk.h"

namespace zt {
namespace {

constexpr int kTempAttempts = 100;   // fresh names tried beside the file before giving up
constexpr int kSaveAttempts = 100;   // other savers' replacements met before giving up
constexpr int kLockPolls = 250;      // 5 s of waiting for another saver's lock
constexpr long kLockPollNanoseconds = 20'000'000;
// A live save locks its temporary file a moment after creating it; one that
// is older than this and unlocked is a killed save's.
constexpr time_t kStaleSeconds = 60;
constexpr std::size_t kRandomDigits = 16;

struct Target {
  std::string path;  // where the contents go: the name, or the end of its links
  bool exists = false;
  struct stat status {};
};

[[noreturn]] void NotSavedErrno(const std::string& name) { NotSaved(name, std::strerror(errno)); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Extended attributes the file system cannot hold are none to keep.
bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

Target FindTarget(const std::string& name) {
  const LinkEnd end = FollowLinks(name);
  if (end.error != 0) NotSaved(name, std::strerror(end.error));
  return {end.path, end.exists, end.status};
}

// A rename would slip past a file that an in-place write could not change.
// Root may write any file, but a file that no one may write was made
// read-only on purpose, and root's save keeps to that as well.
void CheckWritable(const std::string& name, const Target& target) {
  if (!target.exists) return;
  if (!S_ISREG(target.status.st_mode)) NotSaved(name, NotRegularReason(target.status.st_mode));
  if (Files().AccessWrite(target.path.c_str()) != 0) NotSavedErrno(name);
  if ((target.status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(target.status.st_mode & 07777));
    NotSaved(name, std::string("it is read-only (mode ") + mode + "), and root keeps to that too");
  }
}

// Another saver holds the lock only for the moment of its save; one that
// keeps it longer is no saver, and the save stops rather than hang.
void Lock(const std::string& name, int fd) {
  for (int poll = 0;; ++poll) {
    if (Files().Flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) NotSavedErrno(name);
    if (poll == kLockPolls) NotSaved(name, "another program keeps it locked");
    const timespec pause{0, kLockPollNanoseconds};
    ::nanosleep(&pause, nullptr);
  }
}

// Opens and locks the target's file and takes its status from the open
// file. False when the name no longer leads to it (another saver renamed its
// file over it meanwhile): the save must start again.
bool OpenLocked(const std::string& name, Target& target, FileDescriptor& current) {
  // The walk has followed every link it may; the name's end must be no link now.
  current.Reset(Files().Open(target.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
  if (current.Get() < 0) {
    if (errno == ENOENT || errno == ELOOP) return false;
    NotSavedErrno(name);
  }
  Lock(name, current.Get());
  struct stat named {};
  if (Files().Fstat(current.Get(), &target.status) != 0) NotSavedErrno(name);
  // Swapped for a FIFO or a device since the walk looked.
  if (!S_ISREG(target.status.st_mode)) NotSaved(name, NotRegularReason(target.status.st_mode));
  if (Files().Lstat(target.path.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;
    NotSavedErrno(name);
  }
  return SameFile(named, target.status);
}

// Just before the rename: the name leads to the file that the save read.
void CheckStillNamed(const std::string& name, const Target& target) {
  struct stat named {};
  if (Files().Lstat(target.path.c_str(), &named) == 0 && SameFile(named, target.status)) return;
  NotSaved(name, "another program replaced it during the save");
}

// Random, so that no one can take the names a save will try.
std::string RandomPart(const std::string& name) {
  std::uint64_t bits = 0;
  while (::getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits))
    if (errno != EINTR) NotSavedErrno(name);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, bits);
  return hex;
}

struct Created {
  int fd;
  std::string path;
};

// A new file beside the target, private until it carries the old file's
// mode; without an old file it gets the umask's mode as any new file would.
Created CreateBeside(const std::string& name, const Target& target) {
  const mode_t mode = target.exists ? 0600 : 0666;
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string path = target.path + "." + RandomPart(name) + ".tmp";
    const int fd = Files().Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return {fd, std::move(path)};
    if (errno != EEXIST) NotSavedErrno(name);
  }
  NotSaved(name, std::strerror(EEXIST));
}

// The new contents on their way to the target's name. Removed again, and
// its descriptors closed, unless Release() says that it took the name. A
// second descriptor holds a lock on it from its first moment to its last,
// through the close of the first: that lock tells a live save's file from
// a killed save's (see ClearStaleTemporaries).
class TempFile {
 public:
  TempFile(const std::string& name, Created created) : fd_(created.fd), lock_(-1), path_(std::move(created.path)) {
    lock_.Reset(Files().Duplicate(fd_.Get()));
    if (lock_.Get() < 0 || Files().Flock(lock_.Get(), LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      Remove();
      NotSaved(name, std::strerror(error));
    }
  }
  ~TempFile() { Remove(); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int Fd() const { return fd_.Get(); }
  const std::string& Path() const { return path_; }
  int Close() { return fd_.Close(); }
  void Release() { path_.clear(); }

 private:
  // The name goes while the lock still holds.
  void Remove() {
    fd_.Close();
    if (!path_.empty()) Files().Unlink(path_.c_str());
    path_.clear();
    lock_.Close();
  }

  FileDescriptor fd_;
  FileDescriptor lock_;
  std::string path_;
};

// base.<16 lowercase hex digits>.tmp, as CreateBeside names them.
bool IsTemporaryName(std::string_view entry, std::string_view base) {
  constexpr std::string_view kEnd = ".tmp";
  if (entry.size() != base.size() + 1 + kRandomDigits + kEnd.size()) return false;
  if (entry.substr(0, base.size()) != base || entry[base.size()] != '.' || !entry.ends_with(kEnd)) return false;
  for (const char digit : entry.substr(base.size() + 1, kRandomDigits))
    if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) return false;
  return true;
}

// A temporary file left by a killed save: a regular file, older than a
// live save's moment between creating and locking its own, that no one
// holds a lock on. A live save keeps its temporary locked, and after an
// exchange the old file under that name is still locked by its saver.
// Only a regular file is opened, so that no device or FIFO planted under
// such a name is ever opened; and only one of the saver's own, or of the
// owner of the file it saves (whose owner a save gives its temporary), so
// that root's save never takes another user's file for its own.
void RemoveIfStale(const std::string& path, time_t now, uid_t targetOwner) {
  struct stat named {};
  if (Files().Lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
  if (named.st_uid != ::geteuid() && named.st_uid != targetOwner) return;
  if (named.st_mtime > now - kStaleSeconds) return;
  const FileDescriptor file(Files().Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
  struct stat status {};
  if (file.Get() < 0 || Files().Fstat(file.Get(), &status) != 0 || !SameFile(named, status)) return;
  if (Files().Flock(file.Get(), LOCK_EX | LOCK_NB) != 0) return;
  if (Files().Lstat(path.c_str(), &named) == 0 && SameFile(named, status)) Files().Unlink(path.c_str());
}

// Clears the temporary files of killed saves beside the target. Only names
// of the save's own pattern are looked at, and a file that cannot be
// opened or locked is left: tidying up never stops a save.
void ClearStaleTemporaries(const std::string& targetPath, uid_t targetOwner) {
  const std::string directory = DirectoryOf(targetPath);
  const std::string base = targetPath.substr(targetPath.rfind('/') == std::string::npos ? 0 : targetPath.rfind('/') + 1);
  DIR* entries = ::opendir(directory.c_str());
  if (entries == nullptr) return;  // a directory that may be written but not read
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(entries))
    if (IsTemporaryName(entry->d_name, base)) stale.push_back(targetPath + (entry->d_name + base.size()));
  ::closedir(entries);
  const time_t now = std::time(nullptr);
  for (const std::string& path : stale) RemoveIfStale(path, now, targetOwner);
}

// The bytes of one extended attribute, or false when it went meanwhile.
bool ReadAttribute(const std::string& name, int fd, const char* attribute, std::vector<char>& value) {
  for (;;) {
    const ssize_t size = Files().Fgetxattr(fd, attribute, nullptr, 0);
    if (size < 0 && errno == ENODATA) return false;
    if (size < 0) NotSavedErrno(name);
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = Files().Fgetxattr(fd, attribute, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return true;
    }
    if (errno == ENODATA) return false;
    if (errno != ERANGE) NotSavedErrno(name);  // grown meanwhile: ask its size again
  }
}

// The access control list and every other extended attribute, which the
// mode alone would not keep.
void KeepAttributes(const std::string& name, int from, int to) {
  std::vector<char> names;
  for (;;) {
    const ssize_t size = Files().Flistxattr(from, nullptr, 0);
    if (size < 0 && Unsupported(errno)) return;
    if (size < 0) NotSavedErrno(name);
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = Files().Flistxattr(from, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) NotSavedErrno(name);
  }
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
    const char* attribute = names.data() + at;
    if (!ReadAttribute(name, from, attribute, value)) continue;
    if (Files().Fsetxattr(to, attribute, value.data(), value.size()) != 0 && !Unsupported(errno))
      NotSavedErrno(name);
  }
}

void KeepOwnerModeAndAttributes(const std::string& name, const Target& target, int current, int fd) {
  if (!target.exists) return;
  // Only a privileged user may give a file away; failing that, keep at least
  // the group, and failing both the file is the saver's, as a new file is.
  if (Files().Fchown(fd, target.status.st_uid, target.status.st_gid) != 0)
    Files().Fchown(fd, static_cast<uid_t>(-1), target.status.st_gid);
  KeepAttributes(name, current, fd);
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

// The directory, to sync the new name. A directory that the user may write
// but not read cannot be opened for that: the save goes on without (-1).
int OpenDirectory(const std::string& name, const Target& target) {
  const int fd = Files().Open(DirectoryOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0 && errno != EACCES) NotSavedErrno(name);
  return fd;
}

enum class Swap { kExchanged, kRenamedOverOld, kCreated, kRival };

// Puts the temporary file in the target's place. An exchange keeps the old
// file under the temporary name, so that the swap can still be undone. A
// file created meanwhile by another program is its rival's (kRival).
Swap TakeName(const std::string& name, const Target& target, const TempFile& temp) {
  if (!target.exists) {
    if (Files().RenameNoReplace(temp.Path().c_str(), target.path.c_str()) == 0) return Swap::kCreated;
    if (errno == EEXIST) return Swap::kRival;
    NotSavedErrno(name);
  }
  CheckStillNamed(name, target);
  if (Files().Exchange(temp.Path().c_str(), target.path.c_str()) == 0) return Swap::kExchanged;
  if (errno != EINVAL && errno != ENOSYS) NotSavedErrno(name);
  if (Files().Rename(temp.Path().c_str(), target.path.c_str()) != 0) NotSavedErrno(name);
  return Swap::kRenamedOverOld;
}

// The directory's sync makes the new name last; when it fails the save
// is undone, so that the file on disk matches the message.
void SyncDirectory(const std::string& name, const Target& target, TempFile& temp, Swap swap, int directory) {
  if (directory < 0) return;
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
    case Swap::kRival:
      break;
  }
  NotSaved(name, std::strerror(error));
}

// The contents in a new temporary file beside the target, synced and
// closed, with the old file's owner, mode and attributes where there is one.
void WriteTemporary(const std::string& name, const Target& target, int current, TempFile& temp,
                    std::string_view contents) {
  // The mode after the contents: a write by an unprivileged user clears
  // the set-id bits.
  WriteAll(name, temp.Fd(), contents);
  KeepOwnerModeAndAttributes(name, target, current, temp.Fd());
  if (SyncFd(temp.Fd()) != 0) NotSavedErrno(name);
  if (temp.Close() != 0) NotSavedErrno(name);
}

// One try; false when another saver got in first and the save must read
// the file again.
bool SaveOnce(const std::string& name, const MakeContents& make) {
  Target target = FindTarget(name);
  CheckWritable(name, target);
  FileDescriptor current(-1);
  if (target.exists && !OpenLocked(name, target, current)) return false;
  // Under the lock where there is a file; where there is none, each
  // temporary file's own lock is what keeps a live save's.
  ClearStaleTemporaries(target.path, target.exists ? target.status.st_uid : ::geteuid());
  const std::string contents = make(current.Get());

  const FileDescriptor directory(OpenDirectory(name, target));
  TempFile temp(name, CreateBeside(name, target));
  WriteTemporary(name, target, current.Get(), temp, contents);

  const Swap swap = TakeName(name, target, temp);
  if (swap == Swap::kRival) return false;
  if (swap != Swap::kExchanged) temp.Release();
  SyncDirectory(name, target, temp, swap, directory.Get());
  // After an exchange the temporary name holds the old contents, which the
  // destructor removes; the lock goes with the old file's descriptor.
  return true;
}

}  // namespace

void SaveWhole(const std::string& name, const MakeContents& make) {
  for (int attempt = 0; attempt < kSaveAttempts; ++attempt)
    if (SaveOnce(name, make)) return;
  NotSaved(name, "other programs kept replacing it");
}

bool CreateNewFile(const std::string& name, std::string_view contents) {
  // The name itself, never the end of a link: a link of that name, dangling
  // or not, is a file that is there.
  const Target target{name};
  struct stat status {};
  if (Files().Lstat(name.c_str(), &status) == 0) return false;
  if (errno != ENOENT) NotSavedErrno(name);
  ClearStaleTemporaries(target.path, ::geteuid());

  const FileDescriptor directory(OpenDirectory(name, target));
  TempFile temp(name, CreateBeside(name, target));
  WriteTemporary(name, target, -1, temp, contents);
  // Whatever took the name since the look, it is not this save's to replace.
  if (TakeName(name, target, temp) == Swap::kRival) return false;
  temp.Release();
  SyncDirectory(name, target, temp, Swap::kCreated, directory.Get());
  return true;
}

// The lock is on the file itself.
std::vector<std::string> NamesKeptBeside(const std::string&) { return {}; }

}  // namespace zt
