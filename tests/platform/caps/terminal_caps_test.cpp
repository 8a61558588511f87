#include "platform/caps/terminal_caps.h"
#include "support/terminal_entry.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <term.h>

namespace zt {
namespace {

using test::ScratchTerminfo;

std::string KeyOf(const TermCaps& caps, const std::string& name) {
  for (const auto& [capName, bytes] : caps.keys)
    if (capName == name) return bytes;
  return {};
}

TEST(TermCaps, LoadsTheEntriesUsersHave) {
  const std::vector<std::string> keyNames = {"kf1", "kLFT5"};
  auto xterm = LoadTermCaps("xterm-256color", keyNames);
  ASSERT_TRUE(xterm);
  EXPECT_EQ(xterm->colors, 256);
  EXPECT_TRUE(xterm->bce);
  EXPECT_FALSE(xterm->rep.empty());
  EXPECT_EQ(KeyOf(*xterm, "kf1"), "\x1bOP");
  EXPECT_EQ(KeyOf(*xterm, "kLFT5"), "\x1b[1;5D");
  EXPECT_EQ(FormatCap(xterm->cup, 2, 9), "\x1b[3;10H");

  auto tmux = LoadTermCaps("tmux-256color");
  ASSERT_TRUE(tmux);
  EXPECT_FALSE(tmux->bce);

  auto linux = LoadTermCaps("linux", keyNames);
  ASSERT_TRUE(linux);
  EXPECT_TRUE(linux->linuxConsole);
  EXPECT_EQ(KeyOf(*linux, "kf1"), "\x1b[[A");

  auto vt220 = LoadTermCaps("vt220");
  ASSERT_TRUE(vt220);
  EXPECT_LE(vt220->colors, 0);
}

TEST(TermCaps, UnknownOrUnaddressableTerminalIsRefusedWithTheReason) {
  struct Case {
    const char* term;
    CapsProblem::Kind kind;
  };
  constexpr Case kCases[] = {
      {"no-such-terminal-xyz", CapsProblem::Kind::kNoEntry},
      {"", CapsProblem::Kind::kNoEntry},
      {"dumb", CapsProblem::Kind::kNoCursorAddressing},
  };
  for (const Case& c : kCases) {
    CapsProblem problem{CapsProblem::Kind::kUnreadable, EIO};
    EXPECT_FALSE(LoadTermCaps(c.term, problem)) << c.term;
    EXPECT_EQ(problem.kind, c.kind) << c.term;
  }
}

// With every descriptor taken the database cannot be opened: the reason is
// the limit, not a missing entry. In a child, which the limit would cripple.
TEST(TermCaps, TooManyOpenFilesIsTheReasonNotAMissingEntry) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int lowestFree = dup(STDERR_FILENO);
    if (lowestFree < 0) _exit(2);
    close(lowestFree);
    const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(3);
    CapsProblem problem;
    if (LoadTermCaps("xterm-256color", problem)) _exit(4);
    if (problem.kind != CapsProblem::Kind::kUnreadable) _exit(5);
    _exit(problem.error == EMFILE ? 0 : 6);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2-3: no limit set, 4: loaded, 5: another reason, 6: another error";
}

// An entry may hold any number: one past int makes its capability one the
// terminal lacks, and never overflows on the way (the sanitizer build checks).
TEST(TermCaps, NumbersPastIntInAnEntryLeaveItsCapabilityEmpty) {
  ScratchTerminfo terminfo;
  if (!terminfo.Compile("zt-hostile|numbers past int,\n\tcup=\\E[%i%p1%d;%p2%dH, cuf=\\E[%p1%{99999999999}%+%dC,\n"
                        "\thpa=\\E[%{4294967296}%p1%+%dG, ech=\\E[%p1%{2147483647}%+%dX,\n"))
    GTEST_SKIP() << "tic could not compile the test entry";
  auto caps = LoadTermCaps("zt-hostile");
  ASSERT_TRUE(caps);
  EXPECT_EQ(FormatCap(caps->cup, 2, 9), "\x1b[3;10H");
  for (const std::string* cap : {&caps->cuf, &caps->hpa, &caps->ech}) {
    ASSERT_FALSE(cap->empty());
    EXPECT_EQ(FormatCap(*cap, 3), "") << *cap;
  }
}

// The hand-back's last resort for an entry without cnorm or sgr0: the
// standard sequences, where the terminal is an ANSI one at all.
TEST(TermCaps, HandBackShowsTheCursorAndResetsColoursEvenWithoutCnormOrSgr0) {
  ScratchTerminfo terminfo;
  if (!terminfo.Compile("zt-bare|xterm without cnorm and sgr0,\n\tcnorm@, sgr0@, use=xterm-256color,\n"
                        "zt-nocnorm|xterm without cnorm,\n\tcnorm@, use=xterm-256color,\n"
                        "zt-vt52|a vt52 with neither,\n\tuse=vt52,\n"))
    GTEST_SKIP() << "tic could not compile the test entries";
  struct Case {
    const char* term;
    const char* cursorShown;
    const char* attributesOff;
  };
  constexpr Case kCases[] = {
      {"zt-bare", "\x1b[?25h", "\x1b[0m"},
      {"zt-nocnorm", "\x1b[?25h", "\x1b(B\x1b[m"},
      {"xterm-256color", "\x1b[?12l\x1b[?25h", "\x1b(B\x1b[m"},
      {"zt-vt52", "", ""},  // its cursor moves by ESC Y: CSI would show as text
  };
  for (const Case& c : kCases) {
    auto caps = LoadTermCaps(c.term);
    ASSERT_TRUE(caps) << c.term;
    EXPECT_EQ(CursorShownAtExit(*caps), c.cursorShown) << c.term;
    EXPECT_EQ(AttributesOffAtExit(*caps), c.attributesOff) << c.term;
  }
}

// The most initialisers an aggregate takes: its number of members.
struct AnyValue {
  template <typename Value>
  operator Value() const;  // only named in unevaluated initialisers
};
template <typename Aggregate, typename... Values>
constexpr std::size_t MemberCount() {
  if constexpr (requires { Aggregate{Values{}..., AnyValue{}}; })
    return MemberCount<Aggregate, Values..., AnyValue>();
  else
    return sizeof...(Values);
}

// Every member of TermCaps but its name, its keys and linuxConsole is a
// capability of the tables, each under a name of its own, and an entry that
// has them all comes in whole: a member the tables leave out or list twice,
// or a name the loader skips, fails.
TEST(TermCaps, EveryCapabilityOfTheStructIsLoaded) {
  constexpr std::size_t kOtherMembers = 3;  // name, keys, linuxConsole
  EXPECT_EQ(MemberCount<TermCaps>(), std::size(kStringCapabilities) + std::size(kNumberCapabilities) +
                                         std::size(kFlagCapabilities) + kOtherMembers);
  std::set<std::string> names;
  std::string source = "zt-every|every capability,\n";
  for (const auto& [name, field] : kStringCapabilities) {
    names.insert(name);
    source += std::string("\t") + name + "=\\E[" + name + ",\n";
  }
  for (const auto& [name, field] : kNumberCapabilities) source += std::string("\t") + name + "#8,\n";
  for (const auto& [name, field] : kFlagCapabilities) source += std::string("\t") + name + ",\n";
  source += "\tkf1=\\EOP, kLFT5=\\E[1;5D, kf2=\\EOQ,\n";
  EXPECT_EQ(names.size(), std::size(kStringCapabilities));

  ScratchTerminfo terminfo;
  if (!terminfo.Compile(source)) GTEST_SKIP() << "tic could not compile the test entry";
  const std::vector<std::string> keyNames = {"kf1", "kLFT5"};
  auto caps = LoadTermCaps("zt-every", keyNames);
  ASSERT_TRUE(caps);
  for (const auto& [name, field] : kStringCapabilities) EXPECT_EQ((*caps).*field, std::string("\x1b[") + name) << name;
  for (const auto& [name, field] : kFlagCapabilities) EXPECT_TRUE((*caps).*field) << name;
  for (const auto& [name, field] : kNumberCapabilities) EXPECT_EQ((*caps).*field, 8) << name;
  using Keys = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(caps->keys, (Keys{{"kf1", "\x1bOP"}, {"kLFT5", "\x1b[1;5D"}}));  // kf2 was not asked for
}

// FormatCap formats the plain capabilities itself; each must come out as the
// terminal database's own formatter gives it, for the terminals users have.
TEST(TermCaps, FormatCapAgreesWithTiparm) {
  const std::string TermCaps::*caps[] = {&TermCaps::cup, &TermCaps::hpa, &TermCaps::vpa,   &TermCaps::cuf,
                                          &TermCaps::cub, &TermCaps::ech, &TermCaps::rep,   &TermCaps::setaf,
                                          &TermCaps::setab, &TermCaps::Ss, &TermCaps::ich};
  const std::pair<int, int> arguments[] = {{0, 0}, {1, 2}, {9, 9}, {'x', 5}, {24, 79}, {99, 199}, {255, 3}};
  int compared = 0;
  for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color", "xterm", "xterm-16color", "linux",
                           "vt220", "vt100", "ansi"}) {
    auto loaded = LoadTermCaps(term);
    ASSERT_TRUE(loaded) << term;
    for (auto cap : caps) {
      const std::string& text = (*loaded).*cap;
      if (text.empty()) continue;
      for (auto [first, second] : arguments) {
        const char* expected = tiparm(text.c_str(), first, second);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(FormatCap(text, first, second), expected) << term << " " << text << " " << first << "," << second;
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace zt
