#include "slow_link.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "key_encoder.h"
#include "proc_stats.h"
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
  std::string_view what;
  std::string_view program;  // "ztsetup", "dialog", "whiptail"
  std::span<const Approach> approach;
  std::span<const std::string_view> keys;  // none: the start-up itself
  bool oneByOne = false;
  ReplyMode replies = ReplyMode::kLegacy;  // the terminal: DA1 only, unless
  std::string_view label = {};             // ... named here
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

constexpr std::string_view kStartUp = "start-up";
constexpr std::string_view kXtermLabel = "ztsetup, xterm 379";
constexpr std::string_view kDa1Label = "ztsetup, DA1 only";
constexpr std::string_view kTypingBurst = "50-key typing burst";
constexpr std::string_view kTypingSlowly = "50 keys one by one";
constexpr std::string_view kPageBurst = "page-change burst";
constexpr std::string_view kBackspaceBurst = "10 Backspaces";

const std::vector<Measure>& Measures() {
  static const std::vector<Measure> all = [] {
    std::vector<Measure> list{
        {kStartUp, "ztsetup", kNowhere, kNoKeys, false, ReplyMode::kXterm, kXtermLabel},
        {kStartUp, "ztsetup", kNowhere, kNoKeys, false, ReplyMode::kLegacy, kDa1Label},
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

Result Run(const Measure& measure, const Line& line, const SlowLinkOptions& options) {
  const bool peer = measure.program != "ztsetup";
  SessionSetup setup;
  setup.argv.push_back(peer ? std::string(measure.program) : options.program);
  if (peer) {
    std::vector<std::string> args = PeerArgs(!measure.keys.empty());
    setup.argv.insert(setup.argv.end(), args.begin(), args.end());
  }
  setup.term = "xterm-256color";
  setup.replies = measure.replies;
  setup.link = Link{line.bytesPerSecond, milliseconds(line.delayMs)};
  setup.rows = line.rows;
  setup.columns = line.columns;
  const milliseconds quiet(options.quietMs);
  const std::string_view marker = !peer ? kMainMenu : measure.keys.empty() ? kPeerMenu : kPeerInput;
  Result result;
  PtySession session(setup);
  const Answer first = session.Collect(session.Forked(), {seconds(5), quiet, seconds(60), marker});
  if (!first.markerSeen) return {std::nullopt, first.bytes.size(), "first page not shown"};
  if (measure.keys.empty()) return {Ms(session.Forked() + *first.last - session.Executed()), first.bytes.size(), ""};
  for (const Approach& step : measure.approach) {
    auto bytes = Bytes(session, step.key);
    const Answer answer = session.Collect(session.Send(*bytes), {seconds(2), quiet, seconds(60), step.expect});
    if (!answer.markerSeen) return {std::nullopt, 0, "did not reach " + std::string(step.expect)};
  }
  if (measure.oneByOne) {
    for (std::string_view key : measure.keys) {
      const Answer answer = session.Collect(session.Send(*Bytes(session, key)), {seconds(2), quiet, seconds(60), {}});
      result.bytes += answer.bytes.size();
    }
    return result;
  }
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

using Results = std::map<std::pair<std::string, std::string>, std::vector<Result>>;

// The columns of kLines the targets name.
constexpr std::size_t k9600 = 0;
constexpr std::size_t k115200Delayed = 3;

// A start-up on one line against the best peer's there, as a ratio.
void StartUpTarget(const Results& results, std::size_t line, std::string_view ours, double limit,
                   std::ostream& out) {
  auto at = [&results, line](std::string_view program) -> std::optional<double> {
    auto it = results.find({std::string(kStartUp), std::string(program)});
    if (it == results.end() || it->second.size() <= line) return std::nullopt;
    return it->second[line].ms;
  };
  std::optional<double> best;
  for (std::string_view peer : {"dialog", "whiptail"})
    if (auto ms = at(peer); ms && (!best || *ms < *best)) best = ms;
  const std::optional<double> mine = at(ours);
  if (!mine || !best) return;
  const double ratio = *mine / *best;
  char text[192];
  std::snprintf(text, sizeof text, "  start-up at %s, %s: %.0f ms, %.2fx the best peer's %.0f ms (target <= %.2fx): ",
                std::string(kLines[line].name).c_str(), std::string(ours).c_str(), *mine, ratio, *best, limit);
  out << text << Verdict(ratio <= limit) << "\n";
}

void PrintTargets(const Results& results, std::ostream& out) {
  auto find = [&results](std::string_view what, std::string_view program) -> const std::vector<Result>* {
    auto it = results.find({std::string(what), std::string(program)});
    return it == results.end() ? nullptr : &it->second;
  };
  out << "\nTargets (the best peer of this run):\n";
  StartUpTarget(results, k9600, kXtermLabel, 0.6, out);
  StartUpTarget(results, k9600, kDa1Label, 0.75, out);
  StartUpTarget(results, k115200Delayed, kXtermLabel, 1.0, out);
  StartUpTarget(results, k115200Delayed, kDa1Label, 1.0, out);
  // The burst as it cost before keys typed ahead were held back: all six
  // pages painted, 8,902 bytes.
  constexpr double kPageBurstBefore = 8902;
  if (const auto* pages = find(kPageBurst, "ztsetup")) {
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

// The median of the runs by time; the bytes of every run are the same.
Result Median(const std::vector<Result>& runs) {
  std::vector<Result> timed;
  for (const Result& r : runs)
    if (r.ms) timed.push_back(r);
  if (timed.empty()) return runs.front();
  std::sort(timed.begin(), timed.end(), [](const Result& a, const Result& b) { return *a.ms < *b.ms; });
  return timed[timed.size() / 2];
}

// A session on a pseudo-terminal without a line, answering as xterm 379:
// the bytes up to the program's first wait for a key, and the peak resident
// memory (VmHWM) over a few keys. ztsetup: start, T, a typed character,
// Left, Right, F1, F10. The peers: their input line, a typed character,
// Left, Right, Esc. VmHWM is read before the last key, which ends the
// program, and once more after it if the program is still there.
struct StartFigures {
  std::size_t bytes = 0;
  long peakKb = 0;
  std::string note;
};

StartFigures StartSession(std::string_view program, const SlowLinkOptions& options) {
  const bool peer = program != "ztsetup";
  SessionSetup setup;
  setup.argv.push_back(peer ? std::string(program) : options.program);
  if (peer) {
    std::vector<std::string> args = PeerArgs(true);
    setup.argv.insert(setup.argv.end(), args.begin(), args.end());
  }
  setup.term = "xterm-256color";
  setup.replies = ReplyMode::kXterm;
  const milliseconds quiet(options.quietMs);
  PtySession session(setup);
  const Answer first =
      session.Collect(session.Forked(), {seconds(5), quiet, seconds(60), peer ? kPeerInput : kMainMenu});
  if (!first.markerSeen) return {first.bytes.size(), 0, "first page not shown"};
  StartFigures figures{first.bytes.size(), 0, ""};
  const std::vector<std::string_view> keys =
      peer ? std::vector<std::string_view>{"\"x\"", "Left", "Right", "Esc"}
           : std::vector<std::string_view>{"\"T\"", "\"x\"", "Left", "Right", "F1", "F10"};
  auto peak = [&session, &figures] {
    if (auto stats = ReadProcStats(session.Pid())) figures.peakKb = std::max(figures.peakKb, stats->peakResidentKb);
  };
  for (std::string_view key : keys) {
    if (key == keys.back()) peak();
    session.Collect(session.Send(*Bytes(session, key)), {seconds(2), quiet, seconds(10), {}});
  }
  peak();
  return figures;
}

void PrintStartSessions(const SlowLinkOptions& options, std::ostream& out) {
  Table table({"program", "bytes before the first key", "peak resident kB (VmHWM)"}, 1);
  std::optional<StartFigures> ours;
  for (std::string_view program : {"ztsetup", "dialog", "whiptail"}) {
    if (!options.only.empty() && !options.only.contains(std::string(program))) continue;
    std::vector<StartFigures> runs;
    for (int run = 0; run < options.runs; ++run) {
      try {
        runs.push_back(StartSession(program, options));
      } catch (const std::exception& error) {
        runs.push_back({0, 0, error.what()});
      }
    }
    std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.peakKb < b.peakKb; });
    const StartFigures& median = runs[runs.size() / 2];
    if (!median.note.empty()) {
      table.Add({std::string(program), "(" + median.note + ")", ""});
      continue;
    }
    std::string kb;
    for (const StartFigures& run : runs) kb += (kb.empty() ? "" : ", ") + std::to_string(run.peakKb);
    table.Add({std::string(program), std::to_string(median.bytes) + " B",
               std::to_string(median.peakKb) + " (runs: " + kb + ")"});
    if (program == "ztsetup") ours = median;
  }
  out << "\nStart on a pseudo-terminal without a line that answers as xterm 379 (median of " << options.runs
      << " runs; the peers in their input line):\n\n";
  table.Print(out);
  if (!ours) return;
  out << "\n  bytes before the first key wait: " << ours->bytes << " (target <= 1000): " << Verdict(ours->bytes <= 1000)
      << "\n  peak resident memory of the session: " << ours->peakKb
      << " kB (target <= 1500): " << Verdict(ours->peakKb <= 1500) << "\n";
}

}  // namespace

void RunSlowLink(const SlowLinkOptions& options, std::ostream& out) {
  std::vector<std::string> header{"measure", "program"};
  for (const Line& line : kLines) header.emplace_back(line.name);
  Table table(header, 2);
  Results results;
  for (const Measure& measure : Measures()) {
    if (!options.only.empty() && !options.only.contains(std::string(measure.program))) continue;
    const std::string program(measure.label.empty() ? measure.program : measure.label);
    std::vector<std::string> row{std::string(measure.what), program};
    auto& kept = results[{std::string(measure.what), program}];
    // A start-up is timed over the runs; the rest once, their bytes being exact.
    const int runs = measure.keys.empty() ? options.runs : 1;
    for (const Line& line : kLines) {
      std::vector<Result> tries;
      for (int run = 0; run < runs; ++run) {
        try {
          tries.push_back(Run(measure, line, options));
        } catch (const std::exception& error) {
          tries.push_back({std::nullopt, 0, error.what()});
        }
      }
      const Result result = Median(tries);
      row.push_back(Figure(result));
      kept.push_back(result);
    }
    table.Add(row);
  }
  out << "Slow link: output read at the line's rate; times from the keys' write (the program's exec for\n"
         "start-up, the median of "
      << options.runs
      << " runs) to the last byte at the far end, the delay included\n"
         "both ways: the terminal answers a question once it has arrived. The terminal answers only DA1\n"
         "unless named. \"direct\": no line, at two window sizes.\n\n";
  table.Print(out);
  PrintTargets(results, out);
  PrintStartSessions(options, out);
}

}  // namespace zt::bench
