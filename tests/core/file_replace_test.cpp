/*
 * Runs ReplaceFile on ZT.CNF in a scratch folder and checks what it leaves on disk: contents,
 * mode, owner, links and stray temporary files. Most tests put a FaultyFiles in place, choose
 * which numbered call is to fail, save once and read the folder back. Counts and faults belong to
 * the object, so the loops that use one build a new one for each pass. Saves that must stop
 * usually go through ExpectNotSaved, which compares the folder before and after; saves that must
 * succeed are called directly, so an exception fails the test.
 */
#include "core/file_replace.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file_error.h"
#include "core/faulty_files.h"
#include "support/child_process.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

const std::string kName = "ZT.CNF";
const std::string kOld = "old line\r\n";

// Gives 381 bytes, nine lines of 12 and twenty-one of 13, enough to take several writes when
// writes are cut short.
std::string NewContents() {
  std::string bytes;
  for (int line = 1; line <= 30; ++line) bytes += "new line " + std::to_string(line) + "\r\n";
  return bytes;
}

// Follows links, so a linked name gives its target's mode. The mask drops the file type but keeps
// the set-id and sticky bits beside the permissions.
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
      ReplaceFile(kName, NewContents());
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
    Call call;           // with an old file
    Call callWithout;    // without one
    int nth;
  };
  // nth counts calls of that kind within one save. Sync 1 is on the new file and sync 2 on its
  // directory, after the new file has taken the name, so a failure there has to be undone to leave
  // the file unchanged.
  const Case cases[] = {
      {"opening the directory", Call::kOpenDirectory, Call::kOpenDirectory, 1},
      {"creating the temporary file", Call::kCreate, Call::kCreate, 1},
      {"giving it the old mode", Call::kFchmod, Call::kFchmod, 1},
      {"the first write", Call::kWrite, Call::kWrite, 1},
      {"a later write", Call::kWrite, Call::kWrite, 3},
      {"syncing the file", Call::kFsync, Call::kFsync, 1},
      {"closing the file", Call::kClose, Call::kClose, 1},
      {"the rename", Call::kExchange, Call::kRename, 1},
      {"syncing the directory", Call::kFsync, Call::kFsync, 2},
  };
  const int errors[] = {ENOSPC, EIO, EDQUOT, EROFS, EACCES};
  for (bool oldFile : {true, false}) {
    for (const Case& c : cases) {
      // Without an old file there is no mode to give.
      if (!oldFile && c.call == Call::kFchmod) continue;
      for (int error : errors) {
        // A pass with an old file leaves it in place, and the first pass without one must not find
        // it.
        std::filesystem::remove(kName);
        if (oldFile) WriteFile(kName, kOld);
        const Call call = oldFile ? c.call : c.callWithout;
        FaultyFiles files;
        // At 64 bytes a write the 381 bytes need six writes, so the third one in the table is
        // reached with data already in the temporary file.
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
    // Neither the temporary file nor the directory was opened, so the write check comes before
    // both.
    EXPECT_EQ(files.Count(Call::kCreate), 0);
    EXPECT_EQ(files.Count(Call::kOpenDirectory), 0);
  }
}

TEST_F(ReplaceFileTest, ReadOnlyModeStopsTheSaveOfAnUnprivilegedUser) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits stop nothing for root; the seam test covers it";
  WriteFile(kName, kOld);
  ASSERT_EQ(::chmod(kName.c_str(), 0444), 0);
  // A rename asks for write permission on the directory, not on the file, so only a check of the
  // file itself can refuse here.
  ExpectNotSaved(std::strerror(EACCES));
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
  // Only the look is faked. The rename really runs, and the kernel refuses to put a regular file
  // over a directory with EISDIR.
  ExpectNotSaved(std::strerror(EISDIR));
  EXPECT_EQ(files.Count(Call::kRename), 1);
  EXPECT_TRUE(std::filesystem::is_directory(kName));
}

TEST_F(ReplaceFileTest, TheOldModeOwnerAndGroupAreKept) {
  // The set-id bits too, which a change of owner clears.
  for (mode_t mode : {0600, 0640, 0604, 0755, 02750, 04700, 0400}) {
    WriteFile(kName, kOld);
    if (::geteuid() == 0) {
      // Only root may give a file away, so other users run the loop with their own ids and check
      // the mode alone. The numbers need no matching account.
      ASSERT_EQ(::chown(kName.c_str(), 1234, 5678), 0);
    }
    ASSERT_EQ(::chmod(kName.c_str(), mode), 0);  // after the owner, whose change clears the set-id bits
    if (mode == 0400 && ::geteuid() != 0) continue;  // read-only: refused, see above
    ReplaceFile(kName, NewContents());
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
  if (::geteuid() != 0) GTEST_SKIP() << "not root: TheOldModeOwnerAndGroupAreKept saves as this user";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  // The child saves as nobody, who must be able to create and rename names in this folder.
  ASSERT_EQ(::chown(".", nobody->pw_uid, nobody->pw_gid), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Groups go first, then the group ids, then the user ids: once the user id is no longer
    // root's, the process may not change the others. The group must be nobody's own, because chmod
    // drops the set-group-id bit for a user outside the file's group.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
        ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0)
      _exit(2);
    for (mode_t mode : {04700, 02750}) {
      struct stat status {};
      try {
        ::unlink(kName.c_str());
        WriteFile(kName, kOld);
        if (::chmod(kName.c_str(), mode) != 0) _exit(3);
        ReplaceFile(kName, NewContents());
      } catch (...) {
        // An exception must not reach the test framework inside the child, which would then run on
        // as a second copy of the tests. _exit also skips the cleanup that belongs to the parent.
        _exit(4);
      }
      if (::stat(kName.c_str(), &status) != 0 || (status.st_mode & 07777) != mode) _exit(1);
    }
    _exit(0);
  }
  const int status = WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a set-id bit was lost; 2 to 4: the child could not save";
}

// The mode of the temporary file as the save first hands it on, to take
// the old file's owner: no one else may open it before it has that
// owner's mode.
class ModeAtOwnerChange : public FaultyFiles {
 public:
  int Fchown(int fd, uid_t owner, gid_t group) override {
    struct stat status {};
    // Read before the change is passed on, and only for the first one. The plain fstat does not
    // count as a call on the seam.
    if (modes.empty() && ::fstat(fd, &status) == 0) modes.push_back(status.st_mode & 07777);
    return FaultyFiles::Fchown(fd, owner, group);
  }
  std::vector<mode_t> modes;
};

TEST_F(ReplaceFileTest, TemporaryFileIsPrivateUntilItHasTheOldMode) {
  // With nothing masked, the recorded mode is the one the save asked for; a usual umask of 022
  // would hide write bits for group and others.
  const mode_t old = ::umask(0);
  WriteFile(kName, kOld);
  ASSERT_EQ(::chmod(kName.c_str(), 0666), 0);
  ModeAtOwnerChange files;
  ReplaceFile(kName, NewContents());
  ::umask(old);
  EXPECT_EQ(files.modes, std::vector<mode_t>{0600});
  EXPECT_EQ(ModeOf(kName), 0666u);
}

TEST_F(ReplaceFileTest, NewFileTakesTheUmasksMode) {
  const mode_t old = ::umask(027);
  ReplaceFile(kName, NewContents());
  ::umask(old);
  // 0666 with the bits of 027 taken away is 0640.
  EXPECT_EQ(ModeOf(kName), 0640u);
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

TEST_F(ReplaceFileTest, OwnerThatCannotBeKeptDoesNotStopTheSave) {
  WriteFile(kName, kOld);
  ASSERT_EQ(::chmod(kName.c_str(), 0640), 0);
  FaultyFiles files;
  // EPERM is what an ordinary user gets for giving a file away. Two refusals cover a second
  // attempt after the first; contents and mode must come through all the same.
  files.Fail(Call::kFchown, 1, EPERM).Fail(Call::kFchown, 2, EPERM);
  ReplaceFile(kName, NewContents());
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
  ReplaceFile(kName, NewContents());
  EXPECT_EQ(ReadFile("sub/real.cnf"), NewContents());
  // 0604 is unlike the usual mode of a new file, so it shows that the mode came from the old
  // target.
  EXPECT_EQ(ModeOf("sub/real.cnf"), 0604u);
  EXPECT_EQ(std::filesystem::read_symlink(kName), "other/hop");
  EXPECT_EQ(std::filesystem::read_symlink("other/hop"), "../sub/real.cnf");
  EXPECT_EQ(Entries("sub"), std::set<std::string>{"real.cnf"});
  EXPECT_EQ(Entries("other"), std::set<std::string>{"hop"});
}

TEST_F(ReplaceFileTest, DanglingLinkGetsItsTargetCreated) {
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  ASSERT_EQ(::symlink("sub/new.cnf", kName.c_str()), 0);
  ReplaceFile(kName, NewContents());
  EXPECT_EQ(ReadFile("sub/new.cnf"), NewContents());
  // Renaming onto the link's own name would have turned it into a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(kName));
}

TEST_F(ReplaceFileTest, LinkLoopStops) {
  ASSERT_EQ(::symlink("ZT.CNF", kName.c_str()), 0);
  ExpectNotSaved(std::strerror(ELOOP));
}

TEST_F(ReplaceFileTest, ShortAndInterruptedWritesStillWriteEverything) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  // Failed calls count too: call 2 is interrupted and call 3 has to write the same bytes again. At
  // 7 bytes a time the 381 bytes take 55 writes, or 57 with the two interrupted ones, against the
  // 54 the last check must exceed.
  files.LimitWrites(7).Fail(Call::kWrite, 2, EINTR).Fail(Call::kWrite, 5, EINTR);
  ReplaceFile(kName, NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_GT(files.Count(Call::kWrite), static_cast<int>(NewContents().size() / 7));
}

TEST_F(ReplaceFileTest, InterruptedSyncsAreTriedAgain) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  // Syncs 1 and 2 are the file's, interrupted and tried again; 3 and 4 are the directory's. A
  // count of four means that neither was given up or repeated needlessly.
  files.Fail(Call::kFsync, 1, EINTR).Fail(Call::kFsync, 3, EINTR);
  ReplaceFile(kName, NewContents());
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
    ReplaceFile(kName, NewContents());
    EXPECT_EQ(ReadFile(kName), NewContents()) << std::strerror(error);
    EXPECT_EQ(files.Count(Call::kRename), 1) << std::strerror(error);
    EXPECT_EQ(Entries(), std::set<std::string>{kName}) << std::strerror(error);
  }
}

TEST_F(ReplaceFileTest, FailedDirectorySyncAfterAPlainRenameSaysTheFileWasSaved) {
  WriteFile(kName, kOld);
  FaultyFiles files;
  // Sync 2 is the directory's, made after the rename that the refused exchange led to.
  files.Fail(Call::kExchange, 1, EINVAL).Fail(Call::kFsync, 2, EIO);
  try {
    ReplaceFile(kName, NewContents());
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
  // EINVAL from fsync means the directory does not support syncing, unlike the EIO above, which
  // reports that a sync was tried and failed.
  files.Fail(Call::kFsync, 2, EINVAL);
  ReplaceFile(kName, NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(Entries(), std::set<std::string>{kName});
}

TEST_F(ReplaceFileTest, TemporaryFileIsCreatedExclusivelyBesideTheTarget) {
  WriteFile(kName, kOld);
  // The first name the save tries, made of its process id and a number from 0: for process 4321,
  // ZT.CNF.4321-0.tmp. With it taken, an exclusive create is refused and the save goes on to
  // number 1.
  const std::string taken = kName + "." + std::to_string(::getpid()) + "-0.tmp";
  WriteFile(taken, "someone else's");
  FaultyFiles files;
  ReplaceFile(kName, NewContents());
  EXPECT_EQ(ReadFile(kName), NewContents());
  EXPECT_EQ(ReadFile(taken), "someone else's");
  EXPECT_EQ(Entries(), (std::set<std::string>{kName, taken}));
  // Nothing else is opened: the directory (for its sync) and the new file,
  // after the taken name was refused.
  EXPECT_EQ(files.Opened(), (std::vector<std::string>{".", taken, kName + "." + std::to_string(::getpid()) + "-1.tmp"}));
}

}  // namespace
}  // namespace zt::test
