/*
 * Turns the collected scenario results into the printed text report. Small extractor functions
 * each draw one optional number from a run, Over gathers that number across a result's runs and
 * summarizes it, and the Print functions lay the summaries out in tables. An absent result or
 * figure travels as a null pointer or an empty optional, and ends as n/a, an empty verdict or a
 * row left out of a judgement. PrintReport is the entry point: it writes the header, the start-up
 * summary, the per-key tables, the comparison, the targets and the notes, in that order. Every
 * result must point to its scenario, even one that was skipped.
 */
#include "report.h"

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

#include "summary.h"
#include "table.h"

namespace zt::bench {
namespace {

using Extract = std::function<std::optional<double>(const RunRecord&)>;

// Both names are matched letter for letter against Scenario::term by Find. If AllScenarios spells
// a terminal differently, the lookups return null and the comparison and target figures drop out
// without an error.
constexpr std::string_view kXterm = "xterm-256color";
constexpr std::string_view kScreen = "screen-256color";

// Takes at most one number from each run, so every run weighs the same however many keys it holds.
// A null result is accepted, which lets callers pass what Find returned without testing it.
std::optional<Summary> Over(const ScenarioResult* result, const Extract& extract) {
  if (result == nullptr) return std::nullopt;
  std::vector<double> values;
  // Runs whose extractor gives nothing are left out instead of counting as zero, so with 7 runs
  // and 2 gaps the summary rests on 5 values.
  for (const RunRecord& run : result->runs)
    if (auto value = extract(run)) values.push_back(*value);
  return Summarize(std::move(values));
}

std::optional<double> StartupMs(const RunRecord& run) { return run.startupMs; }

std::optional<double> StartupBytes(const RunRecord& run) {
  if (!run.startupBytes) return std::nullopt;
  return static_cast<double>(*run.startupBytes);
}

// The idle readers give nothing when the run has no idle record. A zero there would look like a
// perfect result, since zero ticks is the target.
std::optional<double> IdleTicks(const RunRecord& run) {
  if (!run.idle) return std::nullopt;
  return static_cast<double>(run.idle->cpuTicks);
}

std::optional<double> IdleSwitches(const RunRecord& run) {
  if (!run.idle) return std::nullopt;
  return static_cast<double>(run.idle->contextSwitches);
}

std::optional<double> PeakKb(const RunRecord& run) {
  if (!run.idle) return std::nullopt;
  return static_cast<double>(run.idle->peakResidentKb);
}

// The slowest lone Esc of a run: Esc written to the first byte of its answer.
Extract LoneEsc(const Scenario& scenario) {
  // The scenario is captured by reference and must outlive the returned function. Steps and script
  // are matched by index, so a run may hold fewer steps than the script but not more. Latencies of
  // 1.2 and 3.4 ms in one run give 3.4 as that run's value; a run without a timed Esc gives
  // nothing.
  return [&scenario](const RunRecord& run) -> std::optional<double> {
    std::optional<double> worst;
    for (std::size_t i = 0; i < run.steps.size(); ++i)
      if (scenario.script[i].kind == StepKind::kEsc && run.steps[i].latencyMs)
        worst = std::max(worst.value_or(0.0), *run.steps[i].latencyMs);
    return worst;
  };
}

// The index is captured by value, so the extractor stays valid after the caller's loop moves on.
Extract StepBytes(std::size_t i) {
  return [i](const RunRecord& run) -> std::optional<double> {
    // A run can stop before the end of the script, hence the bounds test. A step that was not
    // reached is dropped too, so its byte count does not enter the median.
    if (i >= run.steps.size() || !run.steps[i].reached) return std::nullopt;
    return static_cast<double>(run.steps[i].bytes);
  };
}

Extract StepLatency(std::size_t i) {
  return [i](const RunRecord& run) -> std::optional<double> {
    if (i >= run.steps.size()) return std::nullopt;
    return run.steps[i].latencyMs;
  };
}

Extract StepFresh(std::size_t i) {
  return [i](const RunRecord& run) -> std::optional<double> {
    // Only steps with a measured fresh paint have this figure; the others leave the column without
    // a value and StepCheck without a limit for a page change.
    if (i >= run.steps.size() || !run.steps[i].freshPaintBytes) return std::nullopt;
    return static_cast<double>(*run.steps[i].freshPaintBytes);
  };
}

bool Typed(StepKind kind) { return kind == StepKind::kTypedAtEnd || kind == StepKind::kTypedInside; }

// Every sample of the typed characters' latencies (or bytes at the end of a
// field) in all runs.
std::optional<Summary> PooledTyped(const ScenarioResult* result, bool bytesAtEnd) {
  // Unlike Over, this keeps each key as its own sample. The ztsetup script has 8 characters typed
  // at the end and 3 inside, so 7 complete runs give 56 byte samples or 77 latencies.
  if (result == nullptr) return std::nullopt;
  std::vector<double> values;
  for (const RunRecord& run : result->runs)
    for (std::size_t i = 0; i < run.steps.size(); ++i) {
      const StepKind kind = result->scenario->script[i].kind;
      if (!run.steps[i].reached) continue;
      // Bytes are taken only from characters typed at the end, because one typed inside also has
      // to redraw the text behind it and its cost grows with that text. Latencies take both kinds.
      if (bytesAtEnd && kind == StepKind::kTypedAtEnd)
        values.push_back(static_cast<double>(run.steps[i].bytes));
      if (!bytesAtEnd && Typed(kind) && run.steps[i].latencyMs)
        values.push_back(*run.steps[i].latencyMs);
    }
  return Summarize(std::move(values));
}

// The pointer leads into the caller's vector and holds only while that vector is unchanged.
// Skipped results are passed over, so a program that did not run looks the same as one that was
// never listed: null.
const ScenarioResult* Find(const std::vector<ScenarioResult>& results, std::string_view name,
                           std::string_view term) {
  for (const ScenarioResult& result : results)
    if (result.skipped.empty() && result.scenario->name == name && result.scenario->term == term)
      return &result;
  return nullptr;
}

std::string Ratio(const std::optional<Summary>& ours, const std::optional<Summary>& theirs) {
  // A peer's median can be zero, for instance CPU ticks while waiting, and a division by it would
  // print no usable ratio. A zero on our side is fine and gives a ratio of 0.
  if (!ours || !theirs || theirs->median == 0) return "n/a";
  return Format(ours->median / theirs->median, 2) + "x";
}

// hardware_concurrency may return 0 when the count cannot be determined, and the header then
// prints that 0.
void PrintHeader(std::ostream& out, const Settings& settings) {
  out << "ztbench: " << settings.program << "\n"
      << settings.runs
      << " fresh run(s) of each program: a new 80x25 pseudo-terminal, LANG=C.UTF-8,"
      << " an empty temporary directory;\n"
      << "an answer ends after " << settings.quietMs << " ms of silence (not counted);"
      << " waiting " << Format(settings.waitSeconds, 1) << " s at the first page.\n"
      << "Figures: median [min-max] over the runs. Times in ms: start-up from the exec to the last "
         "byte"
      << " of the first page;\n"
      << "a key from its write to the last byte of its answer; a lone Esc to the first byte.\n"
      << "Machine: " << std::thread::hardware_concurrency() << " CPUs, load average "
      << settings.loadBefore << " at the start and " << settings.loadAfter
      << " at the end (other work disturbs the times).\n";
}

void PrintSummary(std::ostream& out, const std::vector<ScenarioResult>& results) {
  out << "\n== Start-up, waiting at the first page, lone Esc\n";
  Table table({"program", "TERM", "start-up ms", "start-up bytes", "lone Esc ms", "CPU ticks",
               "ctx switches", "VmHWM kB"},
              2);
  // Skip reasons are collected during the loop and written after the table, so they stand together
  // below it.
  std::string skipped;
  for (const ScenarioResult& result : results) {
    const Scenario& s = *result.scenario;
    if (!result.skipped.empty()) {
      skipped += "skipped: " + s.name + ", " + s.term + " (" + result.skipped + ")\n";
      continue;
    }
    table.Add({s.name, s.term, Format(Over(&result, StartupMs), 2),
               Format(Over(&result, StartupBytes), 0), Format(Over(&result, LoneEsc(s)), 2),
               Format(Over(&result, IdleTicks), 0), Format(Over(&result, IdleSwitches), 0),
               Format(Over(&result, PeakKb), 0)});
  }
  table.Print(out);
  out << skipped;
}

// The per-key target of a ztsetup step, checked on the median bytes.
std::string StepCheck(const Step& step, const std::optional<Summary>& bytes,
                      const std::optional<Summary>& fresh) {
  // An empty string means no verdict, either because nothing was measured or because the kind has
  // no limit. The limits are inclusive: a median of exactly 2 bytes passes for a character typed
  // at the end. WorstStep and the limit texts in PrintTargets repeat these numbers, so change all
  // three together.
  if (!bytes) return "";
  auto verdict = [](bool pass, const std::string& limit) {
    return (pass ? "ok <= " : "MISS > ") + limit;
  };
  switch (step.kind) {
    case StepKind::kTypedAtEnd:
      return verdict(bytes->median <= 2, "2");
    case StepKind::kLeftRight:
      return verdict(bytes->median <= 3, "3");
    case StepKind::kTypedInside: {
      // The allowance grows with the cells the key shifts. Typing q turns "Sale CatXY-" into
      // "Sqale CatXY", which changes 10 of the 11 cells, so the limit is 18 bytes.
      const double limit = static_cast<double>(ChangedCells(step) + 8);
      return verdict(bytes->median <= limit, Format(limit, 0));
    }
    case StepKind::kPageChange:
      // Without a fresh paint of the same page there is nothing to compare with, so the step stays
      // unjudged instead of failing.
      if (!fresh) return "";
      return verdict(bytes->median <= fresh->median, "fresh paint");
    default:
      return "";
  }
}

void PrintSteps(std::ostream& out, const ScenarioResult& result) {
  const Scenario& s = *result.scenario;
  // Compares the program, not the scenario name, so the kitty keys scenario is checked against the
  // targets as well. Peers get an empty target column.
  const bool ours = s.program == "ztsetup";
  out << "\n== Keys: " << s.name << ", TERM=" << s.term << "\n";
  // One run whose first key arrived is enough to print the table. If none got that far, every row
  // would be empty, so a pointer to the notes is printed instead.
  const bool reached = std::any_of(
      result.runs.begin(), result.runs.end(),
      [](const RunRecord& run) { return !run.steps.empty() && run.steps.front().reached; });
  if (!reached) {
    out << "(no key reached the program; see the notes)\n";
    return;
  }
  Table table({"#", "key", "kind", "bytes", "latency ms", "fresh paint", "target"}, 3);
  // Walks the script, not the recorded steps, so keys that some or all runs failed to reach still
  // get a row. Numbers are printed from 1, as WorstStep does, so a "#5" there can be looked up
  // here.
  for (std::size_t i = 0; i < s.script.size(); ++i) {
    const Step& step = s.script[i];
    const auto bytes = Over(&result, StepBytes(i));
    const auto fresh = Over(&result, StepFresh(i));
    std::string kind(KindName(step.kind));
    // The peers' inside keys carry no before and after text, so a cell count for them would be a
    // meaningless 0.
    if (step.kind == StepKind::kTypedInside && !step.before.empty())
      kind += " (" + std::to_string(ChangedCells(step)) + " cells)";
    table.Add({std::to_string(i + 1), std::string(step.key), kind, Format(bytes, 0),
               Format(Over(&result, StepLatency(i)), 3), Format(fresh, 0),
               ours ? StepCheck(step, bytes, fresh) : ""});
  }
  table.Print(out);
}

void PrintComparison(std::ostream& out, const std::vector<ScenarioResult>& results) {
  const ScenarioResult* zt = Find(results, "ztsetup", kXterm);
  // Where one column's figures come from.
  struct Sources {
    const ScenarioResult* menu;
    const ScenarioResult* menuScreen;
    const ScenarioResult* input;
  };
  // The order must follow the header of the table below: dialog first, then whiptail, each filling
  // a figure and a ratio column.
  const std::vector<Sources> peers{
      {Find(results, "dialog --menu", kXterm), Find(results, "dialog --menu", kScreen),
       Find(results, "dialog --inputbox", kXterm)},
      {Find(results, "whiptail --menu", kXterm), Find(results, "whiptail --menu", kScreen),
       Find(results, "whiptail --inputbox", kXterm)},
  };
  out << "\n== ztsetup beside its peers (TERM=xterm-256color unless named; ratio = ztsetup / "
         "peer)\n";
  Table table({"figure", "ztsetup", "dialog", "ratio", "whiptail", "ratio"}, 1);
  using Pick = std::function<std::optional<Summary>(const Sources&)>;
  auto row = [&](const std::string& label, int decimals, const Pick& pick) {
    // The ztsetup script covers both the menu and the input fields, so one result serves as menu
    // and input, where each peer needs two scenarios.
    const auto ours = pick(Sources{zt, Find(results, "ztsetup", kScreen), zt});
    std::vector<std::string> cells{label, Format(ours, decimals)};
    for (const Sources& peer : peers) {
      const auto theirs = pick(peer);
      cells.push_back(Format(theirs, decimals));
      cells.push_back(Ratio(ours, theirs));
    }
    table.Add(cells);
  };
  row("start-up ms", 2, [](const Sources& p) { return Over(p.menu, StartupMs); });
  row("start-up bytes", 0, [](const Sources& p) { return Over(p.menu, StartupBytes); });
  row("start-up bytes, screen-256color", 0,
      [](const Sources& p) { return Over(p.menuScreen, StartupBytes); });
  row("lone Esc ms", 2, [](const Sources& p) {
    // The test is needed here because LoneEsc takes the scenario by reference, so a null menu
    // would be dereferenced before Over could check it.
    return p.menu ? Over(p.menu, LoneEsc(*p.menu->scenario)) : std::nullopt;
  });
  row("CPU ticks while waiting", 0, [](const Sources& p) { return Over(p.menu, IdleTicks); });
  row("context switches while waiting", 0,
      [](const Sources& p) { return Over(p.menu, IdleSwitches); });
  row("peak resident kB (VmHWM)", 0, [](const Sources& p) { return Over(p.menu, PeakKb); });
  row("typed character ms", 3, [](const Sources& p) { return PooledTyped(p.input, false); });
  row("typed character at the end, bytes", 0,
      [](const Sources& p) { return PooledTyped(p.input, true); });
  table.Print(out);
}

struct Verdict {
  std::string measured;
  std::optional<bool> pass;  // nothing: not measured
};

std::string Word(const std::optional<bool>& pass) {
  if (!pass) return "n/a";
  return *pass ? "pass" : "MISS";
}

// The worst step of one kind against its per-step limit, on medians.
Verdict WorstStep(const ScenarioResult* result, StepKind kind) {
  if (result == nullptr) return {"n/a", std::nullopt};
  const auto& script = result->scenario->script;
  std::optional<double> worstExcess;
  std::string measured;
  int count = 0;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i].kind != kind) continue;
    const auto bytes = Over(result, StepBytes(i));
    if (!bytes) continue;
    // Only the four kinds handled below have a limit; another kind would be judged against 0, so
    // add its limit here before asking for it.
    double limit = 0;
    std::string of;
    if (kind == StepKind::kTypedAtEnd) limit = 2;
    if (kind == StepKind::kLeftRight) limit = 3;
    if (kind == StepKind::kTypedInside) {
      limit = static_cast<double>(ChangedCells(script[i]) + 8);
      of = " for " + std::to_string(ChangedCells(script[i])) + " cells";
    }
    if (kind == StepKind::kPageChange) {
      const auto fresh = Over(result, StepFresh(i));
      if (!fresh) continue;
      limit = fresh->median;
      of = " of " + Format(fresh->median, 0);
    }
    // Counted only once both the bytes and the limit are known, so the printed number of keys can
    // be lower than the script's.
    ++count;
    const double excess = bytes->median - limit;
    // The strict comparison keeps the earliest step when two are equally far over.
    if (!worstExcess || excess > *worstExcess) {
      worstExcess = excess;
      measured = "worst #" + std::to_string(i + 1) + " " + std::string(script[i].key) + ": " +
                 Format(bytes->median, 0) + of;
    }
  }
  if (!worstExcess) return {"n/a", std::nullopt};
  return {measured + " (" + std::to_string(count) + " keys)", *worstExcess <= 0};
}

// With useMax the largest run decides, so one run with 1 tick among six with 0 fails a limit of 0
// although the median is 0. The printed figure is formatted the same way in both modes.
Verdict AtMost(const std::optional<Summary>& summary, double limit, int decimals,
               bool useMax = false) {
  if (!summary) return {"n/a", std::nullopt};
  return {Format(summary, decimals), (useMax ? summary->max : summary->median) <= limit};
}

void PrintTargets(std::ostream& out, const Settings& settings,
                  const std::vector<ScenarioResult>& results) {
  const ScenarioResult* zt = Find(results, "ztsetup", kXterm);
  const ScenarioResult* ztScreen = Find(results, "ztsetup", kScreen);
  const ScenarioResult* kitty = Find(results, "ztsetup (kitty keys)", kXterm);
  const ScenarioResult* dialog = Find(results, "dialog --menu", kXterm);
  const ScenarioResult* whiptail = Find(results, "whiptail --menu", kXterm);
  out << "\n== Targets (medians; the waiting figures on every run)\n";
  Table table({"target", "limit", "measured", ""}, 4);
  auto add = [&table](const std::string& target, const std::string& limit, const Verdict& v) {
    table.Add({target, limit, v.measured, Word(v.pass)});
  };
  add("first paint of the main menu, xterm-256color", "<= 1000 bytes",
      AtMost(Over(zt, StartupBytes), 1000, 0));
  add("first paint of the main menu, screen-256color", "<= 1750 bytes",
      AtMost(Over(ztScreen, StartupBytes), 1750, 0));
  for (const ScenarioResult* r : {zt, ztScreen}) {
    const std::string term = r != nullptr ? ", " + r->scenario->term : "";
    add("page change" + term, "<= a fresh paint", WorstStep(r, StepKind::kPageChange));
    add("typed character at the end of a field" + term, "<= 2 bytes",
        WorstStep(r, StepKind::kTypedAtEnd));
    add("typed inside the text, insert mode" + term, "<= cells + 8 bytes",
        WorstStep(r, StepKind::kTypedInside));
    add("Left and Right" + term, "<= 3 bytes", WorstStep(r, StepKind::kLeftRight));
  }
  {
    const auto ours = Over(zt, StartupMs);
    const auto theirs = Over(dialog, StartupMs);
    Verdict v{"n/a", std::nullopt};
    // The verdict uses the unrounded medians. With 5.02 ms against 10 ms the ratio prints as
    // 0.50x, yet the target is missed.
    if (ours && theirs && theirs->median > 0)
      v = {Format(ours->median, 2) + " vs " + Format(theirs->median, 2) +
               " ms = " + Ratio(ours, theirs),
           ours->median <= theirs->median / 2};
    add("start-up time beside dialog's", "<= 0.5x", v);
  }
  add("lone Esc, legacy terminal", "<= 30 ms",
      AtMost(zt ? Over(zt, LoneEsc(*zt->scenario)) : std::nullopt, 30, 2));
  {
    Verdict v{"n/a (the program never asked CSI ? u)", std::nullopt};
    // One run that asked is enough for a judgement. This also proves kitty is not null before its
    // scenario is used below.
    const bool asked = kitty && std::any_of(kitty->runs.begin(), kitty->runs.end(),
                                            [](const RunRecord& run) { return run.kittyQueried; });
    if (asked) {
      v = AtMost(Over(kitty, LoneEsc(*kitty->scenario)), 2, 2);
      const bool pushed = std::any_of(kitty->runs.begin(), kitty->runs.end(),
                                      [](const RunRecord& run) { return run.kittyFlags != 0; });
      // The remark only explains the figure; pass or miss is still decided by the measured time.
      if (!pushed) v.measured += " (asked, but pushed no flags)";
    }
    add("lone Esc, kitty keyboard protocol", "<= 2 ms", v);
  }
  const std::string waiting = " over " + Format(settings.waitSeconds, 1) + " s waiting";
  add("CPU ticks" + waiting, "0 (every run)", AtMost(Over(zt, IdleTicks), 0, 0, true));
  add("context switches" + waiting, "0 (every run)", AtMost(Over(zt, IdleSwitches), 0, 0, true));
  {
    const auto ours = Over(zt, PeakKb);
    Verdict v = AtMost(ours, 1500, 0);
    for (const ScenarioResult* peer : {dialog, whiptail}) {
      const auto theirs = Over(peer, PeakKb);
      // When our own figure is absent v.pass is empty, and this continue is what keeps it from
      // being dereferenced below. A peer without a figure is passed over, so the verdict rests on
      // the fixed limit and the peers that were measured.
      if (!ours || !theirs) continue;
      v.measured += ", " + peer->scenario->program + " " + Format(theirs->median, 0);
      // Once false, the verdict stays false for the remaining peers. Equal memory does not pass,
      // unlike the inclusive fixed limit.
      v.pass = *v.pass && ours->median < theirs->median;
    }
    add("peak resident memory (VmHWM kB)", "< every peer's, <= 1500", v);
  }
  add("latency of a typed character", "<= 0.5 ms median", AtMost(PooledTyped(zt, false), 0.5, 3));
  table.Print(out);
}

// The fresh paints are the program's own redraw after SIGCONT. Where the
// first page comes back, that redraw can be set against the first paint at
// start-up: much more means the redraw does more than paint once, and the
// fresh-paint limits are loose by as much.
std::optional<std::string> RedrawCheck(const ScenarioResult& result) {
  const Scenario& s = *result.scenario;
  const auto first = Over(&result, StartupBytes);
  if (!s.freshPaintProbe || !first) return std::nullopt;
  for (std::size_t i = 0; i < s.script.size(); ++i) {
    // Picks the steps that lead back to the first page, recognised by the same marker text that
    // ended the start-up.
    if (s.script[i].expect != s.startMarker) continue;
    const auto fresh = Over(&result, StepFresh(i));
    // A quarter more than the first paint is tolerated: with 900 bytes at start-up, 1125 gives no
    // note and 1126 does. The first step over the line is reported and the rest are not examined.
    if (!fresh || fresh->median <= 1.25 * first->median) continue;
    return "the redraw of the first page after SIGCONT takes " + Format(fresh->median, 0) +
           " bytes against " + Format(first->median, 0) +
           " for its first paint, so the fresh-paint limits are loose";
  }
  return std::nullopt;
}

void PrintNotes(std::ostream& out, const std::vector<ScenarioResult>& results) {
  bool any = false;
  auto print = [&](const ScenarioResult& result, const std::string& text) {
    // The heading waits for the first note, so a report without notes has no empty section. The
    // flag is shared by all results, which keeps the heading from being repeated.
    if (!any) out << "\n== Notes\n";
    any = true;
    out << result.scenario->name << ", " << result.scenario->term << ": " << text << "\n";
  };
  for (const ScenarioResult& result : results) {
    // Equal texts are merged within one result and come out in alphabetical order, not in the
    // order in which they occurred.
    std::map<std::string, int> counts;
    for (const RunRecord& run : result.runs)
      for (const std::string& note : run.notes) ++counts[note];
    for (const auto& [note, count] : counts)
      print(result, note + " (" + std::to_string(count) + " of " +
                        std::to_string(result.runs.size()) + " runs)");
    if (auto check = RedrawCheck(result)) print(result, *check);
  }
}

}  // namespace

void PrintReport(std::ostream& out, const Settings& settings,
                 const std::vector<ScenarioResult>& results) {
  PrintHeader(out, settings);
  PrintSummary(out, results);
  // Skipped results are left out here because PrintSummary has already given the reason for each.
  for (const ScenarioResult& result : results)
    if (result.skipped.empty()) PrintSteps(out, result);
  PrintComparison(out, results);
  PrintTargets(out, settings, results);
  PrintNotes(out, results);
}

}  // namespace zt::bench
