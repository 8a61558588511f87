/*
 * Checks how ReadConfigLines cuts ZT.CNF into lines, keeping blanks and the kind of line end, how
 * it reports lines beyond the number asked for, and how it tells a missing file, which gives an
 * empty result, from a failed read, which throws FileError.
 */
#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/config_file.h"
#include "core/faulty_files.h"
#include "core/file_error.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

class ReadConfigLinesTest : public ScratchFolderTest {};

TEST_F(ReadConfigLinesTest, LinesAsTheyStandWithTheirEnds) {
  // The length is given because the text holds a zero byte, where a plain literal would be cut
  // short.
  WriteConfigFile(std::string("  a  \r\nb\nc\rd\r\n\r\ne\0f", 19));
  const auto file = ReadConfigLines(30);
  ASSERT_TRUE(file);
  const struct {
    std::string bytes;
    LineEnd end;
  } expected[] = {{"  a  ", LineEnd::kCrLf}, {"b", LineEnd::kLf},    {"c", LineEnd::kCr},
                  {"d", LineEnd::kCrLf},     {"", LineEnd::kCrLf},  {std::string("e\0f", 3), LineEnd::kNone}};
  ASSERT_EQ(file->lines.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(file->lines[i].bytes, expected[i].bytes) << i;
    EXPECT_EQ(file->lines[i].end, expected[i].end) << i;
  }
  EXPECT_FALSE(file->more);
}

TEST_F(ReadConfigLinesTest, StopsAfterTheLinesAskedForAndSaysWhetherMoreFollow) {
  WriteConfigFile("1\r\n2\r\n3\r\n");
  // Exactly three lines: the last CR LF does not begin a fourth.
  EXPECT_FALSE(ReadConfigLines(3)->more);
  const auto two = ReadConfigLines(2);
  EXPECT_EQ(two->lines.size(), 2u);
  EXPECT_TRUE(two->more);
}

TEST_F(ReadConfigLinesTest, MissingIsNoFileAndOtherFailuresStop) {
  EXPECT_FALSE(ReadConfigLines(30));
  // A directory exists under the name, so it must not pass for a missing file.
  std::filesystem::create_directory("ZT.CNF");
  try {
    ReadConfigLines(30);
    ADD_FAILURE() << "a directory was read";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "ZT.CNF could not be read: Is a directory");
  }
  std::filesystem::remove("ZT.CNF");
  WriteConfigFile("x\r\n");
  FaultyFiles files;
  files.Fail(Call::kRead, 1, EIO);
  EXPECT_THROW(ReadConfigLines(30), FileError);
  EXPECT_EQ(Entries(), std::set<std::string>{"ZT.CNF"});
}

}  // namespace
}  // namespace zt::test
