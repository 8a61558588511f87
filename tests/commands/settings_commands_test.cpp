/*
 * Runs the settings actions on a real ZT.CNF in a scratch folder and compares the status, both
 * output streams and the bytes on disk. A test puts a file in place, calls an action through the
 * fixture, then reads Out, Err and the file. For what --set must store, the measure is the
 * screens' own code, driven by scripted keys through MainMenu; FaultyFiles makes chosen file calls
 * fail or counts them. Slots count from 1 in names and reports but from 0 in the vectors of lines,
 * so SalesTaxRate, slot 30, is lines[29].
 */
#include "commands/settings_commands.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/setting_names.h"
#include "core/config_file.h"
#include "core/faulty_files.h"
#include "core/main_menu.h"
#include "screens/settings_screens.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// A file as the screens leave it in which every value fills its field, so
// that a load, which drops outer blanks, changes none of them: whatever a
// screen saves then differs from it only in the slots that screen set.
const Settings kFullWidth = {
    "Sales Cat 1", "Sales Cat 2", "Sales Cat 3", "Sales Cat 4", "Sales Cat 5", "Sales Cat 6",
    "Sales Cat 7", "Sales Cat 8", "Sales Cat 9", "Sales Cat10", "LABOR HOURS",
    "123456", "654321", "FALSE", "TRUE", "-", "|", "|", "2",
    "TERM 01 ABCDEFGHIJKLMNOPQ", "TERM 02 ABCDEFGHIJKLMNOPQ", "TERM 03 ABCDEFGHIJKLMNOPQ",
    "TERM 04 ABCDEFGHIJKLMNOPQ", "TERM 05 ABCDEFGHIJKLMNOPQ", "TERM 06 ABCDEFGHIJKLMNOPQ",
    "TERM 07 ABCDEFGHIJKLMNOPQ", "TERM 08 ABCDEFGHIJKLMNOPQ", "TERM 09 ABCDEFGHIJKLMNOPQ",
    "TERM 10 ABCDEFGHIJKLMNOPQ", ".0625",
};

// Gives each action a short name and lends them one pair of streams. Out and Err hold the text of
// the latest action alone, so a test must read them before it calls the next one; an encoding or
// file name set in io_ stays for the rest of the test.
class SettingsCommandsTest : public ScratchFolderTest {
 protected:
  int Set(std::vector<Assignment> assignments) { return Run([&] { return SetSettings(assignments, io_); }); }
  int Check(bool json = false) { return Run([&] { return CheckSettings(json, io_); }); }
  int Show(bool json = false) { return Run([&] { return ShowSettings(json, io_); }); }
  int SetFrom(const std::string& file) { return Run([&] { return SetSettingsFrom(file, io_); }); }
  int Get(std::vector<std::string> names) { return Run([&] { return GetSettings(names, io_); }); }
  int Get(const std::string& name) { return Get(std::vector<std::string>{name}); }
  int Unset(std::vector<std::string> names, const WriteOptions& options = {}) {
    return Run([&] { return UnsetSettings(names, io_, options); });
  }
  // Kept apart from the form without options, so that the tests also run the action with its own
  // default for them.
  int Set(std::vector<Assignment> assignments, const WriteOptions& options) {
    return Run([&] { return SetSettings(assignments, io_, options); });
  }
  int SetFrom(const std::string& file, const WriteOptions& options) {
    return Run([&] { return SetSettingsFrom(file, io_, options); });
  }
  int Defaults(bool force, const WriteOptions& options) {
    return Run([&] { return WriteDefaults(force, io_, options); });
  }
  int Defaults(bool force) { return Run([&] { return WriteDefaults(force, io_); }); }

  void UseEncoding(TextEncoding encoding) { io_.encoding = encoding; }
  // Changes the name that messages give the file; the tests still find the file itself as ZT.CNF
  // in the working folder.
  void NameFile(const std::string& file) { io_.file = file; }
  std::string Out() const { return out_.str(); }
  std::string Err() const { return err_.str(); }

 private:
  // Takes the call as a lambda so that the streams are emptied first and the action writes into
  // clean ones; its status comes back unchanged.
  template <typename F>
  int Run(F action) {
    out_.str("");
    err_.str("");
    return action();
  }

  std::ostringstream out_;
  std::ostringstream err_;
  CommandStreams io_{out_, err_, TextEncoding::kUtf8};
};

TEST_F(SettingsCommandsTest, SetKeepsEveryLineItWasNotAskedToChangeByteForByte) {
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  // Four lines that a load would trim or a screen would store in another form: outer blanks, high
  // bytes with a tab, a number between blanks, lower case. None is named in the command, so they
  // must come through as they are.
  lines[0] = "  Parts   ";
  lines[1] = "\x82t\xE9\tx";
  lines[11] = " 7 ";
  lines[19] = "net 30";
  WriteConfigFile(ConfigBytes(lines));
  EXPECT_EQ(Set({{"SalesTaxRate", ".07"}, {"invoicecopies", "0"}}), kDone) << Err();
  EXPECT_EQ(Err(), "");
  lines[29] = ".07";
  // A count of 0 is stored as 1, as the screen for it does, so the expected line differs from the
  // value given.
  lines[18] = "1";
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(lines));
}

TEST_F(SettingsCommandsTest, WithoutAFileSetStartsFromTheDefaults) {
  EXPECT_EQ(Set({{"PrintSet", "a"}}), kDone) << Err();
  Settings expected = DefaultSettings();
  // One PrintSet fills slots 16 to 18, here indexes 15 to 17: set A has 0xC4 for the rule and 0xB1
  // on both sides. The other lines must be the defaults.
  expected[15] = "\xC4";
  expected[16] = expected[17] = "\xB1";
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(expected));
}

TEST_F(SettingsCommandsTest, OneRefusedValueRefusesTheWholeCommandAndWritesNothing) {
  const struct {
    std::vector<Assignment> assignments;
    std::string message;
  } cases[] = {
      {{{"SalesCategoryName1", "Good"}, {"InvoiceCopies", "12"}},
       "ztsetup: ZT.CNF not changed: InvoiceCopies=\"12\": longer than its field of 1 character\n"},
      {{{"SalesTaxRate", ".05"}, {"SalesTaxRate", "1.5"}},
       "ztsetup: ZT.CNF not changed: SalesTaxRate=\"1.5\": its numeric value, 1.5, is above the highest rate, "
       "0.999 (rates are fractions: 5% is .05)\n"},
      {{{"FormLeftChar", "<"}},
       "ztsetup: ZT.CNF not changed: FormRuleChar, FormLeftChar and FormRightChar would be \"-\", \"<\", \"|\", "
       "none of the print-character sets A to F (PrintSet=LETTER sets all three)\n"},
      {{{"PaymentTerms1", "ok"}, {"PaymentTerms2", "\\x1B[2J"}},
       "ztsetup: ZT.CNF not changed: PaymentTerms2=\"\\x1B[2J\": no field takes control characters (\"\\x1B\")\n"},
      {{{"PaymentTerms1", "\xE2\x82\xAC"}, {"TaxOnLabor", "no"}},
       "ztsetup: ZT.CNF not changed: PaymentTerms1=\"\xE2\x82\xAC\": \"\xE2\x82\xAC\" is not in the PC "
       "character set (code page 437)\n"},
      {{{"PrintSet", "G"}}, "ztsetup: ZT.CNF not changed: PrintSet=\"G\": it takes a letter A to F\n"},
  };
  // Without a file the risk is another one: a refused command must not leave behind a ZT.CNF made
  // from the defaults.
  for (const bool withFile : {true, false}) {
    for (const auto& c : cases) {
      std::filesystem::remove("ZT.CNF");
      if (withFile) WriteConfigFile(ConfigBytes(kFullWidth));
      // The list of names is compared as well as the bytes, so that a temporary file left in the
      // folder would show.
      const auto entries = Entries();
      const std::string before = withFile ? ReadConfigFile() : "";
      EXPECT_EQ(Set(c.assignments), kBadCommand);
      EXPECT_EQ(Err(), c.message);
      EXPECT_EQ(Entries(), entries);
      if (withFile) {
        EXPECT_EQ(ReadConfigFile(), before);
      }
    }
  }
}

// The check does not stop at the first refused value, so one run tells the user about both, each
// in a full message of its own.
TEST_F(SettingsCommandsTest, EveryRefusedValueIsNamedOnItsOwnLine) {
  EXPECT_EQ(Set({{"StartCustomerNumber", "12a"}, {"TaxOnShipping", "maybe"}}), kBadCommand);
  EXPECT_EQ(Err(),
            "ztsetup: ZT.CNF not changed: StartCustomerNumber=\"12a\": the field takes only digits, not letters "
            "(\"a\")\n"
            "ztsetup: ZT.CNF not changed: TaxOnShipping=\"maybe\": it takes TRUE or FALSE\n");
}

TEST_F(SettingsCommandsTest, AnUnknownNameGivesTheNamesItMayHaveMeant) {
  EXPECT_EQ(Set({{"SalesTax", ".05"}}), kBadCommand);
  EXPECT_EQ(Err(), "ztsetup: ZT.CNF not changed: unknown setting \"SalesTax\"; did you mean SalesTaxRate?\n");
  // SalesTaxRate is valid and comes first, yet Out must stay empty: one unknown name means that no
  // value is printed, so a caller never takes part of an answer for the whole.
  EXPECT_EQ(Get(std::vector<std::string>{"SalesTaxRate", "Nope"}), kBadCommand);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Err(), "ztsetup: unknown setting \"Nope\" (no setting has a name like it; ztsetup --show lists them)\n");
  EXPECT_EQ(Set({{"-C/tmp/x", "1"}}), kBadCommand);
  // The first line end is also the last byte, so the message is a single line even for a name that
  // looks like an option with a path.
  EXPECT_EQ(Err().find('\n'), Err().size() - 1) << Err();
  EXPECT_EQ(Entries(), std::set<std::string>{});
}

// A value of any length is quoted in a message as a line: its field's
// worth and a mark, never the whole of it.
TEST_F(SettingsCommandsTest, ALongerNameIsCutWithAWord) {
  // The value has 14 characters and the field 11, so "Sales Categ" is kept. For this text field
  // the cut is a warning and the status stays kDone; an overlong InvoiceCopies, further down, is
  // refused instead.
  EXPECT_EQ(Set({{"SalesCategoryName1", "Sales Category"}}), kDone);
  EXPECT_EQ(Err(),
            "ztsetup: ZT.CNF: SalesCategoryName1: a value of 14 characters is longer than its field of 11 and is "
            "stored cut to it, as \"Sales Categ\"\n");
  EXPECT_EQ(ConfigFileLines()[0], "Sales Categ");
  // 900 * 1024 is the 921600 that the message below must give: it tells the full length though it
  // quotes no more than the field holds.
  const std::string huge(900 * 1024, 'x');
  EXPECT_EQ(Set({{"SalesCategoryName1", huge}}), kDone);
  EXPECT_EQ(Err(),
            "ztsetup: ZT.CNF: SalesCategoryName1: a value of 921600 characters is longer than its field of 11 and is "
            "stored cut to it, as \"xxxxxxxxxxx\"\n");
  EXPECT_EQ(Set({{"InvoiceCopies", huge}}), kBadCommand);
  // The bound of 200 bytes fails if the value is ever quoted whole, and the search below looks for
  // the mark that follows the cut quotation.
  EXPECT_LT(Err().size(), 200u) << Err().substr(0, 200);
  EXPECT_NE(Err().find("x\"...: "), std::string::npos) << Err().substr(0, 200);
}

TEST_F(SettingsCommandsTest, AFailedSaveLeavesTheFileAndSaysWhy) {
  const struct {
    Call call;
    int nth;
  } faults[] = {
      {Call::kAccess, 1}, {Call::kCreate, 1}, {Call::kFchmod, 1},  {Call::kWrite, 1},
      {Call::kWrite, 2},  {Call::kFsync, 1},  {Call::kExchange, 1},
  };
  // Seven failing calls, three errors and two actions make 42 saves, and each must end in the same
  // message with the system's own reason in it.
  for (const auto& fault : faults) {
    for (const int error : {ENOSPC, EIO, EACCES}) {
      WriteConfigFile(ConfigBytes(kFullWidth));
      const auto entries = Entries();
      const std::string reason = std::strerror(error);
      // The file is written once for both actions, so the second also relies on the first having
      // left it as it was.
      for (const bool defaults : {false, true}) {
        SCOPED_TRACE("call " + std::to_string(static_cast<int>(fault.call)) + " #" + std::to_string(fault.nth) +
                     ", " + reason + (defaults ? ", --defaults" : ", --set"));
        FaultyFiles files;
        // With writes limited to 64 bytes the file needs several of them; otherwise there would be
        // no second write to fail, and a save broken off halfway would go untested.
        files.LimitWrites(64).Fail(fault.call, fault.nth, error);
        const int status = defaults ? Defaults(true) : Set({{"SalesTaxRate", ".07"}});
        // Keeps the test from passing for nothing: if a save no longer made this call, the fault
        // would never strike.
        EXPECT_GE(files.Count(fault.call), fault.nth) << "the failing call was never made";
        EXPECT_EQ(status, kFailed);
        EXPECT_EQ(Err(), "ztsetup: ZT.CNF was not saved (the file is unchanged): " + reason + "\n");
        EXPECT_EQ(ReadConfigFile(), ConfigBytes(kFullWidth));
        EXPECT_EQ(Entries(), entries);
      }
    }
  }
}

TEST_F(SettingsCommandsTest, AFileThatCannotBeLoadedStopsSetBeforeAnyWrite) {
  WriteConfigFile("one line\r\n");
  FaultyFiles files;
  EXPECT_EQ(Set({{"SalesTaxRate", ".07"}}), kFailed);
  EXPECT_EQ(Err(), "ztsetup: ZT.CNF could not be read: it ends after 1 of its 30 lines\n");
  // A count of 0 shows that the action gave up before the save began to create a file, rather than
  // creating one and removing it again.
  EXPECT_EQ(files.Count(Call::kCreate), 0);
  EXPECT_EQ(ReadConfigFile(), "one line\r\n");
}

// The keys of a screen from the main menu, and the --set that asks for the
// same: both leave the same bytes.
TEST_F(SettingsCommandsTest, SetStoresWhatTheScreenStoresForTheSameValue) {
  // Enter moves on by one field, and in each row the Enters add up to the fields of that screen:
  // 11 under "r", 10 under "t", 4 under "n". To reach the fifth category a row presses 4, types,
  // and presses the other 7.
  const auto enters = [](int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += " Enter";
    return keys;
  };
  // Empties the field the cursor is in. The file under test fills its fields to the end, so
  // without this the typed text would meet what is left of the old value.
  const std::string clear = " Home Ctrl-Q Ctrl-Y ";
  const struct {
    std::string keys;
    std::vector<Assignment> assignments;
  } table[] = {
      {"\"r\"" + clear + "\"food & co\"" + enters(11), {{"SalesCategoryName1", "food & co"}}},
      {"\"r\"" + enters(10) + clear + "\"  Labour\"" + enters(1), {{"LaborCategoryName", "  Labour"}}},
      {"\"r\"" + enters(4) + clear + "\"\x82l\x8Aves\"" + enters(7), {{"SalesCategoryName5", "\xC3\xA9l\xC3\xA8ves"}}},
      {"\"t\"" + enters(1) + clear + "\"net 15 days\"" + enters(9), {{"PaymentTerms2", "net 15 days"}}},
      {"\"t\"" + enters(9) + clear + enters(1), {{"PaymentTerms10", ""}}},
      {"\"n\"" + clear + "\"1000\"" + enters(4), {{"StartCustomerNumber", "1000"}}},
      {"\"n\"" + enters(1) + clear + enters(3), {{"StartInvoiceNumber", ""}}},
      {"\"n\"" + enters(2) + clear + "\"0\"" + enters(2), {{"InvoiceCopies", "0"}}},
      {"\"n\"" + enters(3) + clear + enters(1), {{"SalesTaxRate", ""}}},
      {"\"n\"" + enters(3) + clear + "\"-.05\"" + enters(1), {{"SalesTaxRate", "-.05"}}},
      {"\"l\" \"b\"", {{"TaxOnLabor", "TRUE"}}},
      {"\"s\" \"a\"", {{"TaxOnShipping", "false"}}},
      {"\"p\" \"c\" \"a\"", {{"PrintSet", "A"}}},
      {"\"p\" \"c\" \"d\"", {{"FormRuleChar", "="}, {"FormLeftChar", "\\\\"}, {"FormRightChar", "/"}}},
  };
  // Some rows store something other than what is typed, such as a copy count of 0 or an empty
  // rate, and there the screen's result decides what is right. The doubled backslash given to
  // FormLeftChar is the escaped form of a single one, which is the character the "d" key of the
  // print screen stores.
  for (const auto& c : table) {
    SCOPED_TRACE(c.keys);
    WriteConfigFile(ConfigBytes(kFullWidth));
    {
      // F10 ends the session. KeysLeft then shows that the screens took each scripted key, so a
      // screen that closed too early cannot go unnoticed.
      ScriptedConsole console(c.keys + " F10");
      EXPECT_NO_THROW(MainMenu(SettingsScreens()));
      EXPECT_EQ(console.KeysLeft(), 0u);
    }
    const std::string byScreen = ReadConfigFile();
    // If the keys missed their field, the comparison below would prove little. This is why the
    // start values differ from those set: TaxOnLabor begins as FALSE and is set to TRUE,
    // TaxOnShipping the other way round.
    EXPECT_NE(byScreen, ConfigBytes(kFullWidth)) << "the screen changed nothing";
    // Back to the same start, so that --set does not work on the file that the screen has just
    // saved.
    WriteConfigFile(ConfigBytes(kFullWidth));
    EXPECT_EQ(Set(c.assignments), kDone) << Err();
    EXPECT_EQ(ReadConfigFile(), byScreen);
  }
}

TEST_F(SettingsCommandsTest, CheckNamesEveryLineNoScreenCouldHaveLeft) {
  // Slots count from 1 here, as in the reports. The lines not named stay at full width and
  // correct, so a report can only come from the changes in the row.
  const auto with = [](const std::vector<std::pair<int, std::string>>& changes) {
    std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
    for (const auto& [slot, line] : changes) lines[static_cast<std::size_t>(slot - 1)] = line;
    return ConfigBytes(lines);
  };
  const std::string good = ConfigBytes(kFullWidth);
  const struct {
    std::string file;
    std::string report;
  } cases[] = {
      {with({{1, "Sales Category"}}), "ZT.CNF:1: SalesCategoryName1=\"Sales Category\": longer than its field of 11 characters\n"},
      {with({{1, "Food" + std::string(10, ' ')}}), "ZT.CNF:1: SalesCategoryName1=\"Food          \": its screen stores \"Food       \"\n"},
      {with({{3, std::string("A\0B", 3)}}), "ZT.CNF:3: SalesCategoryName3=\"A\\x00B\": no field takes control characters (\"\\x00\")\n"},
      {with({{12, "12a"}}), "ZT.CNF:12: StartCustomerNumber=\"12a\": the field takes only digits, not letters (\"a\")\n"},
      {with({{13, ""}}), "ZT.CNF:13: StartInvoiceNumber=\"\": its screen stores \"0     \"\n"},
      {with({{14, "YES"}}), "ZT.CNF:14: TaxOnLabor=\"YES\": it takes TRUE or FALSE\n"},
      {with({{15, "true"}}), "ZT.CNF:15: TaxOnShipping=\"true\": its screen stores \"TRUE\"\n"},
      {with({{1, " x"}}), "ZT.CNF:1: SalesCategoryName1=\" x\": its screen stores \" x         \"\n"},
      {with({{1, " x "}}), "ZT.CNF:1: SalesCategoryName1=\" x \": its screen stores \" x         \"\n"},
      {with({{22, "  NET 30"}}), "ZT.CNF:22: PaymentTerms3=\"  NET 30\": its screen stores \"  NET 30                 \"\n"},
      {with({{17, "x"}}), "ZT.CNF:17: FormLeftChar=\"x\": the other two print characters are those of set F, which has \"|\" here\n"},
      {with({{16, "="}}), "ZT.CNF:16: FormRuleChar=\"=\": the other two print characters are those of set F, which has \"-\" here\n"},
      {with({{16, "="}, {17, "<"}}), "ZT.CNF:16-18: FormRuleChar, FormLeftChar and FormRightChar \"=\", \"<\", \"|\" are none of the print-character sets A to F\n"},
      {with({{17, "<"}}), "ZT.CNF:17: FormLeftChar=\"<\": the other two print characters are those of set F, which has \"|\" here (or line 18, which set E has as \">\")\n"},
      {with({{16, "--"}, {18, ""}}), "ZT.CNF:16: FormRuleChar=\"--\": it takes one character\nZT.CNF:18: FormRightChar=\"\": it takes one character\n"},
      {with({{18, ""}}), "ZT.CNF:18: FormRightChar=\"\": it takes one character\n"},
      {with({{19, "0"}}), "ZT.CNF:19: InvoiceCopies=\"0\": its screen stores \"1\"\n"},
      {with({{21, "net 30"}}), "ZT.CNF:21: PaymentTerms2=\"net 30\": its screen stores \"NET 30                   \"\n"},
      {with({{30, "1.5"}}), "ZT.CNF:30: SalesTaxRate=\"1.5\": its numeric value, 1.5, is above the highest rate, 0.999 (rates are fractions: 5% is .05)\n"},
      {with({{30, ""}}), "ZT.CNF:30: SalesTaxRate=\"\": its screen stores \".000\"\n"},
      {good.substr(0, good.size() - 7), "ZT.CNF: 29 lines, not 30; the screens cannot load it\n"},
      {good + "extra\r\n", "ZT.CNF: more than 30 lines; a load reads only the first 30\n"},
      {good.substr(0, good.size() - 2), "ZT.CNF:30: ends in no line end, not CR LF\n"},
  };
  for (const auto& c : cases) {
    WriteConfigFile(c.file);
    EXPECT_EQ(Check(), kFailed) << c.report;
    // The faults are the output asked for, so they go to Out; the status tells a script that there
    // are some.
    EXPECT_EQ(Out(), c.report);
  }
}

TEST_F(SettingsCommandsTest, CheckPassesWhatTheScreensAndTheDefaultsLeave) {
  // A leading blank passes when the line is padded to its full field, 11 characters for a category
  // and 25 for a payment term. A plain "x" passes without padding, while the test above has a
  // short " x" reported.
  std::vector<std::string> leadingBlanks(kFullWidth.begin(), kFullWidth.end());
  leadingBlanks[0] = " x         ";  // as its screen stores " x"
  leadingBlanks[1] = "x";            // as the next save leaves it
  leadingBlanks[20] = "  NET 30                 ";
  for (const std::string& file : {ConfigBytes(kFullWidth), ConfigBytes(DefaultSettings()), ConfigBytes(leadingBlanks)}) {
    WriteConfigFile(file);
    EXPECT_EQ(Check(), kDone) << Out();
    EXPECT_EQ(Out(), "ZT.CNF: 30 lines, each as a screen or the defaults leave it\n");
  }
  {
    // A whole session through the six screens.
    ScriptedConsole console("\"p\" \"c\" \"b\" \"r\" Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter "
                            "Enter \"t\" Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter \"n\" Enter "
                            "Enter Enter Enter \"l\" \"a\" \"s\" \"b\" F10");
    // Starts the session with no file, so what Check reads afterwards was written by the screens
    // from the defaults and these keys.
    std::filesystem::remove("ZT.CNF");
    MainMenu(SettingsScreens());
  }
  EXPECT_EQ(Check(), kDone) << Out();
}

TEST_F(SettingsCommandsTest, CheckReportsLineEndsOnceForEachKind) {
  std::string lf;
  for (const std::string& line : kFullWidth) lf += line + "\n";
  WriteConfigFile(lf);
  EXPECT_EQ(Check(), kFailed);
  // All 30 lines end in a lone LF: the first is named and the other 29 are counted, instead of 30
  // reports of one cause.
  EXPECT_EQ(Out(), "ZT.CNF:1: ends in a lone LF, not CR LF (and 29 lines after it)\n");
}

TEST_F(SettingsCommandsTest, CheckWithoutAFileFails) {
  EXPECT_EQ(Check(), kFailed);
  EXPECT_EQ(Out(), "");
  EXPECT_NE(Err().find("ztsetup: no ZT.CNF in "), std::string::npos) << Err();
  // A folder of that name is there but cannot be read, so the message must give the system's
  // reason and not say that there is no ZT.CNF.
  std::filesystem::create_directory("ZT.CNF");
  EXPECT_EQ(Check(), kFailed);
  EXPECT_EQ(Err(), "ztsetup: ZT.CNF could not be read: Is a directory\n");
}

TEST_F(SettingsCommandsTest, ShowAndGetEscapeWhatCouldActOnATerminal) {
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  // An escape sequence that sets a terminal's title, then a NUL. The length of 7 is given because
  // a plain C string would end before the NUL.
  lines[0] = std::string("\x1B]0;x\x07\0", 7);
  lines[1] = "a\\b  ";
  lines[15] = "\xC4";
  lines[16] = lines[17] = "\xB1";
  WriteConfigFile(ConfigBytes(lines));
  EXPECT_EQ(Show(), kDone);
  const std::string out = Out();
  // The inner find gives the end of the first line and the outer one, from there, the end of the
  // second, so exactly two lines are compared. The second shows that the outer blanks are dropped
  // and a backslash is doubled.
  EXPECT_EQ(out.substr(0, out.find('\n', out.find('\n') + 1) + 1),
            "SalesCategoryName1=\\x1B]0;x\\x07\\x00\nSalesCategoryName2=a\\\\b\n");
  // Bytes 0xC4 and 0xB1 are line and shade characters of code page 437 and come out as U+2500 and
  // U+2592, not as escapes.
  EXPECT_NE(out.find("\nFormRuleChar=\u2500\nFormLeftChar=\u2592\n"), std::string::npos) << out;
  EXPECT_EQ(Err(), "");
  // No line of the file holds the letter: it is worked out from the three print characters, which
  // are those of set A.
  EXPECT_EQ(Get("printset"), kDone);
  EXPECT_EQ(Out(), "A\n");
  EXPECT_EQ(Get("SalesCategoryName1"), kDone);
  EXPECT_EQ(Out(), "\\x1B]0;x\\x07\\x00\n");
}

TEST_F(SettingsCommandsTest, ShowWithoutAFileShowsTheDefaultsAndSaysSo) {
  EXPECT_EQ(Show(), kDone);
  std::string expected;
  const Settings& defaults = DefaultSettings();
  const char* names[] = {"SalesCategoryName1", "SalesCategoryName2"};
  for (int i = 0; i < 2; ++i) expected += std::string(names[i]) + "=" + defaults[static_cast<std::size_t>(i)] + "\n";
  EXPECT_EQ(Out().substr(0, expected.size()), expected);
  EXPECT_NE(Out().find("\nSalesTaxRate=.05\n"), std::string::npos);
  // The notice goes to Err, so Out keeps the same form with or without a file and can be read by a
  // program.
  EXPECT_NE(Err().find("ztsetup: no ZT.CNF in "), std::string::npos);
  EXPECT_NE(Err().find(": these are the defaults\n"), std::string::npos);
  // Showing the defaults must not save them.
  EXPECT_EQ(Entries(), std::set<std::string>{});
}

TEST_F(SettingsCommandsTest, ShowJsonIsOneObjectOfTheThirtyValuesInLineOrderAsUnicode) {
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  // Ten bytes that JSON has to escape or that a terminal could act on: ESC, quotes, BEL, NUL and
  // DEL. The length keeps the NUL and the DEL after it in the string.
  lines[0] = std::string("\x1B]0;\"x\"\x07\0\x7F", 10);
  lines[1] = "a\\b  ";
  lines[2] = "\x99l \x9B\xE1";  // O with diaeresis, cent sign, sharp s: code page 437, not Latin-1
  lines[15] = "\xC4";
  lines[16] = lines[17] = "\xB1";
  WriteConfigFile(ConfigBytes(lines));
  UseEncoding(TextEncoding::kLatin1);  // JSON is UTF-8 whatever the locale
  EXPECT_EQ(Show(true), kDone) << Err();
  EXPECT_EQ(Err(), "");
  const std::string out = Out();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.find('\x1B'), std::string::npos);
  // The first line end is the last byte: the object stands on one line.
  EXPECT_EQ(out.find('\n'), out.size() - 1);
  std::string expected = "{\"SalesCategoryName1\":\"\\u001b]0;\\\"x\\\"\\u0007\\u0000\\u007f\","
                         "\"SalesCategoryName2\":\"a\\\\b\","
                         "\"SalesCategoryName3\":\"\u00D6l \u00A2\u00DF\",";
  // Slots 4 to 15 hold plain ASCII without quotes or backslashes, so their JSON text is the line
  // itself.
  for (int slot = 4; slot <= 15; ++slot)
    expected += "\"" + SlotName(slot) + "\":\"" + lines[static_cast<std::size_t>(slot - 1)] + "\",";
  expected += "\"FormRuleChar\":\"\u2500\",\"FormLeftChar\":\"\u2592\",\"FormRightChar\":\"\u2592\",";
  for (int slot = 19; slot <= 30; ++slot)
    expected += "\"" + SlotName(slot) + "\":\"" + lines[static_cast<std::size_t>(slot - 1)] + "\",";
  EXPECT_EQ(out, expected + "\"PrintSet\":\"A\"}\n");
  // 0xC4, 0xB1 and "|" belong to no set. The JSON form then gives null for PrintSet and still
  // succeeds, while --get PrintSet fails on such a mix.
  lines[17] = "|";
  WriteConfigFile(ConfigBytes(lines));
  EXPECT_EQ(Show(true), kDone) << Err();
  EXPECT_NE(Out().find(",\"FormRightChar\":\"|\","), std::string::npos) << Out();
  EXPECT_NE(Out().find(",\"SalesTaxRate\":\".0625\",\"PrintSet\":null}\n"), std::string::npos) << Out();
}

TEST_F(SettingsCommandsTest, ShowJsonWithoutAFileGivesTheDefaultsAndTheNotice) {
  EXPECT_EQ(Show(true), kDone);
  // rfind with position 0 matches at the start or not at all, so this checks how the output
  // begins.
  EXPECT_EQ(Out().rfind("{\"SalesCategoryName1\":\"Sale Cat #1\",", 0), 0u) << Out();
  EXPECT_NE(Out().find(",\"SalesTaxRate\":\".05\",\"PrintSet\":\"F\"}\n"), std::string::npos) << Out();
  EXPECT_NE(Err().find(": these are the defaults\n"), std::string::npos);
}

TEST_F(SettingsCommandsTest, CheckJsonListsEachFaultWithItsLines) {
  WriteConfigFile(ConfigBytes(kFullWidth));
  EXPECT_EQ(Check(true), kDone);
  EXPECT_EQ(Out(), "{\"ok\":true,\"faults\":[]}\n");
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  lines[0] = "\x1B[m\x99";
  lines[16] = "<";
  lines[17] = "/";
  UseEncoding(TextEncoding::kLatin1);
  // Takes off the last CR LF and puts it back before the added text, which gives the 30 lines and
  // a 31st, "more".
  WriteConfigFile(ConfigBytes(lines).substr(0, ConfigBytes(lines).size() - 2) + "\r\nmore\r\n");
  EXPECT_EQ(Check(true), kFailed);
  // The fault of the whole file comes first and has no lines; the others give their first and last
  // line, so a single line appears twice. ESC is escaped twice over: the message writes it as
  // \x1B, and JSON doubles that backslash. Byte 0x99 comes out in UTF-8 although the streams are
  // set to Latin-1.
  EXPECT_EQ(Out(),
            "{\"ok\":false,\"faults\":["
            "{\"lines\":[],\"message\":\"more than 30 lines; a load reads only the first 30\"},"
            "{\"lines\":[1,1],\"message\":\"SalesCategoryName1=\\\"\\\\x1B[m\u00D6\\\": no field takes control "
            "characters (\\\"\\\\x1B\\\")\"},"
            "{\"lines\":[18,18],\"message\":\"FormRightChar=\\\"/\\\": the other two print characters are those "
            "of set E, which has \\\">\\\" here\"}]}\n");
}

// What --show prints, given back, sets every slot to what it showed.
TEST_F(SettingsCommandsTest, SetFromTakesWhatShowPrintsWithBlankLinesAndComments) {
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  // A backslash and a byte above 0x7F, so that the way back must undo both the escape and the
  // change to Unicode.
  lines[0] = "a\\b \x99";
  lines[15] = "\xC4";
  lines[16] = lines[17] = "\xDB";
  WriteConfigFile(ConfigBytes(lines));
  ASSERT_EQ(Show(), kDone);
  const std::string shown = Out();
  std::filesystem::create_directory("other");
  // Adds a comment, an empty line, a line of blanks and a last line without an end around the
  // shown text; none of them may count as a setting.
  WriteFile("other/settings", "# from the first till\n\n" + shown + "   \n#end");
  // This folder has no ZT.CNF, so --set-from starts from the defaults. A slot that the input
  // failed to set would show its default and not the value of the first file.
  std::filesystem::current_path("other");
  EXPECT_EQ(SetFrom("settings"), kDone) << Err();
  EXPECT_EQ(Err(), "");
  ASSERT_EQ(Show(), kDone);
  EXPECT_EQ(Out(), shown);
}

// A refused line, or one that is no NAME=VALUE, writes nothing, and the
// message names the setting and the rule as --set does.
TEST_F(SettingsCommandsTest, SetFromTakesAllOrNone) {
  WriteConfigFile(ConfigBytes(kFullWidth));
  const struct {
    std::string input;
    int status;
    std::string error;
  } cases[] = {
      {"InvoiceCopies=3\nSalesTaxRate=1.5\n", kBadCommand,
       "ztsetup: ZT.CNF not changed: SalesTaxRate=\"1.5\": its numeric value, 1.5, is above the highest rate"},
      {"InvoiceCopies=3\r\nFormRuleChar==\r\n", kBadCommand,
       "ztsetup: ZT.CNF not changed: FormRuleChar, FormLeftChar and FormRightChar would be \"=\", \"|\", \"|\", none "
       "of the print-character sets A to F (PrintSet=LETTER sets all three)\n"},
      {"InvoiceCopies=3\n\x1B[31mred\n", kBadCommand,
       "ztsetup: ZT.CNF not changed: line 2 of \"in\" is no NAME=VALUE: \"\\x1B[31mred\"\n"},
      {"InvoiceCopies=3\n=3\n", kBadCommand, "ztsetup: ZT.CNF not changed: line 2 of \"in\" is no NAME=VALUE: \"=3\"\n"},
      {"InvoiceCopies=3\nNoSuch=1\n", kBadCommand,
       "ztsetup: ZT.CNF not changed: line 2 of \"in\": unknown setting \"NoSuch\" (no setting has a name like it"},
      // A mark at the start of the file is the form of its text; one further
      // on, where two files were put together, is in the name.
      {"TaxOnLabor=TRUE\n\xEF\xBB\xBFInvoiceCopies=3\n", kBadCommand,
       "ztsetup: ZT.CNF not changed: line 2 of \"in\": unknown setting \"InvoiceCopies\"; it begins with a "
       "byte-order mark (\\xEF\\xBB\\xBF), which the file should not have; did you mean InvoiceCopies?\n"},
      {"\n\nInvoiceCopies =3\n", kBadCommand,
       "ztsetup: ZT.CNF not changed: line 3 of \"in\": unknown setting \"InvoiceCopies\"; a blank before \"=\" is "
       "part of the name; did you mean InvoiceCopies?\n"},
  };
  // A line is split at its first "=", so "FormRuleChar==" gives the value "=", which makes no set
  // with the file's "|" and "|". In the rows with a good line before the refused one, the
  // unchanged file shows that the good line was not stored either.
  for (const auto& c : cases) {
    WriteFile("in", c.input);
    EXPECT_EQ(SetFrom("in"), c.status) << c.input;
    // Some rows give just the beginning of a long message, so only that much is compared.
    EXPECT_EQ(Err().substr(0, c.error.size()), c.error);
    // The refused line is quoted in the message, and its ESC must not reach the terminal as a raw
    // byte.
    EXPECT_EQ(Err().find('\x1B'), std::string::npos);
    EXPECT_EQ(ReadConfigFile(), ConfigBytes(kFullWidth)) << c.input;
  }
  EXPECT_EQ(SetFrom("no-such-file"), kBadCommand);
  EXPECT_EQ(Err(), "ztsetup: ZT.CNF not changed: cannot read \"no-such-file\": No such file or directory\n");
  // A list with nothing to set is no error: the status is kDone and a message says that nothing
  // was changed.
  WriteFile("in", "# nothing\n\n");
  EXPECT_EQ(SetFrom("in"), kDone);
  EXPECT_EQ(Err(), "ztsetup: ZT.CNF not changed: no NAME=VALUE line in \"in\"\n");
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(kFullWidth));
}

// PrintSet and the three print characters: one of them alone cannot make
// the three a mix of two sets.
TEST_F(SettingsCommandsTest, APrintCharacterAloneThatBreaksTheSetIsRefused) {
  WriteConfigFile(ConfigBytes(kFullWidth));
  for (const std::string name : {"FormRuleChar", "FormLeftChar", "FormRightChar"}) {
    EXPECT_EQ(Set({{name, "x"}}), kBadCommand) << name;
    EXPECT_NE(Err().find("none of the print-character sets A to F"), std::string::npos) << name << ": " << Err();
    EXPECT_EQ(ReadConfigFile(), ConfigBytes(kFullWidth)) << name;
  }
  // The same kind of change passes when the three come together: they are judged after all the
  // assignments are in, and "=", "\", "/" are one set.
  EXPECT_EQ(Set({{"FormRuleChar", "="}, {"FormLeftChar", "\\\\"}, {"FormRightChar", "/"}}), kDone) << Err();
  // A letter and a character that contradict each other get a message of their own, since the file
  // holds neither of them and there is no telling which one is meant.
  EXPECT_EQ(Set({{"PrintSet", "e"}, {"FormRuleChar", "x"}}), kBadCommand);
  EXPECT_EQ(Err(),
            "ztsetup: ZT.CNF not changed: PrintSet=\"e\" and FormRuleChar=\"x\" disagree: set E has \"-\" there; give "
            "only one of them\n");
}

// The lines of --show, edited in one place and given back, hold both
// PrintSet and the three characters: the line that changes wins over the
// one that only repeats what ZT.CNF holds.
TEST_F(SettingsCommandsTest, PrintSetAndACharacterThatOnlyRepeatsTheFileDoNotClash) {
  WriteConfigFile(ConfigBytes(kFullWidth));  // set F
  // The three characters repeat the file's set F and only PrintSet brings something new, so E is
  // stored although the characters are given too.
  EXPECT_EQ(Set({{"FormRuleChar", "-"}, {"FormLeftChar", "|"}, {"FormRightChar", "|"}, {"PrintSet", "E"}}), kDone)
      << Err();
  EXPECT_EQ(Get("PrintSet"), kDone);
  EXPECT_EQ(Out(), "E\n");
  // The reverse case: the file now has set E, so PrintSet=E is the repetition, and the three new
  // characters are what must be stored.
  EXPECT_EQ(Set({{"FormRuleChar", "="}, {"FormLeftChar", "\\\\"}, {"FormRightChar", "/"}, {"PrintSet", "E"}}), kDone)
      << Err();
  const auto lines = ConfigFileLines();
  EXPECT_EQ(lines[15] + lines[16] + lines[17], "=\\/");
}

// A rate whose text says more than its number: refused unless --as-typed,
// which stores it as the screen stores it, with a word on what the number is.
TEST_F(SettingsCommandsTest, ARateThatSaysOneThingAndMeansAnotherIsRefusedUnlessAsTyped) {
  const struct {
    std::string rate;
    std::string stored;
    std::string value;  // in the warning; empty: no warning
  } cases[] = {
      {"0,07", "0,07", "0"},   {"$.05", "$.05", "0"},  {"..5", "..5", "0"},   {".05%", ".05%", "0.05"},
      {".", ".", "0"},         {".07", ".07", ""},     {"-.05", "-.05", ""},  {"0.999", "0.999", ""},
      {"", ".000", ""},
  };
  const std::string why = ": only the number it begins with counts (a decimal point, no comma or percent sign: 7% is .07)";
  for (const auto& c : cases) {
    WriteConfigFile(ConfigBytes(kFullWidth));
    const std::string about = "SalesTaxRate=\"" + c.stored + "\"";
    const std::string numeric = "its numeric value, as ZT.EXE and the screen read it, is " + c.value + why;
    EXPECT_EQ(Set({{"SalesTaxRate", c.rate}}), c.value.empty() ? kDone : kBadCommand) << c.rate << ": " << Err();
    EXPECT_EQ(ConfigFileLines()[29], c.value.empty() ? c.stored : ".0625") << c.rate;
    EXPECT_EQ(Err(), c.value.empty() ? ""
                                     : "ztsetup: ZT.CNF not changed: " + about + ": " + numeric +
                                           "; --as-typed stores it as typed\n")
        << c.rate;
    // The same rate again with --as-typed: it is stored in each row, and those that were refused
    // now give a warning with the same explanation. For the other rows the option changes nothing.
    EXPECT_EQ(Set({{"SalesTaxRate", c.rate}}, WriteOptions{.asTyped = true}), kDone) << c.rate << ": " << Err();
    EXPECT_EQ(ConfigFileLines()[29], c.stored) << c.rate;
    EXPECT_EQ(Err(), c.value.empty() ? "" : "ztsetup: ZT.CNF: " + about + " is stored as its screen stores it, but " +
                                                numeric + "\n")
        << c.rate;
  }
}

// A copy of a till whose screen stored such a rate: what ZT.CNF holds is
// no change, so --show fed back is never refused; only another rate is.
TEST_F(SettingsCommandsTest, ARateThatZtCnfHoldsAlreadyIsNoChange) {
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  lines[29] = "0,07";
  WriteConfigFile(ConfigBytes(lines));
  ASSERT_EQ(Show(), kDone);
  WriteFile("shown", Out());
  // The shown text holds SalesTaxRate=0,07, a form that --set refuses, but the file has the same
  // rate already, so it is accepted without a warning.
  EXPECT_EQ(SetFrom("shown"), kDone) << Err();
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(lines));
  // Having one such rate in the file gives no leave for another.
  EXPECT_EQ(Set({{"SalesTaxRate", "$.05"}}), kBadCommand);
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(lines));
  EXPECT_EQ(SetFrom("shown", WriteOptions{}), kDone);
  std::filesystem::create_directory("other");
  std::filesystem::current_path("other");
  // With no ZT.CNF here the comparison is with the default rate, .05, so the same input now asks
  // for a change and is refused, and no file is made.
  EXPECT_EQ(SetFrom("../shown"), kBadCommand);
  EXPECT_EQ(Entries(), std::set<std::string>{});
  // The option lets the rate through. As the input names each setting, the new file must equal the
  // first one byte for byte.
  EXPECT_EQ(SetFrom("../shown", WriteOptions{.asTyped = true}), kDone) << Err();
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(lines));
}

TEST_F(SettingsCommandsTest, GetPrintsEachNameAskedForInTheOrderAsked) {
  WriteConfigFile(ConfigBytes(kFullWidth));
  // SalesTaxRate is asked for twice and must be printed twice: a caller can match output lines to
  // names by their position.
  EXPECT_EQ(Get(std::vector<std::string>{"SalesTaxRate", "printset", "InvoiceCopies", "SalesTaxRate"}), kDone);
  EXPECT_EQ(Out(), ".0625\nF\n2\n.0625\n");
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  // "-", "<", "|" form no set, so PrintSet has no letter to print. The whole command then fails
  // with an empty Out, though the rate asked for before it could have been given.
  lines[16] = "<";
  WriteConfigFile(ConfigBytes(lines));
  EXPECT_EQ(Get(std::vector<std::string>{"SalesTaxRate", "PrintSet", "InvoiceCopies"}), kFailed);
  EXPECT_EQ(Out(), "");
  EXPECT_NE(Err().find("are none of the print-character sets A to F"), std::string::npos) << Err();
}

// --unset writes the default of each name, PrintSet's three characters for
// PrintSet, and keeps every other line byte for byte.
TEST_F(SettingsCommandsTest, UnsetGivesEachNamedSettingItsDefault) {
  std::vector<std::string> lines(kFullWidth.begin(), kFullWidth.end());
  lines[1] = "  odd  ";
  lines[15] = "=";
  lines[16] = "\\";
  lines[17] = "/";
  WriteConfigFile(ConfigBytes(lines));
  EXPECT_EQ(Unset({"SalesTaxRate", "paymentterms1", "PrintSet"}), kDone) << Err();
  const Settings& defaults = DefaultSettings();
  // Indexes, one below the slots: 29 is the rate, 19 the first payment term, and 15 to 17 the
  // characters that PrintSet stands for. The odd blanks in lines[1] must survive.
  for (const std::size_t slot : {29u, 19u, 15u, 16u, 17u}) lines[slot] = defaults[slot];
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(lines));
  const std::string before = ReadConfigFile();
  // InvoiceCopies is a good name, but the unknown one beside it stops the command, so the count
  // keeps its value.
  EXPECT_EQ(Unset({"InvoiceCopies", "Nope"}), kBadCommand);
  EXPECT_NE(Err().find("unknown setting \"Nope\""), std::string::npos) << Err();
  EXPECT_EQ(ReadConfigFile(), before);
}

// --dry-run: the lines of --show that would change, as diff -U0 gives
// them, and not a byte written; nothing at all for no change.
TEST_F(SettingsCommandsTest, DryRunPrintsTheChangeAsAUnifiedDiffAndWritesNothing) {
  WriteConfigFile(ConfigBytes(kFullWidth));
  const std::string before = ReadConfigFile();
  const WriteOptions dry{.dryRun = true};
  EXPECT_EQ(Set({{"InvoiceCopies", "3"}, {"PrintSet", "E"}, {"SalesTaxRate", ".07"}}, dry), kDone) << Err();
  EXPECT_EQ(Out(),
            "--- ZT.CNF\n+++ ZT.CNF\n"
            "@@ -17,3 +17,3 @@\n-FormLeftChar=|\n-FormRightChar=|\n-InvoiceCopies=2\n"
            "+FormLeftChar=<\n+FormRightChar=>\n+InvoiceCopies=3\n"
            "@@ -30,2 +30,2 @@\n-SalesTaxRate=.0625\n-PrintSet=F\n+SalesTaxRate=.07\n+PrintSet=E\n");
  EXPECT_EQ(Set({{"InvoiceCopies", "2"}}, dry), kDone);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Unset({"SalesTaxRate"}, dry), kDone);
  // A hunk of one line leaves out its count, as diff does: "@@ -30 +30 @@".
  EXPECT_EQ(Out(), "--- ZT.CNF\n+++ ZT.CNF\n@@ -30 +30 @@\n-SalesTaxRate=.0625\n+SalesTaxRate=.05\n");
  // A dry run still refuses what the real run would refuse: without force, an existing file ends
  // it with kFailed.
  EXPECT_EQ(Defaults(false, dry), kFailed);
  EXPECT_NE(Err().find("already exists"), std::string::npos);
  EXPECT_EQ(Defaults(true, dry), kDone);
  EXPECT_NE(Out().find("\n-SalesCategoryName1=Sales Cat 1\n"), std::string::npos) << Out();
  WriteFile("in", "TaxOnLabor=TRUE\n");
  EXPECT_EQ(SetFrom("in", dry), kDone);
  EXPECT_EQ(Out(), "--- ZT.CNF\n+++ ZT.CNF\n@@ -14 +14 @@\n-TaxOnLabor=FALSE\n+TaxOnLabor=TRUE\n");
  // Checked once for all the dry runs above, along with the list of names, which gained nothing
  // but the test's own input file.
  EXPECT_EQ(ReadConfigFile(), before);
  EXPECT_EQ(Entries(), (std::set<std::string>{kConfigFileName, "in"}));
}

TEST_F(SettingsCommandsTest, SetFromReadsOneMebibyteAtMost) {
  WriteConfigFile(ConfigBytes(kFullWidth));
  const std::string line = "InvoiceCopies=3\n";
  // The line has 16 bytes, and 1048576 is 65536 times 16, so the loop fills the input to exactly
  // the limit, which must still be accepted.
  std::string input;
  while (input.size() + line.size() <= kMaxSetFromBytes) input += line;
  WriteFile("in", input);
  EXPECT_EQ(SetFrom("in"), kDone) << Err();
  EXPECT_EQ(ConfigFileLines()[18], "3");
  // One line more, made of "#" so that it would count as a comment: the length is the only thing
  // left to refuse.
  WriteFile("in", input + std::string(line.size(), '#'));
  // Sets the count back to 2, since the accepted input has just stored 3 and the last check
  // compares with the full-width file.
  WriteConfigFile(ConfigBytes(kFullWidth));
  EXPECT_EQ(SetFrom("in"), kBadCommand);
  EXPECT_EQ(Err(), "ztsetup: ZT.CNF not changed: cannot read \"in\": it is longer than 1048576 bytes, which no list "
                   "of settings is\n");
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(kFullWidth));
}

// With the -C folders, every message names ZT.CNF as the folders lead to it.
TEST_F(SettingsCommandsTest, MessagesNameTheFileAsTheStreamsNameIt) {
  // No folder "till" is made here and the saves below still succeed: the name serves the messages
  // and the head of the diff, not the opening of the file.
  NameFile("till/ZT.CNF");
  EXPECT_EQ(Set({{"InvoiceCopies", "x"}}), kBadCommand);
  EXPECT_EQ(Err().rfind("ztsetup: till/ZT.CNF not changed: InvoiceCopies=", 0), 0u) << Err();
  EXPECT_EQ(Set({{"SalesCategoryName1", "Sales Category"}}), kDone);
  EXPECT_EQ(Err().rfind("ztsetup: till/ZT.CNF: SalesCategoryName1: ", 0), 0u) << Err();
  EXPECT_EQ(Set({{"InvoiceCopies", "3"}}, WriteOptions{.dryRun = true}), kDone);
  EXPECT_EQ(Out().rfind("--- till/ZT.CNF\n+++ till/ZT.CNF\n", 0), 0u) << Out();
}

// One reading of ZT.CNF gives both what the screens would load and the
// lines as they stand (a second could find another file): an action opens
// the file as often as the screens' load, and their save, do.
TEST_F(SettingsCommandsTest, EveryActionReadsTheFileOnce) {
  WriteConfigFile(ConfigBytes(kFullWidth));
  // A new FaultyFiles for each run starts its count at 0, so the opens of one action never add to
  // those of the next.
  const auto opensOf = [](const std::function<void()>& run) {
    FaultyFiles files;
    run();
    return files.Count(Call::kOpenRead);
  };
  const int load = opensOf([] {
    ConfigTable table;
    LoadConfigTable(table);
  });
  // The save may open files for reading as well, so its share is measured from the screens' own
  // functions instead of being written here as a number.
  const int loadAndSave = opensOf([] {
    ConfigTable table;
    LoadConfigTable(table);
    table[InvoiceCopies] = "3";
    SaveConfigTable(table);
  });
  // Fixes the measure itself: were a load to open the file twice, the actions could do so too and
  // still match it.
  ASSERT_EQ(load, 1);
  const struct {
    const char* what;
    std::function<int()> run;
    int opens;
  } cases[] = {
      {"--show", [this] { return Show(); }, load},
      {"--show --json", [this] { return Show(true); }, load},
      {"--get", [this] { return Get("SalesTaxRate"); }, load},
      {"--get PrintSet", [this] { return Get("PrintSet"); }, load},
      {"--check", [this] { return Check(); }, load},
      {"--set", [this] { return Set({{"InvoiceCopies", "3"}}); }, loadAndSave},
  };
  for (const auto& c : cases) {
    int status = -1;
    // The status is caught by reference because opensOf returns the count; it shows that the
    // action really ran to its end.
    EXPECT_EQ(opensOf([&] { status = c.run(); }), c.opens) << c.what;
    EXPECT_EQ(status, kDone) << c.what << ": " << Err();
  }
}

TEST_F(SettingsCommandsTest, DefaultsRefuseAnExistingFileUnlessForced) {
  EXPECT_EQ(Defaults(false), kDone);
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(DefaultSettings()));
  // A file that no load would accept is still a file that is there: its content does not matter to
  // the refusal, nor to the replacement with force.
  WriteConfigFile("not settings\r\n");
  EXPECT_EQ(Defaults(false), kFailed);
  EXPECT_NE(Err().find("ztsetup: ZT.CNF already exists in "), std::string::npos);
  EXPECT_NE(Err().find("; --defaults --force replaces it\n"), std::string::npos);
  EXPECT_EQ(ReadConfigFile(), "not settings\r\n");
  EXPECT_EQ(Defaults(true), kDone) << Err();
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(DefaultSettings()));
}

// Without --force only a new file: a link of the name, dangling or not, is
// a file that is there, and one that another program creates during the
// save is left as that program wrote it.
TEST_F(SettingsCommandsTest, DefaultsNeitherWriteThroughALinkNorReplaceARivalsFile) {
  struct Case {
    const char* what;
    bool meanwhile;
    void (*put)();
  };
  const Case cases[] = {
      {"a dangling link", false, [] { std::filesystem::create_symlink("gone/ZT.CNF", kConfigFileName); }},
      {"a dangling link made during the save", true,
       [] { std::filesystem::create_symlink("gone/ZT.CNF", kConfigFileName); }},
      {"a rival's file made during the save", true, [] { WriteConfigFile("the rival's\r\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the link itself, not what it points to, so each case starts without a ZT.CNF.
    std::filesystem::remove(kConfigFileName);
    std::filesystem::remove_all("gone");
    // The folder must exist, or a write through the link would fail by itself and the check that
    // "gone" is empty would prove nothing.
    ASSERT_EQ(::mkdir("gone", 0755), 0);
    FaultyFiles files;
    if (c.meanwhile) {
      // Puts the rival's file in place right before the rename, after any earlier look at the
      // folder. At that point only a rename that refuses an existing name can keep the file.
      files.Before(Call::kRenameNoReplace, 1, c.put);
    } else {
      c.put();
    }
    EXPECT_EQ(Defaults(false), kFailed);
    EXPECT_NE(Err().find("ztsetup: ZT.CNF already exists in "), std::string::npos) << Err();
    EXPECT_EQ(Entries("gone"), std::set<std::string>{}) << "written through the link";
    // The name is still taken by what was put there, and the save has left no temporary file of
    // its own.
    EXPECT_EQ(Entries(), (std::set<std::string>{"gone", kConfigFileName}));
    // This test follows links, so a dangling one counts as no regular file, and the content is
    // compared just where the rival wrote a real one.
    if (std::filesystem::is_regular_file(kConfigFileName)) {
      EXPECT_EQ(ReadConfigFile(), "the rival's\r\n");
    }
  }
}

}  // namespace
}  // namespace zt::test
