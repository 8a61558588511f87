#include "core/system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <thread>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file_error.h"
#include "core/faulty_files.h"
#include "core/other_user.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

const std::string kName = "ZT.CNF";
const std::string kOld = "old line\r\n";

std::string NewContents() {
  std::string bytes;
  for (int line = 1; line <= 30; ++line) bytes += "new line " + std::to_string(line) + "\r\n";
  return bytes;
}

// A save that gives the file these bytes whatever it holds.
void Replace(const std::string& contents, const std::string& name = kName) {
  SaveWhole(name, [&contents](int) { return contents; });
}

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

class ReplaceFileTest : public ScratchFolderTest {
 protected:
  // Replaces ZT.CNF expecting a stop: the message names the file and
  // reason, and the directory and the file are as they were.
  void ExpectNotSaved(const std::string& reason, const std::string& directory = ".") {
    const std::set<std::string> before = Entries(directory);
    const std::string bytes = ReadFile(kName);
    try {
      Replace(NewContents());
      ADD_FAILURE() << "the save did not stop";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "ZT.CNF was not saved (the file is unchanged): " + reason);
    }
    EXPECT_EQ(Entries(directory), before);
    EXPECT_EQ(ReadFile(kName), bytes);
  }
};

TEST_F(ReplaceFileTest, FailureOfAnyCallLeavesTheFileAndNoTemporaryFile) {
  struct Case {
    const char* step;
    Call call;         // with an old file
    Call callWithout;  // without one; kOpenRead where the step needs an old file
    int nth;
  };
  const Case cases[] = {
      {"opening the old file", Call::kOpenRead, Call::kOpenRead, 1},
      {"locking it", Call::kFlock, Call::kOpenRead, 1},
      {"opening the directory", Call::kOpenDirectory, Call::kOpenDirectory, 1},
      {"creating the temporary file", Call::kCreate, Call::kCreate, 1},
      {"taking a second descriptor of it, to lock it by", Call::kDuplicate, Call::kDuplicate, 1},
      {"listing the old file's attributes", Call::kListAttributes, Call::kOpenRead, 1},
      {"giving it the old mode", Call::kFchmod, Call::kOpenRead, 1},
      {"the first write", Call::kWrite, Call::kWrite, 1},
      {"a later write", Call::kWrite, Call::kWrite, 3},
      {"syncing the file", Call::kFsync, Call::kFsync, 1},
      {"closing the file", Call::kClose, Call::kClose, 1},
      {"the rename", Call::kExchange, Call::kRenameNoReplace, 1},
      {"syncing the directory", Call::kFsync, Call::kFsync, 2},
  };
  const int errors[] = {ENOSPC, EIO, EDQUOT, EROFS, EACCES};
  for (bool oldFile : {true, false}) {
    for (const Case& c : cases) {
      const Call call = oldFile ? c.call : c.callWithout;
      if (!oldFile && call == Call::kOpenRead) continue;
      for (int error : errors) {
        // A directory that may be written but not read is saved in, unsynced.
        if (call == Call::kOpenDirectory && error == EACCES) continue;
        std::filesystem::remove(kName);
        if (oldFile) WriteFile(kName, kOld);
        FaultyFiles files;
        files.LimitWrites(64).Fail(call, c.nth, error);
        SCOPED_TRACE(std::string(c.step) + (oldFile ? ", old file, " : ", no old file, ") + std::strerror(error));
        ExpectNotSaved(std::strerror(error));
        EXPECT_GE(files.Count(call), c.nth) << "the failing call was never made";
        EXPECT_EQ(std::filesystem::exists(kName), oldFile);
      }
    }
  }
}

TEST_F(ReplaceFileTest, ReadOnlyFileStopsTheSaveBeforeAnythingIsWritten) {
  for (int error : {EACCES, EROFS}) {
    WriteFile(kName, kOld);
    FaultyFiles files;
    files.Fail(Call::kAccess, 1, error);
    ExpectNotSaved(std::strerror(error));
    EXPECT_EQ(files.Count(Call::kCreate), 0);
    EXPECT_EQ(files.Count(Call::kOpenDirectory), 0);
  }
}

// Permission bits stop nothing for root, so as root the save is made as
// nobody, in a folder nobody may write: only the file's mode stands in the
// way of a rename that would slip past it.
TEST_F(ReplaceFileTest, ReadOnlyModeStopsTheSaveOfAnUnprivilegedUser) {
  WriteFile(kName, kOld);
  ASSERT_EQ(::chmod(kName.c_str(), 0444), 0);
  if (::geteuid() != 0) {
    ExpectNotSaved(std::strerror(EACCES));
    return;
  }
  const std::optional<OtherUser> nobody = Nobody();
  if (!nobody) GTEST_SKIP() << "root, and no user nobody to save as";
  ASSERT_EQ(::chown(".", nobody->uid, nobody->gid), 0);
  const bool refused = RunAs(*nobody, [this] {
    ExpectNotSaved(std::strerror(EACCES));
    return !HasFailure();
  });
  EXPECT_TRUE(refused) << "as nobody, the save of a read-only ZT.CNF did not stop as it should (above)";
  EXPECT_EQ(ReadFile(kName), kOld);
}

TEST_F(ReplaceFileTest, OddFilesOfTheNameAreLeftAlone) {
  struct Case {
    const char* name;
    void (*make)();
    const char* reason;
  };
  const Case cases[] = {
      {"a directory",
       [] {
         ASSERT_EQ(::mkdir(kName.c_str(), 0755), 0);
         WriteFile(kName + "/inside", "kept");
       },
       "Is a directory"},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(kName.c_str(), 0644), 0); }, "it is a FIFO, not a regular file"},
      // Nothing may be created in /dev, not even for a moment.
      {"a link to a device", [] { ASSERT_EQ(::symlink("/dev/null", kName.c_str()), 0); },
       "it is a device, not a regular file"},
  };
  for (const Case& c : cases) {
    c.make();
    FaultyFiles files;
    ExpectNotSaved(c.reason);
    EXPECT_EQ(files.Count(Call::kCreate), 0) << c.name;
    std::filesystem::remove_all(kName);
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(ReplaceFileTest, RenameOntoADirectoryThatAppearedMeanwhileStops) {
  ASSERT_EQ(::mkdir(kName.c_str(), 0755), 0);
  FaultyFiles files;
  files.Fail(Call::kLstat, 1, ENOENT);  // the directory came after the look
  ExpectNotSaved(std::strerror(EISDIR));
  EXPECT_EQ(files.Count(Call::kRenameNoReplace), 1);
  EXPECT_TRUE(std::filesystem::is_directory(kName));
}

TEST_F(ReplaceFileTest, TheOldModeOwnerAndGroupAreKept) {
  // The set-id bits too, which a change of owner clears.
  for (mode_t mode : {0600, 0640, 0604, 0755, 02750, 04700, 0400}) {
    WriteFile(kName, kOld);
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(kName.c_str(), 1234, 5678), 0);
    }
    ASSERT_EQ(::chmod(kName.c_str(), mode), 0);  // after the owner, whose change clears the set-id bits
    if (mode == 0400 && ::geteuid() != 0) continue;  // read-only: refused, see above
    Replace(NewContents());
    EXPECT_EQ(ReadFile(kName), NewContents());
    EXPECT_EQ(ModeOf(kName), mode) << std::oct << mode;
    if (::geteuid() == 0) {
      struct stat status {};
      ASSERT_EQ(::stat(kName.c_str(), &status), 0);
      EXPECT_EQ(status.st_uid, 1234u);
      EXPECT_EQ(status.st_gid, 5678u);
    }
  }
}

// A write by an unprivileged user clears the set-id bits, where root's
// does not: as root the save is made again as nobody, in a child.
TEST_F(ReplaceFileTest, SetIdBitsSurviveASaveByAnUnprivilegedUser) {
  const std::optional<OtherUser> nobody = Nobody();
  if (!nobody) GTEST_SKIP() << "not root: TheOldModeOwnerAndGroupAreKept saves as this user";
  ASSERT_EQ(::chown(".", nobody->uid, nobody->gid), 0);
  for (mode_t mode : {04700, 02750}) {
    const bool kept = RunAs(*nobody, [mode] {
      ::unlink(kName.c_str());
      WriteFile(kName, kOld);
      if (::chmod(kName.c_str(), mode) != 0) return false;
      Replace(NewContents());  // a stop ends the child, and so fails the case
      return ModeOf(kName) == mode;
    });
    EXPECT_TRUE(kept) << "a set-id bit was lost, or the save stopped, with mode " << std::oct << mode;
  }
}

// The mode of the temporary file as the save first hands it on, to take
// the old file's owner: no one else may open it before it has that
// owner's mode.
class ModeAtOwnerChange : public FaultyFiles {
 public:
  int Fchown(int fd, uid_t owner, gid_t group) override {
    struct stat status {};
    if (modes.empty() && ::fstat(fd, &status) == 0) modes.push_back(status.st_mode & 07777);
    return FaultyFiles::Fchown(fd, owner, group);
  }
  std::vector<mode_t> modes;
};

TEST_F(ReplaceFileTest, TemporaryFileIsPrivateUntilItHasTheOldMode) {
  const mode_t old = ::umask(0);
  WriteFile(kName, kOld);
  ASSERT_EQ(::chmod(kName.c_str(), 0666), 0);
  ModeAtOwnerChange files;
  Replace(NewContents());
  ::umask(old);
  EXPECT_EQ(files.modes, std::vector<mode_t>{0600});
  EXPECT_EQ(ModeOf(kName), 0666u);
}

TEST_F(ReplaceFileTest, NewFileTakesTheUmasksMode) {
  const mode_t old = ::umask(027);
  Replace(NewContents());
  ::umask(old);
  EXPECT_EQ(ModeOf(kName), 0640u);
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

TEST_F(ReplaceFileTest, OwnerThatCannotBeKeptDoesNotStopTheSave) {
  WriteFile(kName, kOld);
  ASSERT_EQ(::chmod(kName.c_str(), 0640), 0);
  FaultyFiles files;
  files.Fail(Call::kFchown, 1, EPERM).Fail(Call::kFchown, 2, EPERM);
  Replace(NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(ModeOf(kName), 0640u);
}

TEST_F(ReplaceFileTest, SymbolicLinksHaveTheirTargetReplaced) {
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  ASSERT_EQ(::mkdir("other", 0755), 0);
  WriteFile("sub/real.cnf", kOld);
  ASSERT_EQ(::chmod("sub/real.cnf", 0604), 0);
  // ZT.CNF -> other/hop -> ../sub/real.cnf: each link read from its own directory.
  ASSERT_EQ(::symlink("../sub/real.cnf", "other/hop"), 0);
  ASSERT_EQ(::symlink("other/hop", kName.c_str()), 0);
  Replace(NewContents());
  EXPECT_EQ(ReadFile("sub/real.cnf"), NewContents());
  EXPECT_EQ(ModeOf("sub/real.cnf"), 0604u);
  EXPECT_EQ(std::filesystem::read_symlink(kName), "other/hop");
  EXPECT_EQ(std::filesystem::read_symlink("other/hop"), "../sub/real.cnf");
  EXPECT_EQ(Entries("sub"), std::set<std::string>{"real.cnf"});
  EXPECT_EQ(Entries("other"), std::set<std::string>{"hop"});
}

TEST_F(ReplaceFileTest, DanglingLinkGetsItsTargetCreated) {
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  ASSERT_EQ(::symlink("sub/new.cnf", kName.c_str()), 0);
  Replace(NewContents());
  EXPECT_EQ(ReadFile("sub/new.cnf"), NewContents());
  EXPECT_TRUE(std::filesystem::is_symlink(kName));
}

TEST_F(ReplaceFileTest, LinkLoopStops) {
  ASSERT_EQ(::symlink("ZT.CNF", kName.c_str()), 0);
  ExpectNotSaved(std::strerror(ELOOP));
}

TEST_F(ReplaceFileTest, ShortAndInterruptedWritesStillWriteEverything) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  files.LimitWrites(7).Fail(Call::kWrite, 2, EINTR).Fail(Call::kWrite, 5, EINTR);
  Replace(NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_GT(files.Count(Call::kWrite), static_cast<int>(NewContents().size() / 7));
}

TEST_F(ReplaceFileTest, AFifoSwappedInAfterTheLookIsLeftAlone) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  files.Before(Call::kOpenRead, 1, [] {
    std::filesystem::remove(kName);
    ASSERT_EQ(::mkfifo(kName.c_str(), 0644), 0);
  });
  try {
    Replace(NewContents());
    ADD_FAILURE() << "the save did not stop";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "ZT.CNF was not saved (the file is unchanged): it is a FIFO, not a regular file");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(kName));
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

TEST_F(ReplaceFileTest, InterruptedSyncsAreTriedAgain) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  files.Fail(Call::kFsync, 1, EINTR).Fail(Call::kFsync, 3, EINTR);
  Replace(NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(files.Count(Call::kFsync), 4);
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

// EINVAL from a file system that cannot swap, ENOSYS from a kernel without
// the call.
TEST_F(ReplaceFileTest, FileSystemWithoutExchangeFallsBackToRename) {
  for (int error : {EINVAL, ENOSYS}) {
    WriteFile(kName, kOld);
    FaultyFiles files;
    files.Fail(Call::kExchange, 1, error);
    Replace(NewContents());
    EXPECT_EQ(ReadFile(kName), NewContents()) << std::strerror(error);
    EXPECT_EQ(files.Count(Call::kRename), 1) << std::strerror(error);
    EXPECT_EQ(Entries(), std::set<std::string>{kName}) << std::strerror(error);
  }
}

TEST_F(ReplaceFileTest, FailedDirectorySyncAfterAPlainRenameSaysTheFileWasSaved) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  files.Fail(Call::kExchange, 1, EINVAL).Fail(Call::kFsync, 2, EIO);
  try {
    Replace(NewContents());
    ADD_FAILURE() << "the save did not stop";
  } catch (const FileError& error) {
    // Without an exchange the old file is gone; the message must not deny the save.
    EXPECT_EQ(std::string(error.what()),
              "ZT.CNF was saved, but it may not last: syncing its directory failed: Input/output error");
  }
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

TEST_F(ReplaceFileTest, DirectoryThatCannotBeSyncedAtAllIsNoFailure) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  files.Fail(Call::kFsync, 2, EINVAL);
  Replace(NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

TEST_F(ReplaceFileTest, TemporaryNamesCannotBeForeseenOrTakenBeforehand) {
  WriteFile(kName, kOld);
  // Every name that a save of this process could once have tried.
  std::set<std::string> planted;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = kName + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    WriteFile(name, "someone else's");
    planted.insert(name);
  }
  std::set<std::string> tried;
  for (int save = 0; save < 3; ++save) {
    FaultyFiles files;
    // Names taken meanwhile by another program are passed over.
    files.Fail(Call::kCreate, 1, EEXIST).Fail(Call::kCreate, 2, EEXIST);
    Replace(NewContents() + std::to_string(save));
    EXPECT_EQ(ReadFile(kName), NewContents() + std::to_string(save));
    EXPECT_EQ(files.Count(Call::kCreate), 3);
    for (const std::string& path : files.Opened())
      if (path != "." && path != kName) {
        EXPECT_TRUE(std::regex_match(path, std::regex(R"(ZT\.CNF\.[0-9a-f]{16}\.tmp)"))) << path;
        EXPECT_TRUE(tried.insert(path).second) << path << " was tried twice";
      }
  }
  EXPECT_EQ(tried.size(), 9u);
  for (const std::string& name : planted) EXPECT_EQ(ReadFile(name), "someone else's");
  planted.insert(kName);
  EXPECT_EQ(Entries(), planted);
}

TEST_F(ReplaceFileTest, TheFileIsSyncedBeforeTheRenameAndTheDirectoryAfter) {
  for (bool oldFile : {true, false}) {
    std::filesystem::remove(kName);
    if (oldFile) WriteFile(kName, kOld);
    FaultyFiles files;
    Replace(NewContents());
    ASSERT_EQ(files.Events().size(), 3u) << oldFile;
    const std::string synced = files.Events()[0];
    ASSERT_EQ(synced.rfind("fsync ", 0), 0u) << synced;
    const std::string temp = synced.substr(6);
    EXPECT_TRUE(std::regex_match(temp, std::regex(R"(ZT\.CNF\.[0-9a-f]{16}\.tmp)"))) << temp;
    EXPECT_EQ(files.Events()[1], (oldFile ? "exchange " : "create-name ") + temp + " " + kName);
    EXPECT_EQ(files.Events()[2], "fsync .");
  }
}

// A POSIX access control list as the kernel stores it: a version, then
// (tag, permissions, id) entries in the order of their tags.
std::string AccessList(std::initializer_list<std::array<std::uint32_t, 3>> entries) {
  std::string bytes;
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int byte = 0; byte < size; ++byte) bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
  };
  put(2, 4);
  for (const auto& entry : entries) {
    put(entry[0], 2);
    put(entry[1], 2);
    put(entry[2], 4);
  }
  return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (size < 0) return std::string("(none: ") + std::strerror(errno) + ")";
  value.resize(static_cast<std::size_t>(size));
  return value;
}

TEST_F(ReplaceFileTest, ExtendedAttributesAndTheAccessControlListAreKept) {
  // Owner rw, user 4321 nothing at all, owning group r, mask r, others r.
  const std::string acl = AccessList({{0x01, 6, ~0u}, {0x02, 0, 4321}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 4, ~0u}});
  WriteFile(kName, kOld);
  if (::setxattr(kName.c_str(), "user.origin", "till", 4, 0) != 0 ||
      ::setxattr(kName.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "this file system holds no user attributes or access lists: " << std::strerror(errno);
  Replace(NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(Attribute(kName, "user.origin"), "till");
  EXPECT_EQ(Attribute(kName, "system.posix_acl_access"), acl);
  EXPECT_EQ(ModeOf(kName), 0644u);
}

TEST_F(ReplaceFileTest, AttributesTheFileSystemCannotHoldAreNoFailure) {
  for (Call call : {Call::kListAttributes, Call::kSetAttribute}) {
    for (int error : {ENOTSUP, EOPNOTSUPP}) {
      WriteFile(kName, kOld);
      ::setxattr(kName.c_str(), "user.origin", "till", 4, 0);
      FaultyFiles files;
      files.Fail(call, 1, error);
      Replace(NewContents());
      EXPECT_EQ(ReadFile(kName), NewContents());
    }
  }
}

TEST_F(ReplaceFileTest, AnAttributeThatCannotBeKeptStopsTheSave) {
  WriteFile(kName, kOld);
  if (::setxattr(kName.c_str(), "user.origin", "till", 4, 0) != 0)
    GTEST_SKIP() << "this file system holds no user attributes: " << std::strerror(errno);
  for (Call call : {Call::kGetAttribute, Call::kSetAttribute}) {
    FaultyFiles files;
    files.Fail(call, 1, EIO);
    ExpectNotSaved(std::strerror(EIO));
  }
}

TEST_F(ReplaceFileTest, ADirectoryThatMayBeWrittenButNotReadIsSavedIn) {
  const auto nobody = Nobody();
  if (::geteuid() == 0 && !nobody) GTEST_SKIP() << "root reads every directory, and there is no user nobody";
  ASSERT_EQ(::chmod(".", 0755), 0);
  ASSERT_EQ(::mkdir("d-wx", 0700), 0);
  WriteFile("d-wx/" + kName, kOld);
  if (nobody) {
    ASSERT_EQ(::chown("d-wx", nobody->uid, nobody->gid), 0);
    ASSERT_EQ(::chown(("d-wx/" + kName).c_str(), nobody->uid, nobody->gid), 0);
  }
  ASSERT_EQ(::chmod("d-wx", 0300), 0);
  const auto save = [] {
    if (DIR* listing = ::opendir("d-wx")) {  // the directory must really be unreadable
      ::closedir(listing);
      return false;
    }
    try {
      Replace(NewContents(), "d-wx/" + kName);
      return true;
    } catch (const FileError&) {
      return false;
    }
  };
  const bool saved = nobody ? RunAs(*nobody, save) : save();
  ASSERT_EQ(::chmod("d-wx", 0700), 0);
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadFile("d-wx/" + kName), NewContents());
  EXPECT_EQ(Entries("d-wx"), std::set<std::string>{kName});
}

// Another saver's lock: a second open of the file, locked until the
// holder lets go after the time given.
class LockHolder {
 public:
  explicit LockHolder(std::chrono::milliseconds hold) : fd_(::open(kName.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    thread_ = std::thread([this, hold] {
      std::this_thread::sleep_for(hold);
      ::close(fd_);
    });
  }
  ~LockHolder() { thread_.join(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  int fd_;
  std::thread thread_;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A saver holds the lock for the moment of its save: the save waits for
// one that lets go, and stops for one that keeps it past 5 s, but not
// sooner. Loose bounds: this is about what the save does, not how fast.
TEST_F(ReplaceFileTest, TheSaveWaitsForALockLetGoAndStopsForOneKeptPastFiveSeconds) {
  WriteFile(kName, kOld);
  auto start = std::chrono::steady_clock::now();
  {
    const LockHolder holder(std::chrono::milliseconds(300));
    Replace(NewContents());
  }
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_GE(SecondsSince(start), 0.25) << "the save did not wait for the lock";

  WriteFile(kName, kOld);
  start = std::chrono::steady_clock::now();
  const LockHolder holder(std::chrono::milliseconds(6000));
  ExpectNotSaved("another program keeps it locked");
  const double waited = SecondsSince(start);
  EXPECT_GE(waited, 4.5) << "the save gave up before its bound";
  EXPECT_LT(waited, 6.5) << "the save waited past its bound";
}

TEST_F(ReplaceFileTest, AFileKeptLockedByAnotherProgramStopsTheSaveInTime) {
  WriteFile(kName, kOld);
  const int other = ::open(kName.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  ExpectNotSaved("another program keeps it locked");
  ::close(other);
}

// A saver that may not give the file away keeps at least its group: here
// nobody, in a group besides its own, saves a file of root's in that group
// that the group may write. Its first fchown (owner and group) fails.
TEST_F(ReplaceFileTest, AnUnprivilegedSaverKeepsTheGroupWhenOnlyTheGroupCanBeKept) {
  const std::optional<OtherUser> nobody = Nobody();
  if (!nobody) GTEST_SKIP() << "not root: only root can save as another user in a group of its choosing";
  const gid_t shared = nobody->gid + 4321;  // any group but nobody's own; it need not be named
  ASSERT_EQ(::chown(".", nobody->uid, nobody->gid), 0);
  WriteFile(kName, kOld);
  ASSERT_EQ(::chown(kName.c_str(), 0, shared), 0);
  ASSERT_EQ(::chmod(kName.c_str(), 0664), 0);
  const bool saved = RunAs(*nobody, [] {
    try {
      Replace(NewContents());
      return true;
    } catch (const FileError&) {
      return false;
    }
  }, shared);
  ASSERT_TRUE(saved);
  struct stat status {};
  ASSERT_EQ(::stat(kName.c_str(), &status), 0);
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(status.st_uid, nobody->uid) << "nobody gave the file away";
  EXPECT_EQ(status.st_gid, shared) << "the group was not kept";
  EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// Another program takes the name between the look and the rename, or was
// there before: CreateNewFile leaves what it put there, follows no link, and
// leaves nothing of its own behind.
TEST_F(ReplaceFileTest, CreateFileNeverReplacesWhatTookTheNameNorWritesThroughALink) {
  struct Case {
    const char* what;
    std::function<void()> put;
  };
  const Case cases[] = {
      {"a file", [] { WriteFile(kName, kOld); }},
      {"a dangling link", [] { ::symlink("elsewhere.cnf", kName.c_str()); }},
      {"a link to a file", [] {
         WriteFile("elsewhere.cnf", kOld);
         ::symlink("elsewhere.cnf", kName.c_str());
       }},
  };
  for (const Case& c : cases) {
    for (const bool meanwhile : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (meanwhile ? ", put there during the save" : ", there before"));
      std::filesystem::remove(kName);
      std::filesystem::remove("elsewhere.cnf");
      FaultyFiles files;
      if (meanwhile) {
        files.Before(Call::kRenameNoReplace, 1, c.put);
      } else {
        c.put();
      }
      const std::set<std::string> before = Entries();
      EXPECT_FALSE(CreateNewFile(kName, NewContents()));
      if (meanwhile) {
        EXPECT_EQ(files.Count(Call::kRenameNoReplace), 1);
      } else {
        EXPECT_EQ(files.Count(Call::kCreate), 0) << "a temporary file was made for a name that was taken";
      }
      if (!meanwhile) {
        EXPECT_EQ(Entries(), before);
      }
      EXPECT_EQ(ReadFile(kName), std::filesystem::exists(kName) ? kOld : "(not a regular file)");
      EXPECT_FALSE(std::filesystem::exists("elsewhere.cnf") && ReadFile("elsewhere.cnf") != kOld)
          << "written through the link";
      for (const std::string& entry : Entries())
        EXPECT_TRUE(entry == kName || entry == "elsewhere.cnf") << entry << " left behind";
    }
  }
  std::filesystem::remove(kName);
  std::filesystem::remove("elsewhere.cnf");
  EXPECT_TRUE(CreateNewFile(kName, NewContents()));
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

void SetAge(const std::string& path, std::chrono::seconds age) {
  const timespec times[2] = {{std::time(nullptr) - age.count(), 0}, {std::time(nullptr) - age.count(), 0}};
  EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Killed saves leave their temporary files; the next save removes those,
// and only those: of its own pattern, an hour old, and locked by no one.
TEST_F(ReplaceFileTest, ASaveClearsTheTemporaryFilesOfKilledSavesAndNothingElse) {
  const std::string stale[] = {"ZT.CNF.0123456789abcdef.tmp", "ZT.CNF.fedcba9876543210.tmp"};
  const std::string kept[] = {
      "ZT.CNF.0123456789ABCDEF.tmp",    // upper-case digits: not the save's
      "ZT.CNF.0123456789abcde.tmp",     // 15 digits
      "ZT.CNF.0123456789abcdef0.tmp",   // 17
      "ZT.CNF.0123456789abcdeg.tmp",    // not hex
      "ZT.CNF.0123456789abcdef.tmp~",   // an editor's backup of one
      "ZT.CNF.0123456789abcdef.bak",
      "XZT.CNF.0123456789abcdef.tmp",
      "OTHER.CNF.0123456789abcdef.tmp",
      "zt.cnf.0123456789abcdef.tmp",
      "ZT.CNF.1111111111111111.tmp",    // a live save's, locked
      "ZT.CNF.2222222222222222.tmp",    // a save's that has just made it
      "ZT.CNF.3333333333333333.tmp",    // a directory of the pattern
      "ZT.CNF.4444444444444444.tmp",    // a link of the pattern
      "ZT.CNF.5555555555555555.tmp",    // a FIFO of the pattern
  };
  for (const bool oldFile : {true, false}) {
    SCOPED_TRACE(oldFile ? "replacing a file" : "creating one");
    for (const std::string& entry : Entries()) std::filesystem::remove_all(entry);
    if (oldFile) WriteFile(kName, kOld);
    for (const std::string& name : stale) WriteFile(name, "part of a killed save's contents");
    for (const std::string& name : kept) {
      if (name == kept[11]) {
        ASSERT_EQ(::mkdir(name.c_str(), 0755), 0);
      } else if (name == kept[13]) {
        ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
      } else if (name == kept[12]) {
        WriteFile("target", "a link's target");
        ASSERT_EQ(::symlink("target", name.c_str()), 0);
        SetAge("target", std::chrono::hours(1));
      } else {
        WriteFile(name, "not a killed save's");
      }
    }
    for (const std::string& name : stale) SetAge(name, std::chrono::hours(1));
    for (const std::string& name : kept)
      if (name != kept[10]) SetAge(name, std::chrono::hours(1));
    const int live = ::open(kept[9].c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    Replace(NewContents());
    ::close(live);
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert({kName, "target"});
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(ReadFile(kName), NewContents());
  }
}

// Another save clears temporaries while this one is writing its own, made
// to look an hour old: the lock that this save holds on it keeps it.
TEST_F(ReplaceFileTest, ALiveSavesTemporaryFileIsNeverTakenForAKilledOnes) {
  FaultyFiles files;
  files.Before(Call::kWrite, 1, [] {
    for (const std::string& entry : Entries()) SetAge(entry, std::chrono::hours(1));
    Replace(kOld);  // there is no file yet: nothing to wait for
  });
  Replace(NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

TEST_F(ReplaceFileTest, CreateFileClearsTheTemporaryFilesOfKilledSavesToo) {
  WriteFile("ZT.CNF.0123456789abcdef.tmp", "part of a killed save's contents");
  SetAge("ZT.CNF.0123456789abcdef.tmp", std::chrono::hours(1));
  EXPECT_TRUE(CreateNewFile(kName, NewContents()));
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

}  // namespace
}  // namespace zt::test
