// Symbolic links named ZT.CNF in a sticky world-writable directory (such as
// /tmp), made by another user for root to follow. Only a link of the user
// who runs the program, or of the directory's owner, may be followed there;
// the kernel's own guard may be off, so the program keeps the rule itself.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/config_file.h"
#include "core/file_error.h"
#include "core/other_user.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

const std::string kSecret = "root's own words\n";
const std::string kMine = ConfigBytes(DefaultSettings());

// In the scratch folder: "shared" (mode 1777), a root-only file "secret"
// and root's own settings file "mine.cnf". The tests work in "shared".
class PlantedLinks : public ScratchFolderTest {
 protected:
  void SetUp() override {
    const auto nobody = Nobody();
    if (!nobody) GTEST_SKIP() << "needs root and a user nobody to plant links as another user";
    nobody_ = *nobody;
    ASSERT_EQ(::chmod(".", 0755), 0);
    ASSERT_EQ(::mkdir("shared", 0777), 0);
    ASSERT_EQ(::chmod("shared", 01777), 0);
    WriteFile("secret", kSecret);
    ASSERT_EQ(::chmod("secret", 0600), 0);
    WriteFile("mine.cnf", kMine);
    std::filesystem::current_path("shared");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::current_path("..", ignored);
  }

  // Makes ZT.CNF a link to target, as nobody or as root.
  void Plant(const std::string& target, bool byNobody) {
    std::filesystem::remove(kConfigFileName);
    if (byNobody) {
      ASSERT_TRUE(RunAs(nobody_, [&] { return ::symlink(target.c_str(), kConfigFileName) == 0; }));
    } else {
      ASSERT_EQ(::symlink(target.c_str(), kConfigFileName), 0);
    }
  }

  static std::string Failure(void (*run)()) {
    try {
      run();
    } catch (const FileError& error) {
      return error.what();
    }
    return "";
  }

  OtherUser nobody_{};
};

TEST_F(PlantedLinks, OnlyTheCallersOrTheDirectoryOwnersLinksAreFollowed) {
  struct Case {
    const char* name;
    std::string target;
    bool byNobody;
    bool directoryOfNobody;
    bool followed;
  };
  const Case cases[] = {
      {"another user's link to a root-only file", "../secret", true, false, false},
      {"another user's link to root's settings", "../mine.cnf", true, false, false},
      {"another user's dangling link", "../new.cnf", true, false, false},
      {"the caller's own link", "../mine.cnf", false, false, true},
      {"a link of the directory's owner", "../mine.cnf", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::chown(".", c.directoryOfNobody ? nobody_.uid : 0, 0), 0);
    WriteFile("../mine.cnf", kMine);
    Plant(c.target, c.byNobody);
    const std::string load = Failure([] {
      ConfigTable table;
      LoadConfigTable(table);
    });
    const std::string save = Failure([] {
      ConfigTable table;
      table[1] = "Saved";
      SaveConfigTable(table);
    });
    if (c.followed) {
      EXPECT_EQ(load, "");
      EXPECT_EQ(save, "");
      EXPECT_EQ(ReadFile("../mine.cnf").substr(0, 7), "Saved\r\n");
      ConfigTable reloaded;
      EXPECT_EQ(LoadConfigTable(reloaded), LoadedFrom::kFile) << "the link was taken for no file";
      EXPECT_EQ(reloaded[1], "Saved");
    } else {
      EXPECT_EQ(load, "ZT.CNF could not be read: Permission denied");
      EXPECT_EQ(save, "ZT.CNF was not saved (the file is unchanged): Permission denied");
      EXPECT_EQ(ReadFile("../mine.cnf"), kMine);
    }
    EXPECT_EQ(ReadFile("../secret"), kSecret);
    EXPECT_FALSE(std::filesystem::exists("../new.cnf"));
    EXPECT_EQ(std::filesystem::read_symlink(kConfigFileName), c.target) << "the link itself was changed";
    EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
  }
}

TEST_F(PlantedLinks, ALinkPlantedBetweenTheLoadAndTheSaveStopsTheSave) {
  ConfigTable table;
  LoadConfigTable(table);  // no file yet: the defaults
  table[1] = "Saved";
  Plant("../secret", true);
  try {
    SaveConfigTable(table);
    ADD_FAILURE() << "the save did not stop";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "ZT.CNF was not saved (the file is unchanged): Permission denied");
  }
  EXPECT_EQ(ReadFile("../secret"), kSecret);
  EXPECT_EQ(std::filesystem::read_symlink(kConfigFileName), "../secret");
}

}  // namespace
}  // namespace zt::test
