// The file seam of the tests: the real system calls, except that any call
// of a kind can be made to fail with a chosen errno, writes can be cut
// short, and every path opened is recorded.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/file_ops.h"

namespace zt::test {
// Apart from any helper of the same name elsewhere in the tests.
inline namespace core_files {

// Opens are told apart by what they are for: the existence test and the
// load read, a save opens the directory and creates the temporary file.
enum class Call {
  kOpenRead, kOpenDirectory, kCreate, kRead, kWrite, kFstat, kLstat, kReadlink, kAccess,
  kFchown, kFchmod, kFsync, kClose, kExchange, kRename, kUnlink,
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
  // Every write takes at most this many bytes, as a full pipe or a signal would.
  FaultyFiles& LimitWrites(std::size_t bytes) {
    writeLimit_ = bytes;
    return *this;
  }
  int Count(Call call) const { return counts_.count(call) ? counts_.at(call) : 0; }
  // Every path an open was asked for, whether or not it opened.
  const std::vector<std::string>& Opened() const { return opened_; }

  int Open(const char* path, int flags, mode_t mode) override {
    const Call call = (flags & O_CREAT) ? Call::kCreate : (flags & O_DIRECTORY) ? Call::kOpenDirectory : Call::kOpenRead;
    if (Injected(call)) return -1;
    opened_.emplace_back(path);
    return FileOps::Open(path, flags, mode);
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
  int Fsync(int fd) override { return Injected(Call::kFsync) ? -1 : FileOps::Fsync(fd); }
  // A failing close still frees the descriptor, as Linux's does.
  int Close(int fd) override {
    const bool fail = Injected(Call::kClose);
    const int result = FileOps::Close(fd);
    return fail ? -1 : result;
  }
  int Exchange(const char* first, const char* second) override {
    return Injected(Call::kExchange) ? -1 : FileOps::Exchange(first, second);
  }
  int Rename(const char* from, const char* to) override {
    return Injected(Call::kRename) ? -1 : FileOps::Rename(from, to);
  }
  int Unlink(const char* path) override { return Injected(Call::kUnlink) ? -1 : FileOps::Unlink(path); }

 private:
  bool Injected(Call call) {
    const auto fault = faults_.find({call, ++counts_[call]});
    if (fault == faults_.end()) return false;
    errno = fault->second;
    return true;
  }

  std::map<std::pair<Call, int>, int> faults_;
  std::map<Call, int> counts_;
  std::size_t writeLimit_ = static_cast<std::size_t>(-1);
  std::vector<std::string> opened_;
};

}  // namespace core_files
}  // namespace zt::test
