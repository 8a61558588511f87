/*
 * Drives RunCommandLine with string streams for its output and a stub in place of the screens, and
 * checks which way an argument list goes: to the screens, to a settings action, or to a message
 * and a status. The stub leaves its call count and its working folder in two globals, which the
 * tests read after a run. Folders are compared by absolute paths taken before the first run, so
 * that the checks hold wherever a -C leaves the process.
 */
#include "commands/run_command.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/system.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

// Zeroed by Run, so it counts the calls of the latest command line alone.
int screensRun = 0;
std::filesystem::path screensFolder;

int FakeScreens() {
  ++screensRun;
  screensFolder = std::filesystem::current_path();
  // An arbitrary status, which the caller must hand back unchanged.
  return 7;
}

class RunCommandTest : public ScratchFolderTest {
 protected:
  int Run(std::vector<std::string_view> args) {
    out_.str("");
    err_.str("");
    screensRun = 0;
    return RunCommandLine(args, FakeScreens, io_);
  }
  std::ostringstream out_, err_;
  CommandStreams io_{out_, err_, TextEncoding::kUtf8};
};

TEST_F(RunCommandTest, WithoutAnActionTheScreensRunAndTheirStatusIsTheProgramsOwn) {
  const auto home = std::filesystem::current_path();
  EXPECT_EQ(Run({}), 7);
  EXPECT_EQ(screensRun, 1);
  EXPECT_EQ(screensFolder, home);
  EXPECT_EQ(out_.str() + err_.str(), "");
  std::filesystem::create_directories("a/till");
  // A second -C is taken from within the first: "a", then "till", ends in home/a/till.
  EXPECT_EQ(Run({"-C", "a", "-C", "till"}), 7);
  EXPECT_EQ(screensFolder, home / "a" / "till");
  EXPECT_EQ(Entries(home.string()), std::set<std::string>{"a"});
}

TEST_F(RunCommandTest, HelpVersionAndBadArgumentsNeverStartTheScreens) {
  EXPECT_EQ(Run({"-h"}), kDone);
  EXPECT_EQ(out_.str().substr(0, 15), "usage: ztsetup ");
  EXPECT_EQ(Run({"--version"}), kDone);
  EXPECT_EQ(out_.str(), std::string("ztsetup ") + ZT_VERSION + "\n");
  EXPECT_EQ(Run({"-x"}), kBadCommand);
  EXPECT_EQ(err_.str(), "ztsetup: unknown option \"-x\"; see 'ztsetup --help'\n");
  EXPECT_EQ(Run({"-C", "no-such-folder"}), kFailed);
  EXPECT_EQ(err_.str(), "ztsetup: cannot use the ZT.CNF of \"no-such-folder\": No such file or directory\n");
  EXPECT_EQ(screensRun, 0);
  EXPECT_EQ(Entries(), std::set<std::string>{});
}

// A summary that a 80x24 terminal shows whole, which sends the reader on
// to the manual page for the rest.
TEST_F(RunCommandTest, HelpFitsTheScreenAndEndsByNamingTheManualPage) {
  ASSERT_EQ(Run({"--help"}), kDone);
  const std::string help = out_.str();
  std::vector<std::string> lines;
  // Without the ASSERT a last line lacking its end would set start to npos + 1, which is 0, and
  // the loop would begin again for ever.
  for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
    end = help.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the last line has no end";
    lines.push_back(help.substr(start, end - start));
  }
  EXPECT_LE(lines.size(), 24u);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("man ztsetup"), std::string::npos) << lines.back();
}

TEST_F(RunCommandTest, ActionsWorkOnTheZtCnfOfTheFolderNamed) {
  const auto home = std::filesystem::current_path();
  const std::string till = (home / "till").string();
  std::filesystem::create_directory(till);
  EXPECT_EQ(Run({"-C", till, "--set", "PrintSet=E"}), kDone) << err_.str();
  EXPECT_EQ(Run({"-C", till, "--get", "FormLeftChar"}), kDone);
  // The left character of set E, which the run before saved through PrintSet.
  EXPECT_EQ(out_.str(), "<\n");
  EXPECT_EQ(Entries(home.string()), std::set<std::string>{"till"});
  // Beside the file only what the system's saves keep there by design.
  std::set<std::string> saved{"ZT.CNF"};
  for (const std::string& kept : NamesKeptBeside("ZT.CNF")) saved.insert(kept);
  EXPECT_EQ(Entries(till), saved);
}

}  // namespace
}  // namespace zt::test
