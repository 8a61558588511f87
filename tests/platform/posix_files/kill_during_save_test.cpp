// A save killed outright (SIGKILL, which nothing can catch or put off) at any
// point leaves ZT.CNF holding either all of its old contents or all of the
// new, never a mix or a part, so that the next load finds 30 lines. Each
// case forks a child that saves through a file seam which kills it just
// before or just after one of the save's system calls, and the parent then
// looks at what is on disk. The only thing a kill may leave beside ZT.CNF is
// one temporary file of the save's own pattern, ZT.CNF.<16 hex digits>.tmp:
// part of the new contents while it is being written, or the old contents
// once an exchange has swapped the two names, until the save removes it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/config_file.h"
#include "platform/posix_files/file_ops.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

// The real calls, counted in the order the save makes them; the one whose
// number is `target` kills the process before or after it runs, first
// telling the parent through `report` which call it was, and after it
// whether it failed (" failed"). Writes take at
// most 100 bytes, so that a save makes several and a kill can fall between
// any two.
class KillingFiles : public FileOps {
 public:
  KillingFiles(int target, bool after, bool refuseExchange, int report)
      : target_(target), after_(after), refuseExchange_(refuseExchange), report_(report) {}

  int Open(const char* path, int flags, mode_t mode) override {
    return Step("open", [&] { return FileOps::Open(path, flags, mode); });
  }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    return Step("read", [&] { return FileOps::Read(fd, buffer, size); });
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return Step("write", [&] { return FileOps::Write(fd, data, std::min<std::size_t>(size, 100)); });
  }
  int Fstat(int fd, struct stat* status) override {
    return Step("fstat", [&] { return FileOps::Fstat(fd, status); });
  }
  int Lstat(const char* path, struct stat* status) override {
    return Step("lstat", [&] { return FileOps::Lstat(path, status); });
  }
  ssize_t Readlink(const char* path, char* buffer, std::size_t size) override {
    return Step("readlink", [&] { return FileOps::Readlink(path, buffer, size); });
  }
  int AccessWrite(const char* path) override {
    return Step("access", [&] { return FileOps::AccessWrite(path); });
  }
  int Fchown(int fd, uid_t owner, gid_t group) override {
    return Step("fchown", [&] { return FileOps::Fchown(fd, owner, group); });
  }
  int Fchmod(int fd, mode_t mode) override {
    return Step("fchmod", [&] { return FileOps::Fchmod(fd, mode); });
  }
  int Fsync(int fd) override {
    return Step("fsync", [&] { return FileOps::Fsync(fd); });
  }
  int Stat(const char* path, struct stat* status) override {
    return Step("stat", [&] { return FileOps::Stat(path, status); });
  }
  int Flock(int fd, int operation) override {
    return Step("flock", [&] { return FileOps::Flock(fd, operation); });
  }
  ssize_t Flistxattr(int fd, char* list, std::size_t size) override {
    return Step("flistxattr", [&] { return FileOps::Flistxattr(fd, list, size); });
  }
  ssize_t Fgetxattr(int fd, const char* name, void* value, std::size_t size) override {
    return Step("fgetxattr", [&] { return FileOps::Fgetxattr(fd, name, value, size); });
  }
  int Fsetxattr(int fd, const char* name, const void* value, std::size_t size) override {
    return Step("fsetxattr", [&] { return FileOps::Fsetxattr(fd, name, value, size); });
  }
  int RenameNoReplace(const char* from, const char* to) override {
    return Step("rename", [&] { return FileOps::RenameNoReplace(from, to); });
  }
  int Duplicate(int fd) override {
    return Step("dup", [&] { return FileOps::Duplicate(fd); });
  }
  int Close(int fd) override {
    return Step("close", [&] { return FileOps::Close(fd); });
  }
  int Exchange(const char* first, const char* second) override {
    return Step("exchange", [&] {
      if (!refuseExchange_) return FileOps::Exchange(first, second);
      errno = EINVAL;  // as a file system without RENAME_EXCHANGE says
      return -1;
    });
  }
  int Rename(const char* from, const char* to) override {
    return Step("rename", [&] { return FileOps::Rename(from, to); });
  }
  int Unlink(const char* path) override {
    return Step("unlink", [&] { return FileOps::Unlink(path); });
  }

 private:
  template <typename Call>
  auto Step(const char* name, Call call) -> decltype(call()) {
    const bool here = ++count_ == target_;
    if (here && !after_) Die(name);
    auto result = call();
    if (here && after_) Die(std::string(name) + (result < 0 ? " failed" : ""));
    return result;
  }

  void Die(const std::string& call) {
    [[maybe_unused]] ssize_t ignored = ::write(report_, call.data(), call.size());
    ::raise(SIGKILL);
  }

  int count_ = 0;
  int target_;
  bool after_;
  bool refuseExchange_;
  int report_;
};

ConfigTable Numbered(const std::string& word) {
  ConfigTable table;
  for (int slot = 1; slot <= kSlots; ++slot) table[slot] = word + " value " + std::to_string(slot);
  return table;
}

std::string FileBytes(const ConfigTable& table) {
  std::string bytes;
  for (int slot = 1; slot <= kSlots; ++slot) bytes += table[slot] + "\r\n";
  return bytes;
}

struct Variant {
  const char* name;
  bool oldFile;          // ZT.CNF holds the old table before the save
  bool link;             // ZT.CNF is a symbolic link to real.cnf, which is replaced
  bool refuseExchange;   // the save falls back on a rename over the old file
};

struct Killed {
  bool killed = false;  // false: the save ran to its end before the target call
  std::string call;     // the call at which the kill came
};

class KillDuringSaveTest : public ScratchFolderTest {
 protected:
  // Saves the new table in a child that dies at call `target`.
  static Killed SaveInChild(const Variant& variant, int target, bool after) {
    int report[2];
    EXPECT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(report[0]);
      KillingFiles files(target, after, variant.refuseExchange, report[1]);
      InstallFileOps(&files);
      try {
        SaveConfigTable(Numbered("new"));
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    ::close(report[1]);
    Killed killed{false, {}};
    char buffer[64];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
      killed.call.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), SIGKILL);
      killed.killed = true;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed, status " << status;
    }
    return killed;
  }

  static void Prepare(const Variant& variant) {
    for (const std::string& name : Entries()) std::filesystem::remove(name);
    const std::string target = variant.link ? "real.cnf" : kConfigFileName;
    if (variant.link) std::filesystem::create_symlink("real.cnf", kConfigFileName);
    if (variant.oldFile) WriteFile(target, FileBytes(Numbered("old")));
  }
};

TEST_F(KillDuringSaveTest, KillAtAnyCallLeavesTheOldFileOrTheNewWhole) {
  const Variant variants[] = {
      {"an exchange of the two names", true, false, false},
      {"a rename over the old file", true, false, true},
      {"the first save, no old file", false, false, false},
      {"a link to the file", true, true, false},
  };
  const std::string oldBytes = FileBytes(Numbered("old"));
  const std::string newBytes = FileBytes(Numbered("new"));
  for (const Variant& variant : variants) {
    const std::string target = variant.link ? "real.cnf" : kConfigFileName;
    bool newSeen = false;
    int points = 0;
    bool finished = false;
    for (int call = 1; !finished; ++call) {
      for (bool after : {false, true}) {
        Prepare(variant);
        const Killed killed = SaveInChild(variant, call, after);
        if (!killed.killed) {
          finished = true;
          break;
        }
        ++points;
        const std::string where = std::string(variant.name) + ": killed " + (after ? "after" : "before") +
                                  " call " + std::to_string(call) + ", " + killed.call;
        // The file: all old (or not there yet), or all new, and once new, new
        // at every later point.
        const std::string bytes = ReadFile(target);
        const bool isNew = bytes == newBytes;
        const bool isOld = variant.oldFile ? bytes == oldBytes : !std::filesystem::exists(target);
        EXPECT_TRUE(isNew || isOld) << where << ": the file holds\n" << bytes;
        EXPECT_FALSE(newSeen && !isNew) << where << ": the old contents came back";
        newSeen = newSeen || isNew;
        // The new contents have the name from the moment the exchange or
        // rename has been made.
        const bool swapped = after && (killed.call == "exchange" || killed.call == "rename");
        if (swapped) {
          EXPECT_TRUE(isNew) << where;
        }
        if (variant.link) {
          EXPECT_TRUE(std::filesystem::is_symlink(kConfigFileName)) << where;
        }
        // Beside it, at most the temporary file: part of the new contents,
        // or the old ones after an exchange.
        std::set<std::string> expected;
        if (variant.link) expected.insert(kConfigFileName);
        if (std::filesystem::exists(target)) expected.insert(target);
        const std::regex temp(std::regex_replace(target, std::regex(R"(\.)"), R"(\.)") + R"(\.[0-9a-f]{16}\.tmp)");
        std::set<std::string> entries = Entries();
        const auto left_over = std::find_if(entries.begin(), entries.end(),
                                            [&](const std::string& name) { return std::regex_match(name, temp); });
        if (left_over != entries.end()) {
          const std::string left = ReadFile(*left_over);
          entries.erase(left_over);
          const bool partOfNew = newBytes.compare(0, left.size(), left) == 0;
          EXPECT_TRUE(partOfNew || (left == oldBytes && isNew)) << where << ": the temporary file holds\n" << left;
        }
        EXPECT_EQ(entries, expected) << where;
        // And the next run loads it.
        if (std::filesystem::exists(target)) {
          ConfigTable loaded;
          EXPECT_NO_THROW(LoadConfigTable(loaded)) << where;
          EXPECT_EQ(loaded, isNew ? Numbered("new") : Numbered("old")) << where;
        }
      }
    }
    EXPECT_TRUE(newSeen) << variant.name << ": no kill came after the swap";
    EXPECT_GT(points, 20) << variant.name << ": the save made too few calls to be killed in";
    // Run to its end, the save leaves only the new file.
    EXPECT_EQ(ReadFile(target), newBytes) << variant.name;
  }
}

}  // namespace
}  // namespace zt::test
