#include "core/config_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/choice.h"
#include "core/file_error.h"
#include "core/faulty_files.h"
#include "support/scratch_folder.h"

namespace zt::test {
namespace {

// The message, and whether it holds part.
::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" lacks \"" << part << "\"";
}

// Lines "line 1", "line 2" ..., each ended by the next of ends in turn.
std::string NumberedLines(int count, const std::vector<std::string>& ends = {"\r\n"}) {
  std::string bytes;
  for (int line = 1; line <= count; ++line)
    bytes += "line " + std::to_string(line) + ends[static_cast<std::size_t>(line - 1) % ends.size()];
  return bytes;
}

// A table whose every slot says which it is, to tell a load from no load.
ConfigTable Marked() {
  ConfigTable table;
  // No default and no "line n" text looks like this, so a slot that the load skipped stands out.
  for (int slot = 1; slot <= kSlots; ++slot) table[slot] = "before " + std::to_string(slot);
  return table;
}

// The load's rule said another way: every CR LF, then every lone CR, is one
// line end like LF; the 30 lines before the 31st end are the slots, the
// last of them needing no end of its own; blanks at both ends go.
std::vector<std::string> ExpectedSlots(std::string bytes) {
  // The search only moves forward. In "a" CR CR LF the pair becomes LF; a search begun again from
  // the start would join that LF with the CR before it and lose a line.
  for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; ++at) bytes.replace(at, 2, "\n");
  for (char& byte : bytes)
    if (byte == '\r') byte = '\n';
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line end as the last byte puts start at the size and stops the loop, so no empty line
  // follows it. Two ends in a row do give an empty line.
  while (start < bytes.size() && lines.size() < kSlots) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    // Only the blank is trimmed: tabs, zero bytes and 0x1A stay, and a line of blanks becomes an
    // empty slot.
    std::string line = bytes.substr(start, end - start);
    while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// table_ carries over from one load to the next within a test, which is why the loops that load
// directly mark it again each time.
class ConfigLoad : public ScratchFolderTest {
 protected:
  // Loads into a marked table; on a stop, checks that the file and the
  // table are as they were and returns the message.
  std::string LoadFails() {
    // Taken before the load, and compared only when it throws FileError; any other exception
    // leaves this method and fails the test.
    const std::set<std::string> before = Entries();
    const std::string bytes = ReadFile(kConfigFileName);
    table_ = Marked();
    try {
      LoadConfigTable(table_);
    } catch (const FileError& error) {
      EXPECT_EQ(table_, Marked());
      EXPECT_EQ(Entries(), before);
      EXPECT_EQ(ReadFile(kConfigFileName), bytes);
      EXPECT_TRUE(Contains(error.what(), "ZT.CNF"));
      return error.what();
    }
    ADD_FAILURE() << "the load did not stop";
    return "";
  }

  ConfigTable table_;
};

// KeyCode is the pages' own: the main loop sets it from what the load
// returns, and the loader leaves it as it was.
TEST_F(ConfigLoad, MissingFileGivesTheDefaultsAndCreatesNothing) {
  table_ = Marked();
  KeyCode = 5;
  EXPECT_EQ(LoadConfigTable(table_), LoadedFrom::kDefaults);
  EXPECT_EQ(table_, DefaultTable());
  EXPECT_EQ(KeyCode, 5);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(ConfigLoad, ExistingFileIsReportedAsRead) {
  WriteFile(kConfigFileName, NumberedLines(30));
  KeyCode = 5;
  EXPECT_EQ(LoadConfigTable(table_), LoadedFrom::kFile);
  EXPECT_EQ(KeyCode, 5);
  for (int slot = 1; slot <= kSlots; ++slot) EXPECT_EQ(table_[slot], "line " + std::to_string(slot));
}

TEST_F(ConfigLoad, LoadConfigFileGivesTheLinesItLoadedOrNoneForTheDefaults) {
  table_ = Marked();
  EXPECT_FALSE(LoadConfigFile(table_));
  EXPECT_EQ(table_, DefaultTable());
  WriteFile(kConfigFileName, "  padded  \r\n" + NumberedLines(30));
  const auto file = LoadConfigFile(table_);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->lines.size(), std::size_t{kSlots});
  EXPECT_EQ(file->lines[0].bytes, "  padded  ");
  EXPECT_EQ(table_[1], "padded");
  EXPECT_EQ(file->lines[29].bytes, "line 29");
  EXPECT_TRUE(file->more);
}

TEST_F(ConfigLoad, OuterBlanksGoAndEverythingElseStays) {
  struct Case {
    std::string line, slot;
  };
  // Strings that hold a zero byte are built with their length, as a plain literal would end there:
  // " a\0b\x1A " is 6 bytes and trims to 4.
  const Case cases[] = {
      {"  Sale Cat #1  ", "Sale Cat #1"},   {"TRUE       ", "TRUE"},
      {"   9999", "9999"},                   {"inner  blanks stay", "inner  blanks stay"},
      {"\ttabs\t", "\ttabs\t"},             {" \t x \t ", "\t x \t"},
      {"      ", ""},                        {"", ""},
      {std::string("\xC4\xB1\xDB\xF0", 4), std::string("\xC4\xB1\xDB\xF0", 4)},
      {std::string(" a\0b\x1A ", 6), std::string("a\0b\x1A", 4)},
      {"\x1A", "\x1A"},                      {std::string(1, '\0'), std::string(1, '\0')},
  };
  std::string bytes;
  for (const Case& c : cases) bytes += c.line + "\r\n";
  // 18 numbered lines fill the 12 cases up to 30, since a shorter file would stop the load.
  bytes += NumberedLines(kSlots - static_cast<int>(std::size(cases)));
  WriteFile(kConfigFileName, bytes);
  LoadConfigTable(table_);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(table_[static_cast<int>(i) + 1], cases[i].slot) << "line " << i + 1;
}

TEST_F(ConfigLoad, LineEndsOfEveryKindLoadAlike) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string crlf = NumberedLines(30);
  const Case cases[] = {
      {"CR LF", crlf},
      {"LF alone", NumberedLines(30, {"\n"})},
      {"CR alone", NumberedLines(30, {"\r"})},
      {"30th line without its end", crlf.substr(0, crlf.size() - 2)},
      {"30th line ended by CR alone", crlf.substr(0, crlf.size() - 1)},
      {"mixed", NumberedLines(30, {"\n", "\r\n", "\r"})},
      {"more than 30 lines", crlf + "line 31\r\nline 32\r\n"},
  };
  for (const Case& c : cases) {
    WriteFile(kConfigFileName, c.bytes);
    table_ = Marked();
    LoadConfigTable(table_);
    for (int slot = 1; slot <= kSlots; ++slot)
      EXPECT_EQ(table_[slot], ExpectedSlots(c.bytes)[slot - 1]) << c.name << ", slot " << slot;
    // A literal value as well, so that a mistake in ExpectedSlots cannot hide the same one in the
    // load.
    EXPECT_EQ(table_[30], "line 30") << c.name;
  }
}

TEST_F(ConfigLoad, LoneCrBeforeLfOfTheNextLineEndsTwoLines) {
  // "a" CR, then an empty line ended by LF: CR LF is one end only when adjacent.
  WriteFile(kConfigFileName, "a\r\r\n" + NumberedLines(28));
  LoadConfigTable(table_);
  // "a", the empty line and 28 numbered lines make exactly 30, so one line end too many would
  // shift slot 30.
  EXPECT_EQ(table_[1], "a");
  EXPECT_EQ(table_[2], "");
  EXPECT_EQ(table_[3], "line 1");
  EXPECT_EQ(table_[30], "line 28");
}

TEST_F(ConfigLoad, FileShorterThanThirtyLinesStops) {
  // 29 lines is the longest file still refused, and the message must give the number of lines
  // found.
  for (int lines : {0, 1, 29}) {
    WriteFile(kConfigFileName, NumberedLines(lines));
    EXPECT_TRUE(Contains(LoadFails(), "ends after " + std::to_string(lines) + " of its 30 lines"));
  }
  WriteFile(kConfigFileName, "");
  EXPECT_TRUE(Contains(LoadFails(), "ends after 0 of its 30 lines"));
}

TEST_F(ConfigLoad, HugeLinesAndFilesNeitherHangNorGrowWithoutBound) {
  // The limit itself is allowed, and the line end does not count towards it.
  const std::string huge(kMaxLineBytes, 'x');
  WriteFile(kConfigFileName, huge + "\r\n" + NumberedLines(29));
  LoadConfigTable(table_);
  EXPECT_EQ(table_[1].size(), kMaxLineBytes);
  EXPECT_EQ(table_[30], "line 29");

  WriteFile(kConfigFileName, NumberedLines(4) + huge + "y\r\n" + NumberedLines(25));
  EXPECT_TRUE(Contains(LoadFails(), "line 5 is longer than 1048576 bytes"));

  WriteFile(kConfigFileName, NumberedLines(100000));
  LoadConfigTable(table_);
  EXPECT_EQ(table_[30], "line 30");
}

TEST_F(ConfigLoad, OddFilesStopWithTheReasonAndChangeNothing) {
  ASSERT_EQ(::mkdir("directory", 0755), 0);
  struct Case {
    const char* name;
    void (*make)();
    const char* reason;
  };
  const Case cases[] = {
      {"a directory", [] { ASSERT_EQ(::mkdir(kConfigFileName, 0755), 0); }, "Is a directory"},
      {"a symbolic link to a directory", [] { ASSERT_EQ(::symlink("directory", kConfigFileName), 0); },
       "Is a directory"},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo(kConfigFileName, 0644), 0); }, "it is a FIFO, not a regular file"},
      {"a symbolic link to a device", [] { ASSERT_EQ(::symlink("/dev/null", kConfigFileName), 0); },
       "it is a device, not a regular file"},
  };
  for (const Case& c : cases) {
    c.make();
    // The FIFO has no writer, so a load that opened it in blocking mode would hang here instead of
    // stopping.
    EXPECT_TRUE(Contains(LoadFails(), std::string("ZT.CNF could not be read: ") + c.reason)) << c.name;
    // This removes a link and not its target, and frees the name: the next mkdir, symlink or
    // mkfifo would fail on one in use.
    std::filesystem::remove(kConfigFileName);
  }
}

TEST_F(ConfigLoad, DanglingSymbolicLinkCountsAsMissing) {
  ASSERT_EQ(::symlink("nowhere.cnf", kConfigFileName), 0);
  LoadConfigTable(table_);
  EXPECT_EQ(table_, DefaultTable());
  // The link stays the only entry, so the load has neither removed it nor created its target.
  EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
}

TEST_F(ConfigLoad, RandomBytesLoadByTheRulesOrStop) {
  // Bytes drawn mostly from line ends and blanks, so that files of every
  // line count turn up; the rest are any byte at all.
  const char kLikely[] = {'\r', '\n', ' ', 'a', '\0', '\x1A', '\xDB'};
  // The fixed seed lets a failing round be repeated with the same standard library; another
  // library's distribution may draw other lengths.
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    std::string bytes(std::uniform_int_distribution<int>(0, 400)(random), '\0');
    // Three bytes in four come from the 7 likely ones, of which two are line ends. So 400 bytes
    // hold about 86 of them, while a file under 30 bytes can never reach 30 lines.
    for (char& byte : bytes)
      byte = random() % 4 ? kLikely[random() % sizeof kLikely] : static_cast<char>(random());
    WriteFile(kConfigFileName, bytes);
    const std::vector<std::string> expected = ExpectedSlots(bytes);
    // Too few lines is the only reason to stop here, as 400 bytes cannot exceed the line limit.
    if (expected.size() < kSlots) {
      EXPECT_TRUE(Contains(LoadFails(), "ends after")) << "round " << round;
      continue;
    }
    table_ = Marked();
    LoadConfigTable(table_);
    for (int slot = 1; slot <= kSlots; ++slot) ASSERT_EQ(table_[slot], expected[slot - 1]) << "round " << round;
    EXPECT_EQ(ReadFile(kConfigFileName), bytes);
  }
}

// These errors do not prove that the file is missing. Taking one for a missing file would silently
// put the defaults in place of the user's settings.
TEST_F(ConfigLoad, AnyFailureToReachAnExistingFileStops) {
  WriteFile(kConfigFileName, NumberedLines(30));
  struct Case {
    Call call;
    int error;
  };
  // Only ENOENT and ENOTDIR say that there is no file; see the next test.
  const Case cases[] = {
      {Call::kOpenRead, EACCES}, {Call::kOpenRead, EIO},    {Call::kOpenRead, EMFILE},
      {Call::kOpenRead, ENFILE}, {Call::kOpenRead, ENOMEM}, {Call::kOpenRead, EINTR},
      {Call::kOpenRead, ESTALE}, {Call::kOpenRead, ELOOP},  {Call::kOpenRead, EPERM},
      {Call::kLstat, EACCES},    {Call::kLstat, EIO},       {Call::kLstat, ENOMEM},
      {Call::kFstat, EIO},       {Call::kRead, EIO},        {Call::kRead, EISDIR},
  };
  for (const Case& c : cases) {
    FaultyFiles files;
    files.Fail(c.call, 1, c.error);
    // The whole message is compared, so it must end in the system's text for that error. EINTR on
    // an open stops the load, whereas on a read it is retried.
    EXPECT_EQ(LoadFails(), std::string("ZT.CNF could not be read: ") + std::strerror(c.error));
  }
}

TEST_F(ConfigLoad, OnlyANameThatLeadsToNoFileMeansMissing) {
  WriteFile(kConfigFileName, NumberedLines(30));
  for (Call call : {Call::kOpenRead, Call::kLstat}) {
    for (int error : {ENOENT, ENOTDIR}) {
      FaultyFiles files;
      files.Fail(call, 1, error);
      table_ = Marked();
      EXPECT_EQ(LoadConfigTable(table_), LoadedFrom::kDefaults) << std::strerror(error);
      EXPECT_EQ(table_, DefaultTable()) << std::strerror(error);
    }
  }
  // A link whose way leads through a file is as missing as a dangling one.
  std::filesystem::remove(kConfigFileName);
  WriteFile("plain", "");
  ASSERT_EQ(::symlink("plain/ZT.CNF", kConfigFileName), 0);
  EXPECT_EQ(LoadConfigTable(table_), LoadedFrom::kDefaults);
  EXPECT_EQ(table_, DefaultTable());
}

TEST_F(ConfigLoad, ReadInterruptedBySignalIsRetried) {
  WriteFile(kConfigFileName, NumberedLines(30));
  FaultyFiles files;
  // Taken for a failure, this would make the load throw; taken for the end of the file, it would
  // leave too few lines.
  files.Fail(Call::kRead, 1, EINTR);
  LoadConfigTable(table_);
  EXPECT_EQ(table_[30], "line 30");
}

TEST_F(ConfigLoad, OpensNothingButTheFile) {
  WriteFile(kConfigFileName, NumberedLines(30));
  FaultyFiles files;
  LoadConfigTable(table_);
  // A lock file, a temporary file or another folder searched would lengthen this list.
  EXPECT_EQ(files.Opened(), std::vector<std::string>{kConfigFileName});
}

class ConfigSave : public ScratchFolderTest {};

TEST_F(ConfigSave, WritesTheThirtySlotsAsTheyStandEachWithCrLf) {
  ConfigTable table = DefaultTable();
  table[1] = "Sale Cat #1";
  table[2] = "Food       ";  // padded by its screen: the blanks are written
  table[3] = "  both  ";
  table[4] = "";
  table[16] = "\xC4";
  table[17] = "\xB1";
  table[18] = "\xDB";
  table[20] = "PAID \xF0 CASH            ";
  SaveConfigTable(table);
  std::string expected;
  for (int slot = 1; slot <= kSlots; ++slot) expected += table[slot] + "\r\n";
  EXPECT_EQ(ReadFile(kConfigFileName), expected);
  // Any temporary file that the save used must be gone when it returns.
  EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});

  // The load trims what the save wrote untrimmed, so slots 2, 3 and 20 lose their outer blanks in
  // the table before the two are compared.
  ConfigTable loaded;
  LoadConfigTable(loaded);
  table[2] = "Food";
  table[3] = "both";
  table[20] = "PAID \xF0 CASH";
  EXPECT_EQ(loaded, table);
}

TEST_F(ConfigSave, LoadAndSaveKeepHighBytesAndDropLinesPastThe30th) {
  std::string bytes;
  for (const char* line : {"\xC4\xC4\xC4", "\xB1", "\xDB x \xDB", "\xF0"}) bytes += std::string(line) + "\r\n";
  // The 4 lines above and these 26 are the 30 that survive; the two added on writing do not.
  bytes += NumberedLines(26);
  WriteFile(kConfigFileName, bytes + "line 31\r\nline 32\r\n");
  ConfigTable table;
  LoadConfigTable(table);
  SaveConfigTable(table);
  EXPECT_EQ(ReadFile(kConfigFileName), bytes);
}

TEST_F(ConfigSave, FirstSaveWithoutAFileWritesTheDefaults) {
  ConfigTable table;
  LoadConfigTable(table);
  SaveConfigTable(table);
  // The defaults are spelled out rather than taken from DefaultTable, so a change to one of them
  // fails here. The later tests start from them: slot 12 is "0", 14 TRUE, 15 FALSE and 20 "PAID -
  // CASH".
  EXPECT_EQ(ReadFile(kConfigFileName),
            "Sale Cat #1\r\nSale Cat #2\r\nSale Cat #3\r\nSale Cat #4\r\nSale Cat #5\r\nSale Cat #6\r\n"
            "Sale Cat #7\r\nSale Cat #8\r\nSale Cat #9\r\nSale Cat 10\r\nLABOR CHRGS\r\n0\r\n9999\r\n"
            "TRUE\r\nFALSE\r\n-\r\n|\r\n|\r\n1\r\nPAID - CASH\r\nPAID - CHECK\r\nPAID - CREDIT CARD\r\n"
            "PREPAID ORDER\r\nCOLLECT ON DELIVERY\r\nNET CASH - 10 DAYS\r\nNET CASH - 15 DAYS\r\n"
            "NET CASH - 30 DAYS\r\nDUE ON RECEIPT\r\nSPECIAL PRE-ARRANGEMENT\r\n.05\r\n");
}

// A save after another program wrote ZT.CNF since this run's load: each
// writes the lines it changed onto the other's.
class ConfigSaveAfterAnotherWriter : public ScratchFolderTest {
 protected:
  // slot counts from 1 as in ConfigTable, while Settings counts from 0; hence the slot - 1 below.
  struct Change {
    int slot;
    std::string value;
  };
  // Loads the defaults' file, makes this run's changes, lets "another
  // program" write its own (or remove the file), then saves.
  void Save(const std::vector<Change>& ours, const std::optional<std::vector<Change>>& theirs) {
    // The order matters: the load fixes the values that both sides' changes are measured against,
    // so the other program must write after it and before the save.
    WriteFile(kConfigFileName, ConfigBytes(DefaultSettings()));
    LoadConfigTable(table_);
    for (const Change& change : ours) table_[change.slot] = change.value;
    // No value removes the file; an empty list would write the plain defaults again.
    if (theirs) {
      Settings other = DefaultSettings();
      for (const Change& change : *theirs) other[change.slot - 1] = change.value;
      WriteFile(kConfigFileName, ConfigBytes(other));
    } else {
      std::filesystem::remove(kConfigFileName);
    }
    // Read before the save, because a save that throws would skip anything placed after it.
    before_ = ReadFile(kConfigFileName);
    SaveConfigTable(table_);
  }
  // The file that the save must leave: the defaults with these lines.
  static std::string With(const std::vector<Change>& changes) {
    Settings lines = DefaultSettings();
    for (const Change& change : changes) lines[change.slot - 1] = change.value;
    return ConfigBytes(lines);
  }

  ConfigTable table_;
  std::string before_;
};

TEST_F(ConfigSaveAfterAnotherWriter, EachKeepsTheOthersChanges) {
  struct Case {
    const char* name;
    std::vector<Change> ours;
    std::optional<std::vector<Change>> theirs;  // none: the file was removed
    std::vector<Change> saved;
  };
  // Each line is judged by itself against its loaded value, outer blanks ignored. Slot 12 was
  // loaded as "0", so our "0     " is no change and their 500 stays. Slot 3 changed to the same
  // value on both sides, and our padded text is what gets written.
  const Case cases[] = {
      {"different lines", {{14, "FALSE"}}, {{{15, "TRUE"}, {20, "NET 60"}}},
       {{14, "FALSE"}, {15, "TRUE"}, {20, "NET 60"}}},
      {"the same line to the same value", {{3, "Food"}}, {{{3, "Food"}}}, {{3, "Food"}}},
      {"the same value, padded by our screen", {{3, "Food       "}}, {{{3, "Food"}}}, {{3, "Food       "}}},
      // A screen that pads a value it did not change has not changed it.
      {"their change to a line our screen only padded", {{12, "0     "}}, {{{12, "500"}}}, {{12, "500"}}},
      {"their line with its blanks", {}, {{{4, "  Tools  "}}}, {{4, "  Tools  "}}},
      {"nothing changed by us", {}, {{{30, ".07"}}}, {{30, ".07"}}},
      {"the file removed: the defaults under our change", {{19, "3"}}, std::nullopt, {{19, "3"}}},
  };
  for (const Case& c : cases) {
    // Save first writes the defaults again, so no case depends on the file that the last one left.
    Save(c.ours, c.theirs);
    EXPECT_EQ(ReadFile(kConfigFileName), With(c.saved)) << c.name;
    EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName}) << c.name;
  }
}

TEST_F(ConfigSaveAfterAnotherWriter, ALineBothChangedDifferentlyStopsTheSave) {
  try {
    Save({{14, "FALSE"}, {20, "NET 30"}}, {{{20, "NET 60"}}});
    ADD_FAILURE() << "the save did not stop";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "ZT.CNF was not saved (the file is unchanged): another program changed line 20 since it was "
              "read, and so did this one");
  }
  EXPECT_EQ(ReadFile(kConfigFileName), before_);
  EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
}

// A file removed after the load, before the save looks or as it opens the
// file, holds the defaults: the lines this run left take them, and a line
// that it changed from a value other than its default is one that both
// changed, which stops the save and creates nothing.
TEST_F(ConfigSaveAfterAnotherWriter, AFileDeletedBetweenTheLoadAndTheSaveHoldsTheDefaults) {
  Settings loaded = DefaultSettings();
  loaded[3 - 1] = "Food";
  loaded[20 - 1] = "NET 60";
  const std::string defaultTerm = DefaultSettings()[20 - 1];
  for (const bool duringTheSave : {false, true}) {
    for (const bool changedAChangedLine : {false, true}) {
      SCOPED_TRACE(std::string(duringTheSave ? "removed as the save opens it" : "removed before the save") +
                   (changedAChangedLine ? ", our change to a line not at its default" : ""));
      WriteFile(kConfigFileName, ConfigBytes(loaded));
      LoadConfigTable(table_);
      table_[14] = "FALSE";
      if (changedAChangedLine) table_[20] = "NET 90";
      FaultyFiles files;
      const auto remove = [] { std::filesystem::remove(kConfigFileName); };
      if (duringTheSave) {
        files.Before(Call::kOpenRead, 1, remove);
      } else {
        remove();
      }
      if (changedAChangedLine) {
        EXPECT_THROW(SaveConfigTable(table_), FileError);
        EXPECT_EQ(Entries(), std::set<std::string>{});
      } else {
        SaveConfigTable(table_);
        EXPECT_EQ(ReadFile(kConfigFileName), With({{14, "FALSE"}, {20, defaultTerm}}));
        EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
      }
      if (duringTheSave) {
        EXPECT_GE(files.Count(Call::kOpenRead), 1) << "the save never opened the file";
      }
    }
  }
}

// The save reads the file to merge onto it; one that holds no settings by
// then is neither merged onto nor replaced.
TEST_F(ConfigSaveAfterAnotherWriter, AFileThatHoldsNoSettingsAtTheSaveStopsIt) {
  const std::string defaults = ConfigBytes(DefaultSettings());
  std::string longLine15 = defaults;
  longLine15.insert(longLine15.find("FALSE\r\n"), kMaxLineBytes, 'x');
  const struct {
    const char* name;
    std::string theirs;
    int readError;  // the save's first read fails with it, when not 0
    std::string reason;
  } cases[] = {
      {"29 lines", defaults.substr(0, defaults.rfind(".05")), 0, "it ends after 29 of its 30 lines"},
      {"an empty file", "", 0, "it ends after 0 of its 30 lines"},
      {"a line too long", longLine15, 0, "line 15 is longer than 1048576 bytes"},
      {"a failing read", defaults, EIO, std::strerror(EIO)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(kConfigFileName, defaults);
    LoadConfigTable(table_);
    table_[14] = "FALSE";
    WriteFile(kConfigFileName, c.theirs);
    FaultyFiles files;
    if (c.readError != 0) files.Fail(Call::kRead, 1, c.readError);
    try {
      SaveConfigTable(table_);
      ADD_FAILURE() << "the save did not stop";
    } catch (const FileError& error) {
      EXPECT_EQ(std::string(error.what()), "ZT.CNF was not saved (the file is unchanged): " + c.reason);
    }
    EXPECT_EQ(ReadFile(kConfigFileName), c.theirs);
    EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
  }
}

TEST_F(ConfigSaveAfterAnotherWriter, ATableNeverLoadedIsWrittenAsItStands) {
  WriteFile(kConfigFileName, ConfigBytes(DefaultSettings()));
  // Without a load there are no earlier values to tell which lines this run changed, so the whole
  // table counts.
  ConfigTable table = DefaultTable();
  table[20] = "NET 90";
  SaveConfigTable(table);
  EXPECT_EQ(ReadFile(kConfigFileName), With({{20, "NET 90"}}));
}

TEST_F(ConfigSaveAfterAnotherWriter, ASaverThatRenamedItsFileInWhileThisOneWaitedIsNotUndone) {
  WriteFile(kConfigFileName, ConfigBytes(DefaultSettings()));
  LoadConfigTable(table_);
  table_[14] = "FALSE";
  FaultyFiles files;
  // The other saver had the lock and, as this save waits for it, puts its
  // file in place of the one this save opened.
  files.Before(Call::kFlock, 1, [] {
    Settings other = DefaultSettings();
    other[15 - 1] = "TRUE";
    WriteFile("other.tmp", ConfigBytes(other));
    std::filesystem::rename("other.tmp", kConfigFileName);
  });
  SaveConfigTable(table_);
  EXPECT_EQ(ReadFile(kConfigFileName), With({{14, "FALSE"}, {15, "TRUE"}}));
  // The old file, the new one, and the save's own temporary file.
  EXPECT_EQ(files.Count(Call::kFlock), 3) << "the save did not lock the new file";
}

TEST_F(ConfigSaveAfterAnotherWriter, AFileReplacedDuringTheSaveStopsItUnchanged) {
  WriteFile(kConfigFileName, ConfigBytes(DefaultSettings()));
  LoadConfigTable(table_);
  table_[14] = "FALSE";
  FaultyFiles files;
  // A program that does not lock writes its file in while the save writes.
  files.Before(Call::kFsync, 1, [] {
    // Written under another name and then renamed, so the save meets a complete file. With is
    // static, so the lambda needs no capture.
    WriteFile("editor.tmp", With({{20, "NET 60"}}));
    std::filesystem::rename("editor.tmp", kConfigFileName);
  });
  try {
    SaveConfigTable(table_);
    ADD_FAILURE() << "the save did not stop";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "ZT.CNF was not saved (the file is unchanged): another program replaced it during the save");
  }
  EXPECT_EQ(ReadFile(kConfigFileName), With({{20, "NET 60"}}));
  // The save must clear away its own temporary file on this path too.
  EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
}

TEST_F(ConfigSaveAfterAnotherWriter, TwoFirstSavesDoNotOverwriteEachOther) {
  LoadConfigTable(table_);  // no file: the defaults
  table_[14] = "FALSE";
  FaultyFiles files;
  // Another program creates the file first, just before this one would.
  files.Before(Call::kRenameNoReplace, 1, [] { WriteFile(kConfigFileName, With({{15, "TRUE"}})); });
  SaveConfigTable(table_);
  EXPECT_EQ(ReadFile(kConfigFileName), With({{14, "FALSE"}, {15, "TRUE"}}));
  EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
}

}  // namespace
}  // namespace zt::test
