// Root runs an action in a sticky world-writable folder (as /tmp) where
// another user made ZT.CNF a link to a file only root may read. Every
// action reads ZT.CNF by the load's rule, which follows no such link
// whether or not the kernel guards these folders: none may print, check or
// keep a line of that file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "commands/settings_commands.h"
#include "core/config_file.h"
#include "core/other_user.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

class PlantedLinkCommands : public ScratchFolderTest {
 protected:
  void SetUp() override {
    const auto nobody = Nobody();
    if (!nobody) GTEST_SKIP() << "needs root and a user nobody to plant a link as another user";
    ASSERT_EQ(::chmod(".", 0755), 0);
    ASSERT_EQ(::mkdir("shared", 0777), 0);
    ASSERT_EQ(::chmod("shared", 01777), 0);
    Settings secret = DefaultSettings();
    secret[0] = "ROOT SECRET";
    secretBytes_ = ConfigBytes(secret);
    WriteFile("secret", secretBytes_);
    ASSERT_EQ(::chmod("secret", 0600), 0);
    std::filesystem::current_path("shared");
    ASSERT_TRUE(RunAs(*nobody, [] { return ::symlink("../secret", kConfigFileName) == 0; }));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::current_path("..", ignored);
  }

  std::string secretBytes_;
  std::ostringstream out_, err_;
  CommandStreams io_{out_, err_, TextEncoding::kUtf8};
};

TEST_F(PlantedLinkCommands, NoActionFollowsAnotherUsersLink) {
  const Assignment assignment{"InvoiceCopies", "3"};
  const std::string jsonError = "{\"error\":\"ZT.CNF could not be read: Permission denied\"}\n";
  const struct {
    const char* what;
    std::function<int()> run;
    std::string out;  // a JSON reader is told why, not handed the file
  } cases[] = {
      {"--check", [this] { return CheckSettings(false, io_); }, ""},
      {"--check --json", [this] { return CheckSettings(true, io_); }, jsonError},
      {"--show", [this] { return ShowSettings(false, io_); }, ""},
      {"--show --json", [this] { return ShowSettings(true, io_); }, jsonError},
      {"--get", [this] { return GetSettings(std::vector<std::string>{"SalesCategoryName1"}, io_); }, ""},
      {"--set", [&] { return SetSettings({&assignment, 1}, io_); }, ""},
  };
  for (const auto& c : cases) {
    out_.str("");
    err_.str("");
    EXPECT_EQ(c.run(), kFailed) << c.what;
    EXPECT_EQ(out_.str(), c.out) << c.what;
    EXPECT_EQ(err_.str(), "ztsetup: ZT.CNF could not be read: Permission denied\n") << c.what;
    EXPECT_EQ(ReadFile("../secret"), secretBytes_) << c.what;
    EXPECT_EQ(std::filesystem::read_symlink(kConfigFileName), "../secret") << c.what;
    EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName}) << c.what;
  }
}

}  // namespace
}  // namespace zt::test
