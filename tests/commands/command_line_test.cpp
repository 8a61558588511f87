/*
 * Runs argument lists through ParseCommandLine and checks the whole result: a parsed command for
 * lines it must accept, the exact message for lines it must refuse. Tables of cases feed one small
 * helper, and each loop goes on after a mismatch, so one run reports every failing row. The tests
 * create no files or directories, so paths such as "/srv/till" or "in.txt" are plain text here and
 * must parse without existing.
 */
#include "commands/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The vector is gone once this returns, but the views in it point at string literals, which live
// as long as the program. Only the control-byte test passes an encoding of its own.
ParsedCommandLine Parse(std::vector<std::string_view> args, TextEncoding encoding = TextEncoding::kUtf8) {
  return ParseCommandLine(args, encoding);
}

// No arguments, or -C alone, still mean the screens. Modifiers such as --json, --dry-run and
// --force are accepted on either side of the action they belong to.
TEST(CommandLine, EachActionWithWhatItTakes) {
  const struct {
    std::vector<std::string_view> args;
    Action action;
  } cases[] = {
      {{}, Action::kScreens},
      {{"-C", "/srv/till"}, Action::kScreens},
      {{"-h"}, Action::kHelp},
      {{"--help"}, Action::kHelp},
      {{"--version"}, Action::kVersion},
      {{"--show"}, Action::kShow},
      {{"--show", "--json"}, Action::kShow},
      {{"--check", "-C", "x"}, Action::kCheck},
      {{"--json", "--check"}, Action::kCheck},
      {{"--get", "SalesTaxRate"}, Action::kGet},
      {{"--get", "SalesTaxRate", "PrintSet"}, Action::kGet},
      {{"--unset", "SalesTaxRate"}, Action::kUnset},
      {{"--set", "A=1", "--as-typed", "--dry-run"}, Action::kSet},
      {{"--set-from", "-", "--as-typed"}, Action::kSetFrom},
      {{"--dry-run", "--unset", "A"}, Action::kUnset},
      {{"--defaults", "--dry-run"}, Action::kDefaults},
      {{"--set", "A=1"}, Action::kSet},
      {{"--set-from", "-"}, Action::kSetFrom},
      {{"--defaults"}, Action::kDefaults},
      {{"--force", "--defaults"}, Action::kDefaults},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, "") << c.args.size();
    EXPECT_EQ(parsed.command.action, c.action);
  }
}

TEST(CommandLine, SetTakesPairsWhereverTheyStandAndMayComeAgain) {
  // The first "=" ends the name and the rest is the value: "X=a=b" gives X and "a=b", and
  // "SalesTaxRate=" gives an empty value. "--set=Z=--x" is cut twice, once after the option and
  // once after Z. "-W=1" is a pair only because "--" stands before it.
  const ParsedCommandLine parsed = Parse({"--set", "PaymentTerms1=NET 30", "SalesTaxRate=", "-C", "/till", "--set",
                                          "X=a=b", "Y=-1", "--set=Z=--x", "--", "-W=1"});
  ASSERT_EQ(parsed.error, "");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"PaymentTerms1", "NET 30"}, {"SalesTaxRate", ""}, {"X", "a=b"}, {"Y", "-1"}, {"Z", "--x"}, {"-W", "1"}};
  // Has to stop the test on a mismatch: the loop below indexes the parsed pairs by the expected
  // count and would read past the end of a shorter list.
  ASSERT_EQ(parsed.command.assignments.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(parsed.command.assignments[k].name, expected[k].first);
    EXPECT_EQ(parsed.command.assignments[k].value, expected[k].second);
  }
  EXPECT_EQ(parsed.command.directories, std::vector<std::string>{"/till"});
}

// The forms getopt_long takes: a value after "=" or in the next argument,
// a short option's value joined to it, options together, unique prefixes,
// and "--" that makes what follows operands.
TEST(CommandLine, TakesTheFormsOfGetoptLong) {
  // An option that needs a value takes the next argument even if it looks like an option, so "-C",
  // "-x", "-C-" give the directories "-x" and "-". In "-hC/a" the h takes no value, so C is read
  // as a second option and "/a" is its value. Names given to --get are collected in order around a
  // -C that stands between them.
  const struct {
    std::vector<std::string_view> args;
    Action action;
    std::vector<std::string> directories;
    std::vector<std::string> names;
    std::string setFrom;
  } cases[] = {
      {{"--get=SalesTaxRate"}, Action::kGet, {}, {"SalesTaxRate"}, ""},
      {{"--get", "--show"}, Action::kGet, {}, {"--show"}, ""},  // the next argument, whatever it is
      {{"--get="}, Action::kGet, {}, {""}, ""},
      {{"--get", "B", "-C", "d", "A", "--", "-x"}, Action::kGet, {"d"}, {"B", "A", "-x"}, ""},
      {{"--unset=B", "A"}, Action::kUnset, {}, {"B", "A"}, ""},
      {{"-C/srv/till", "--show"}, Action::kShow, {"/srv/till"}, {}, ""},
      {{"-C", "-x", "-C-", "--check"}, Action::kCheck, {"-x", "-"}, {}, ""},
      {{"-hC/a"}, Action::kHelp, {"/a"}, {}, ""},
      {{"-hC", "/a"}, Action::kHelp, {"/a"}, {}, ""},
      {{"--sh"}, Action::kShow, {}, {}, ""},
      {{"--ch", "--js"}, Action::kCheck, {}, {}, ""},
      {{"--set-f=in.txt"}, Action::kSetFrom, {}, {}, "in.txt"},
      {{"--set-from", "-"}, Action::kSetFrom, {}, {}, "-"},
      {{"--defaults", "--f"}, Action::kDefaults, {}, {}, ""},
      {{"--show", "--"}, Action::kShow, {}, {}, ""},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    // Needs at least one argument in each row; front() of an empty list is undefined, so the
    // no-argument case belongs in the first table.
    const std::string what = std::string(c.args.front());
    // Columns a row leaves empty are compared too, which catches a value that lands in the wrong
    // member.
    EXPECT_EQ(parsed.error, "") << what;
    EXPECT_EQ(parsed.command.action, c.action) << what;
    EXPECT_EQ(parsed.command.directories, c.directories) << what;
    EXPECT_EQ(parsed.command.names, c.names) << what;
    EXPECT_EQ(parsed.command.setFrom, c.setFrom) << what;
  }
  EXPECT_TRUE(Parse({"--show", "--json"}).command.json);
  EXPECT_FALSE(Parse({"--show"}).command.json);
  EXPECT_TRUE(Parse({"--defaults", "--force"}).command.force);
  EXPECT_TRUE(Parse({"--set", "A=1", "--as-typed"}).command.asTyped);
  EXPECT_FALSE(Parse({"--set", "A=1"}).command.asTyped);
  // "--dry" is enough to tell --dry-run from --defaults, whereas "--d" fits both and is refused as
  // ambiguous below.
  EXPECT_TRUE(Parse({"--unset", "A", "--dry"}).command.dryRun);
  EXPECT_FALSE(Parse({"--unset", "A"}).command.dryRun);
}

TEST(CommandLine, DirectoriesAreKeptInOrder) {
  // A second -C adds to the list instead of replacing the first, and the parser does not join
  // them: "/srv" and "till" stay separate entries.
  const ParsedCommandLine parsed = Parse({"-C", "/srv", "--show", "-Ctill"});
  EXPECT_EQ(parsed.command.directories, (std::vector<std::string>{"/srv", "till"}));
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  // A conflict names the two actions in the order given. --set, unlike --get, does not swallow a
  // following option, so "--set", "--show" is a conflict and not a bad pair. A longer word is no
  // prefix: "--helpme" is unknown, not --help.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"-x"}, "unknown option \"-x\""},
      {{"-hx"}, "unknown option \"-x\""},
      {{"--helpme"}, "unknown option \"--helpme\""},
      {{"--=x"}, "unknown option \"--=x\""},
      {{"--show=1"}, "--show takes no value, not \"--show=1\""},
      {{"--s"}, "option \"--s\" is ambiguous (--show, --set, --set-from)"},
      {{"a b"}, "unexpected argument \"a b\""},
      {{"--show", "extra"}, "unexpected argument \"extra\""},
      {{"--", "--show"}, "unexpected argument \"--show\""},
      {{"--check", "--", "-C", "d"}, "unexpected argument \"-C\""},
      {{"--d"}, "option \"--d\" is ambiguous (--defaults, --dry-run)"},
      {{"--unset"}, "--unset needs a setting's name"},
      {{"--show", "--as-typed"}, "--as-typed goes only with --set or --set-from"},
      {{"--unset", "A", "--as-typed"}, "--as-typed goes only with --set or --set-from"},
      {{"--show", "--dry-run"}, "--dry-run goes only with --set, --set-from, --unset or --defaults"},
      {{"--get", "A", "--dry-run"}, "--dry-run goes only with --set, --set-from, --unset or --defaults"},
      {{"--help", "--version"}, "--help and --version cannot go together"},
      {{"--show", "--check"}, "--show and --check cannot go together"},
      {{"--set", "A=1", "--get", "A"}, "--set and --get cannot go together"},
      {{"--set", "A=1", "--set-from", "f"}, "--set and --set-from cannot go together"},
      {{"--set-from", "f", "A=1"}, "unexpected argument \"A=1\""},
      {{"-C"}, "-C needs a directory"},
      {{"--get"}, "--get needs a setting's name"},
      {{"--set-from"}, "--set-from needs a file (- for standard input)"},
      {{"--set"}, "--set needs at least one NAME=VALUE"},
      {{"--set", "--show"}, "--set and --show cannot go together"},
      {{"--set", "SalesTaxRate"}, "--set takes NAME=VALUE, not \"SalesTaxRate\""},
      {{"--set", "=5"}, "--set takes NAME=VALUE, not \"=5\""},
      {{"--set="}, "--set takes NAME=VALUE, not \"\""},
      {{"--force"}, "--force goes only with --defaults"},
      {{"--show", "--force"}, "--force goes only with --defaults"},
      {{"--json"}, "--json goes only with --show or --check"},
      {{"--get", "X", "--json"}, "--json goes only with --show or --check"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.args).error, c.error);
}

// Whatever a message says of an argument is escaped as --show escapes a
// slot, so that none of its bytes reaches the terminal as a control.
TEST(CommandLine, NoMessageCarriesAnArgumentsControlBytes) {
  // Byte 9B is a control in Latin-1 and malformed alone in UTF-8, so it is escaped under both,
  // while E9 is a letter in Latin-1 and stays. A typed backslash is doubled so it cannot pass for
  // an escape. The literals are split before "31m" because a hex escape would otherwise take the
  // digits 3 and 1 as well.
  const struct {
    std::vector<std::string_view> args;
    TextEncoding encoding;
    std::string error;
  } cases[] = {
      {{"--\x1B]0;x\x07"}, TextEncoding::kUtf8, "unknown option \"--\\x1B]0;x\\x07\""},
      {{"-\x1B"}, TextEncoding::kUtf8, "unknown option \"-\\x1B\""},
      {{"\x1B[2J"}, TextEncoding::kUtf8, "unexpected argument \"\\x1B[2J\""},
      {{"--set", "\xC2\x9B" "31m"}, TextEncoding::kUtf8, "--set takes NAME=VALUE, not \"\\xC2\\x9B" "31m\""},
      {{"--set", "\x9B" "31m"}, TextEncoding::kUtf8, "--set takes NAME=VALUE, not \"\\x9B" "31m\""},
      {{"--set", "\x9B" "31m\xE9"}, TextEncoding::kLatin1, "--set takes NAME=VALUE, not \"\\x9B" "31m\xE9\""},
      {{"--show=\xFF\xFE"}, TextEncoding::kUtf8, "--show takes no value, not \"--show=\\xFF\\xFE\""},
      {{"--show", "caf\xC3\xA9\\"}, TextEncoding::kUtf8, "unexpected argument \"caf\xC3\xA9\\\\\""},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.args, c.encoding).error, c.error);
}

}  // namespace
}  // namespace zt::test
