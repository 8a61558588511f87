// The file seam of the tests: the real system calls, except that any call
// of a kind can be made to fail with a chosen errno or be preceded by a
// test's own action (another program at work), writes can be cut short,
// every path opened is recorded, and so is every sync, rename and exchange,
// in order, by the path of the file or directory it was on.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix_files/file_ops.h"

namespace zt::test {
// Apart from any helper of the same name elsewhere in the tests.
inline namespace core_files {

// Opens are told apart by what they are for: the existence test and the
// load read, a save opens the directory and creates the temporary file.
enum class Call {
  kOpenRead, kOpenDirectory, kCreate, kRead, kWrite, kFstat, kLstat, kStat, kReadlink, kAccess,
  kFchown, kFchmod, kFsync, kFlock, kListAttributes, kGetAttribute, kSetAttribute, kClose, kExchange,
  kRename, kRenameNoReplace, kUnlink, kDuplicate,
};

class FaultyFiles : public FileOps {
 public:
  FaultyFiles() { InstallFileOps(this); }
  ~FaultyFiles() override { InstallFileOps(nullptr); }
  FaultyFiles(const FaultyFiles&) = delete;
  FaultyFiles& operator=(const FaultyFiles&) = delete;

  // The nth call (from 1) of that kind fails with error instead of running.
  FaultyFiles& Fail(Call call, int nth, int error) {
    faults_[{call, nth}] = error;
    return *this;
  }
  // Just before the nth call (from 1) of that kind runs, action runs.
  FaultyFiles& Before(Call call, int nth, std::function<void()> action) {
    actions_[{call, nth}] = std::move(action);
    return *this;
  }
  // Every write takes at most this many bytes, as a full pipe or a signal would.
  FaultyFiles& LimitWrites(std::size_t bytes) {
    writeLimit_ = bytes;
    return *this;
  }
  int Count(Call call) const { return counts_.count(call) ? counts_.at(call) : 0; }
  // Every path an open was asked for, whether or not it opened.
  const std::vector<std::string>& Opened() const { return opened_; }
  // "fsync PATH", "exchange FROM TO", "rename FROM TO", "create-name FROM TO"
  // (a rename that replaces nothing), in the order they succeeded.
  const std::vector<std::string>& Events() const { return events_; }

  int Open(const char* path, int flags, mode_t mode) override {
    const Call call = (flags & O_CREAT) ? Call::kCreate : (flags & O_DIRECTORY) ? Call::kOpenDirectory : Call::kOpenRead;
    opened_.emplace_back(path);
    if (Injected(call)) return -1;
    const int fd = FileOps::Open(path, flags, mode);
    if (fd >= 0) paths_[fd] = path;
    return fd;
  }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    return Injected(Call::kRead) ? -1 : FileOps::Read(fd, buffer, size);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return Injected(Call::kWrite) ? -1 : FileOps::Write(fd, data, std::min(size, writeLimit_));
  }
  int Fstat(int fd, struct stat* status) override {
    return Injected(Call::kFstat) ? -1 : FileOps::Fstat(fd, status);
  }
  int Lstat(const char* path, struct stat* status) override {
    return Injected(Call::kLstat) ? -1 : FileOps::Lstat(path, status);
  }
  int Stat(const char* path, struct stat* status) override {
    return Injected(Call::kStat) ? -1 : FileOps::Stat(path, status);
  }
  ssize_t Readlink(const char* path, char* buffer, std::size_t size) override {
    return Injected(Call::kReadlink) ? -1 : FileOps::Readlink(path, buffer, size);
  }
  int AccessWrite(const char* path) override {
    return Injected(Call::kAccess) ? -1 : FileOps::AccessWrite(path);
  }
  int Fchown(int fd, uid_t owner, gid_t group) override {
    return Injected(Call::kFchown) ? -1 : FileOps::Fchown(fd, owner, group);
  }
  int Fchmod(int fd, mode_t mode) override { return Injected(Call::kFchmod) ? -1 : FileOps::Fchmod(fd, mode); }
  int Fsync(int fd) override {
    if (Injected(Call::kFsync)) return -1;
    const int result = FileOps::Fsync(fd);
    if (result == 0) events_.push_back("fsync " + paths_[fd]);
    return result;
  }
  int Flock(int fd, int operation) override {
    return Injected(Call::kFlock) ? -1 : FileOps::Flock(fd, operation);
  }
  ssize_t Flistxattr(int fd, char* list, std::size_t size) override {
    return Injected(Call::kListAttributes) ? -1 : FileOps::Flistxattr(fd, list, size);
  }
  ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) override {
    return Injected(Call::kGetAttribute) ? -1 : FileOps::Fgetxattr(fd, name, value, size);
  }
  int Fsetxattr(int fd, const char* name, const void* value, std::size_t size) override {
    return Injected(Call::kSetAttribute) ? -1 : FileOps::Fsetxattr(fd, name, value, size);
  }
  // A failing close still frees the descriptor, as Linux's does.
  int Close(int fd) override {
    const bool fail = Injected(Call::kClose);
    paths_.erase(fd);
    const int result = FileOps::Close(fd);
    return fail ? -1 : result;
  }
  int Duplicate(int fd) override { return Injected(Call::kDuplicate) ? -1 : FileOps::Duplicate(fd); }
  int Exchange(const char* first, const char* second) override {
    return Logged("exchange", first, second,
                  Injected(Call::kExchange) ? -1 : FileOps::Exchange(first, second));
  }
  int Rename(const char* from, const char* to) override {
    return Logged("rename", from, to, Injected(Call::kRename) ? -1 : FileOps::Rename(from, to));
  }
  int RenameNoReplace(const char* from, const char* to) override {
    return Logged("create-name", from, to,
                  Injected(Call::kRenameNoReplace) ? -1 : FileOps::RenameNoReplace(from, to));
  }
  int Unlink(const char* path) override { return Injected(Call::kUnlink) ? -1 : FileOps::Unlink(path); }

 private:
  bool Injected(Call call) {
    const int nth = ++counts_[call];
    if (const auto action = actions_.find({call, nth}); action != actions_.end()) {
      // The action's own file calls go to the real system, not to the seam.
      InstallFileOps(nullptr);
      action->second();
      InstallFileOps(this);
    }
    const auto fault = faults_.find({call, nth});
    if (fault == faults_.end()) return false;
    errno = fault->second;
    return true;
  }

  int Logged(const char* what, const char* from, const char* to, int result) {
    if (result == 0) events_.push_back(std::string(what) + " " + from + " " + to);
    return result;
  }

  std::map<std::pair<Call, int>, int> faults_;
  std::map<std::pair<Call, int>, std::function<void()>> actions_;
  std::map<int, std::string> paths_;
  std::vector<std::string> events_;
  std::map<Call, int> counts_;
  std::size_t writeLimit_ = static_cast<std::size_t>(-1);
  std::vector<std::string> opened_;
};

}  // namespace core_files
}  // namespace zt::test
