/*
 * Measures what a program's output costs over a serial line or a delayed link, in bytes and in
 * milliseconds. RunSlowLink crosses each measure with each line, and Run starts a new program
 * under a PtySession for every such pair, waits for its first page, walks it to the place wanted
 * and only then sends the keys that count. Figure turns each result into a table cell. The same
 * results, kept by measure and program, go to PrintTargets once all runs are over, so the targets
 * can compare programs measured at different times.
 */
#include "slow_link.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "key_encoder.h"
#include "pty_session.h"
#include "table.h"

namespace zt::bench {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

struct Line {
  std::string_view name;
  // In bytes, not bits: 9600 bits a second at ten bits a byte gives 960.
  double bytesPerSecond;  // 0: no line, the terminal reads at once
  int delayMs;
  unsigned short rows = 25;
  unsigned short columns = 80;
};

// 8 data bits, a start and a stop bit: ten bits a byte. The last two, with
// no line, show that a key's cost follows the page, not the window.
constexpr std::array kLines{
    Line{"9600", 960, 0},
    Line{"115200", 11520, 0},
    Line{"9600 +100ms", 960, 100},
    Line{"115200 +100ms", 11520, 100},
    Line{"direct 80x25", 0, 0},
    Line{"direct 200x60", 0, 0, 60, 200},
};

// A key that leads somewhere, and the text that shows it got there.
struct Approach {
  std::string_view key;
  std::string_view expect;
};

// One measurement: a fresh program, the keys that bring it to the place,
// then the keys measured, all written at once (or one by one, each
// answered before the next).
struct Measure {
  // Together with program this is the key under which the results are kept, so the pair has to be
  // unique in the list.
  std::string_view what;
  std::string_view program;  // "ztsetup", "dialog", "whiptail"
  std::span<const Approach> approach;
  std::span<const std::string_view> keys;  // none: the start-up itself
  bool oneByOne = false;
};

// Each marker has to occur in the page it stands for. The peers' pages are built from PeerArgs:
// "Payment" is in the last menu entry alone, "Conditions" in the input box's title, so a change to
// those texts has to be matched here.
constexpr std::string_view kMainMenu = "Selection";
constexpr std::string_view kTerms = "CUSTOMIZE";
constexpr std::string_view kPeerMenu = "Payment";
constexpr std::string_view kPeerInput = "Conditions";

constexpr std::array<Approach, 0> kNowhere{};
constexpr std::array kToTerms{Approach{"\"T\"", kTerms}};  // "PAID - CASH", cursor after it

// 50 keys into the first payment term (25 cells): twice 20 letters and the
// field emptied, then 6 letters.
constexpr std::array<std::string_view, 50> kTyping{
    "\"a\"", "\"b\"", "\"c\"", "\"d\"", "\"e\"", "\"f\"", "\"g\"", "\"h\"", "\"i\"", "\"j\"",
    "\"k\"", "\"l\"", "\"m\"", "\"n\"", "\"o\"", "\"p\"", "\"q\"", "\"r\"", "\"s\"", "\"t\"",
    "Home",  "Ctrl-End", "\"u\"", "\"v\"", "\"w\"", "\"x\"", "\"y\"", "\"z\"", "\"a\"", "\"b\"",
    "\"c\"", "\"d\"", "\"e\"", "\"f\"", "\"g\"", "\"h\"", "\"i\"", "\"j\"", "\"k\"", "\"l\"",
    "\"m\"", "\"n\"", "Home", "Ctrl-End", "\"o\"", "\"p\"", "\"q\"", "\"r\"", "\"s\"", "\"t\""};
// The peers' input line has no Ctrl-End: 50 letters.
constexpr std::array<std::string_view, 50> kPeerTyping{
    "\"a\"", "\"b\"", "\"c\"", "\"d\"", "\"e\"", "\"f\"", "\"g\"", "\"h\"", "\"i\"", "\"j\"",
    "\"k\"", "\"l\"", "\"m\"", "\"n\"", "\"o\"", "\"p\"", "\"q\"", "\"r\"", "\"s\"", "\"t\"",
    "\"u\"", "\"v\"", "\"w\"", "\"x\"", "\"y\"", "\"z\"", "\"a\"", "\"b\"", "\"c\"", "\"d\"",
    "\"e\"", "\"f\"", "\"g\"", "\"h\"", "\"i\"", "\"j\"", "\"k\"", "\"l\"", "\"m\"", "\"n\"",
    "\"o\"", "\"p\"", "\"q\"", "\"r\"", "\"s\"", "\"t\"", "\"u\"", "\"v\"", "\"w\"", "\"x\""};
// Six page changes that end on the main menu where they began.
constexpr std::array<std::string_view, 6> kPageChanges{"\"R\"", "F1", "\"T\"", "F1", "\"N\"", "F1"};
// The field starts as "PAID - CASH", eleven characters, so ten deletions from its end leave "P"
// and none of them meets an empty field.
constexpr std::array<std::string_view, 10> kBackspaces{"Backspace", "Backspace", "Backspace", "Backspace",
                                                       "Backspace", "Backspace", "Backspace", "Backspace",
                                                       "Backspace", "Backspace"};
// Having no keys is what marks a start-up measure: Run returns after the first page, and a peer is
// given its menu, not its input line.
constexpr std::array<std::string_view, 0> kNoKeys{};

// These names serve as row labels and as lookup keys in PrintTargets, which is why both sides use
// the constants.
constexpr std::string_view kStartUp = "start-up";
constexpr std::string_view kTypingBurst = "50-key typing burst";
constexpr std::string_view kTypingSlowly = "50 keys one by one";
constexpr std::string_view kPageBurst = "page-change burst";
constexpr std::string_view kBackspaceBurst = "10 Backspaces";

// Five measures for ztsetup and four for each of the two peers, 13 in all; over the six lines that
// makes 78 program starts. The spans point into the constant arrays above, which live as long as
// the program, so the list can be kept.
const std::vector<Measure>& Measures() {
  static const std::vector<Measure> all = [] {
    std::vector<Measure> list{
        {kStartUp, "ztsetup", kNowhere, kNoKeys},
        {kTypingBurst, "ztsetup", kToTerms, kTyping},
        {kTypingSlowly, "ztsetup", kToTerms, kTyping, true},
        {kPageBurst, "ztsetup", kNowhere, kPageChanges},
        {kBackspaceBurst, "ztsetup", kToTerms, kBackspaces},
    };
    for (std::string_view peer : {"dialog", "whiptail"}) {
      list.push_back({kStartUp, peer, kNowhere, kNoKeys});
      list.push_back({kTypingBurst, peer, kNowhere, kPeerTyping});
      list.push_back({kTypingSlowly, peer, kNowhere, kPeerTyping, true});
      list.push_back({kBackspaceBurst, peer, kNowhere, kBackspaces});
    }
    return list;
  }();
  return all;
}

// The peers show ztsetup's menu at start-up, and its first payment term in
// an input line for the keys.
std::vector<std::string> PeerArgs(bool input) {
  if (input)
    return {"--title", "Terms & Conditions", "--inputbox", "Enter New Terms For Selection #1:", "8", "50",
            "PAID - CASH"};
  return {"--title", "C O N F I G U R E   Z E T A   T I L L", "--menu", "Enter '1st LETTER' Of Your Selection:",
          "20", "76", "6", "P", "PRINTING", "R", "RENAME", "L", "LABOR TAX", "S", "SHIPPING TAX", "N", "NUMBERS",
          "T", "TERMS & COND - Payment"};
}

struct Result {
  // Empty when the keys went one by one, when nothing came back, or when the run failed.
  std::optional<double> ms;  // the mark to the last byte at the far end
  std::size_t bytes = 0;
  // Why the run failed; if set, it is printed in place of the figures.
  std::string note;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Encodes a key for the keyboard modes the session's watch reports at this moment, so it has to be
// called after the answer that may have changed them has been collected.
std::optional<std::string> Bytes(PtySession& session, std::string_view key) {
  KeyboardState keyboard;
  keyboard.applicationCursor = session.Watch().ApplicationCursorKeys();
  keyboard.kittyFlags = session.Watch().KittyFlags();
  return EncodeKey(key, keyboard);
}

// Gives one table cell. A page that does not appear ends the run with a note, since keys sent to
// the wrong page would yield meaningless figures.
Result Run(const Measure& measure, const Line& line, const SlowLinkOptions& options) {
  const bool peer = measure.program != "ztsetup";
  SessionSetup setup;
  setup.argv.push_back(peer ? std::string(measure.program) : options.program);
  if (peer) {
    std::vector<std::string> args = PeerArgs(!measure.keys.empty());
    setup.argv.insert(setup.argv.end(), args.begin(), args.end());
  }
  setup.term = "xterm-256color";
  setup.link = Link{line.bytesPerSecond, milliseconds(line.delayMs)};
  setup.rows = line.rows;
  setup.columns = line.columns;
  const milliseconds quiet(options.quietMs);
  const std::string_view marker = !peer ? kMainMenu : measure.keys.empty() ? kPeerMenu : kPeerInput;
  Result result;
  PtySession session(setup);
  const Answer first = session.Collect(session.Forked(), {seconds(5), quiet, seconds(60), marker});
  if (!first.markerSeen) return {std::nullopt, first.bytes.size(), "first page not shown"};
  // The last byte is timed from the fork, the report from the exec. With the last byte 130 ms
  // after the fork and the exec 5 ms after it, the result is 125 ms.
  if (measure.keys.empty()) return {Ms(session.Forked() + *first.last - session.Executed()), first.bytes.size(), ""};
  for (const Approach& step : measure.approach) {
    auto bytes = Bytes(session, step.key);
    const Answer answer = session.Collect(session.Send(*bytes), {seconds(2), quiet, seconds(60), step.expect});
    if (!answer.markerSeen) return {std::nullopt, 0, "did not reach " + std::string(step.expect)};
  }
  // Only bytes are summed here. Each Collect ends before the next key is sent, so there is no
  // single span from first key to last byte, and ms stays empty.
  if (measure.oneByOne) {
    for (std::string_view key : measure.keys) {
      const Answer answer = session.Collect(session.Send(*Bytes(session, key)), {seconds(2), quiet, seconds(60), {}});
      result.bytes += answer.bytes.size();
    }
    return result;
  }
  // The whole burst is encoded before any of it is sent, hence with the modes in force at the
  // start, and goes out in one Send so that later keys can already be waiting while the first is
  // handled.
  std::string all;
  for (std::string_view key : measure.keys) all += *Bytes(session, key);
  const Answer answer = session.Collect(session.Send(all), {seconds(2), quiet, seconds(60), {}});
  result.bytes = answer.bytes.size();
  if (answer.last) result.ms = Ms(*answer.last);
  return result;
}

std::string Figure(const Result& result) {
  if (!result.note.empty()) return "(" + result.note + ")";
  char text[64];
  if (result.ms)
    std::snprintf(text, sizeof text, "%zu B, %.0f ms", result.bytes, *result.ms);
  else
    std::snprintf(text, sizeof text, "%zu B", result.bytes);
  return text;
}

std::string Verdict(bool met) { return met ? "met" : "MISSED"; }

// Index 0 in every vector is the first entry of kLines, 9600 without delay; reordering kLines
// would change what the targets measure. A program left out through options.only has no entry, and
// the comparisons that need it are not printed.
void PrintTargets(const std::map<std::pair<std::string, std::string>, std::vector<Result>>& results,
                  std::ostream& out) {
  auto find = [&results](std::string_view what, std::string_view program) -> const std::vector<Result>* {
    auto it = results.find({std::string(what), std::string(program)});
    return it == results.end() ? nullptr : &it->second;
  };
  out << "\nTargets (the best peer of this run):\n";
  const auto* start = find(kStartUp, "ztsetup");
  std::optional<double> bestPeer;
  for (std::string_view peer : {"dialog", "whiptail"}) {
    const auto* r = find(kStartUp, peer);
    // A peer without a time is passed over; with 900 ms and 600 ms, 600 is kept.
    if (r && (*r)[0].ms && (!bestPeer || *(*r)[0].ms < *bestPeer)) bestPeer = (*r)[0].ms;
  }
  if (start && (*start)[0].ms && bestPeer) {
    const double ratio = *(*start)[0].ms / *bestPeer;
    char text[128];
    // The verdict uses the unrounded ratio, so 0.754 prints as 0.75x and still counts as missed.
    std::snprintf(text, sizeof text, "  start-up at 9600: %.2fx the best peer's (target <= 0.75x): ", ratio);
    out << text << Verdict(ratio <= 0.75) << "\n";
  }
  // The burst as it cost before keys typed ahead were held back: all six
  // pages painted, 8,902 bytes.
  constexpr double kPageBurstBefore = 8902;
  if (const auto* pages = find(kPageBurst, "ztsetup")) {
    // At a limit of 0.25 the burst may cost up to 2,225 bytes.
    const double ratio = static_cast<double>((*pages)[0].bytes) / kPageBurstBefore;
    char text[128];
    std::snprintf(text, sizeof text, "  page-change burst: %.2fx the 8,902 bytes of before (target <= 0.25x): ", ratio);
    out << text << Verdict(ratio <= 0.25) << "\n";
  }
  const auto* ours = find(kBackspaceBurst, "ztsetup");
  const auto* whiptail = find(kBackspaceBurst, "whiptail");
  if (ours && whiptail)
    out << "  10 Backspaces: " << (*ours)[0].bytes << " bytes, whiptail " << (*whiptail)[0].bytes
        << " (target: no more): " << Verdict((*ours)[0].bytes <= (*whiptail)[0].bytes) << "\n";
}

}  // namespace

void RunSlowLink(const SlowLinkOptions& options, std::ostream& out) {
  std::vector<std::string> header{"measure", "program"};
  for (const Line& line : kLines) header.emplace_back(line.name);
  Table table(header, 2);
  std::map<std::pair<std::string, std::string>, std::vector<Result>> results;
  for (const Measure& measure : Measures()) {
    // An empty set means every program is measured.
    if (!options.only.empty() && !options.only.contains(std::string(measure.program))) continue;
    std::vector<std::string> row{std::string(measure.what), std::string(measure.program)};
    // Creates the entry; the reference stays valid because a map does not move its elements.
    auto& kept = results[{std::string(measure.what), std::string(measure.program)}];
    for (const Line& line : kLines) {
      Result result;
      try {
        result = Run(measure, line, options);
      } catch (const std::exception& error) {
        // An exception costs one cell, not the table. The result is still added to the row and to
        // the kept vector, so both stay in step with kLines.
        result.note = error.what();
      }
      row.push_back(Figure(result));
      kept.push_back(result);
    }
    table.Add(row);
  }
  out << "Slow link: output read at the line's rate; times from the keys' write (the program's exec for\n"
         "start-up) to the last byte at the far end, the delay included both ways. \"direct\": no line,\n"
         "at two window sizes.\n\n";
  table.Print(out);
  PrintTargets(results, out);
}

}  // namespace zt::bench
