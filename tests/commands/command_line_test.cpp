/*
 * Feeds argument lists to ParseCommandLine and checks the action, the assignments, the directories
 * and the error text that come back. No command is run and no file is touched, so these tests
 * cover the grammar alone. An empty error marks a successful parse.
 */
#include "commands/command_line.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// The vector is gone once Parse returns, but its views refer to string literals, which outlive the
// result.
ParsedCommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

// An empty list and a lone -C both mean the screens. Options may stand on either side of the
// action, as --check before -C and --force before --defaults show.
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
      {{"--check", "-C", "x"}, Action::kCheck},
      {{"--get", "SalesTaxRate"}, Action::kGet},
      {{"--set", "A=1"}, Action::kSet},
      {{"--defaults"}, Action::kDefaults},
      {{"--force", "--defaults"}, Action::kDefaults},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.command.action, c.action);
  }
}

// The first list ends at -C, and the second --set adds to it, giving 2 + 2 = 4 assignments. The
// first '=' divides name from value, so "X=a=b" gives X and "a=b"; an empty value is accepted.
TEST(CommandLine, SetTakesPairsUpToTheNextOptionAndMayComeAgain) {
  const ParsedCommandLine parsed =
      Parse({"--set", "PaymentTerms1=NET 30", "SalesTaxRate=", "-C", "/till", "--set", "X=a=b", "Y=-1"});
  // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.command.assignments.size(), 4u);
  EXPECT_EQ(parsed.command.assignments[0].name, "PaymentTerms1");
  EXPECT_EQ(parsed.command.assignments[0].value, "NET 30");
  EXPECT_EQ(parsed.command.assignments[1].value, "");
  EXPECT_EQ(parsed.command.assignments[2].name, "X");
  EXPECT_EQ(parsed.command.assignments[2].value, "a=b");
  EXPECT_EQ(parsed.command.assignments[3].value, "-1");
  EXPECT_EQ(parsed.command.directories, std::vector<std::string>{"/till"});
}

TEST(CommandLine, DirectoriesAreKeptInOrder) {
  const ParsedCommandLine parsed = Parse({"-C", "/srv", "--show", "-C", "till"});
  EXPECT_EQ(parsed.command.directories, (std::vector<std::string>{"/srv", "till"}));
}

// In the table, "--show=1" is looked up whole and so is unknown, "=5" fails for its empty name,
// and "--set --show" has no pair before the next option.
TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"-x"}, "unknown option '-x'"},
      {{"--helpme"}, "unknown option '--helpme'"},
      {{"--show=1"}, "unknown option '--show=1'"},
      {{"a b"}, "unexpected argument 'a b'"},
      {{"--show", "extra"}, "unexpected argument 'extra'"},
      {{"--help", "--version"}, "--help and --version cannot go together"},
      {{"--show", "--check"}, "--show and --check cannot go together"},
      {{"--set", "A=1", "--get", "A"}, "--set and --get cannot go together"},
      {{"-C"}, "-C needs a directory"},
      {{"--get"}, "--get needs a setting's name"},
      {{"--set"}, "--set needs at least one NAME=VALUE"},
      {{"--set", "--show"}, "--set needs at least one NAME=VALUE"},
      {{"--set", "SalesTaxRate"}, "--set takes NAME=VALUE, not 'SalesTaxRate'"},
      {{"--set", "=5"}, "--set takes NAME=VALUE, not '=5'"},
      {{"--force"}, "--force goes only with --defaults"},
      {{"--show", "--force"}, "--force goes only with --defaults"},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.args).error, c.error);
}

}  // namespace
}  // namespace zt::test
