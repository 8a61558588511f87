// ztbench: whole-program benchmarks of ztsetup beside dialog and whiptail,
// each run in a pseudo-terminal. See README.md beside this file.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "report.h"
#include "slow_link.h"
#include "trial.h"
#include "windows_figures.h"

namespace zt::bench {
namespace {

// The defaults quoted here are plain text and must be kept in step by hand: the program path is
// set in Parse, and the 3 runs of the slow-link report in Main.
constexpr const char* kUsage =
    "usage: ztbench [--program PATH] [--runs N] [--wait SECONDS] [--quiet-ms MS]\n"
    "               [--only NAME[,NAME...]] [--slow-link]\n"
    "  --program   the ztsetup to measure (default build/ztsetup)\n"
    "  --runs      fresh runs of every program (default 7; with --slow-link, of each\n"
    "              start-up, default 3)\n"
    "  --wait      seconds to wait at the first page, counting CPU and switches (default 10)\n"
    "  --quiet-ms  silence that ends an answer (default 50)\n"
    "  --only      programs to run: ztsetup, dialog, whiptail (default all that are installed)\n"
    "  --slow-link the slow-link report instead: behind 9600 and 115200 baud, with and\n"
    "              without 100 ms of delay (bench/README.md)\n"
    "  --windows EXE --empty EXE --wine-prefix DIR\n"
    "              the Windows report instead: EXE (ztsetup.exe) under Wine beside the\n"
    "              --program, and the empty console program for Wine's own share\n";

// The settings of all three reports are parsed into one object; Main picks the report from it
// afterwards. runsGiven records that --runs was typed, because the value in settings cannot show
// whether it is a default, and the slow-link report has a default of its own.
struct Options {
  Settings settings;
  std::set<std::string> only;
  bool slowLink = false;
  bool runsGiven = false;
  WindowsOptions windows;
};

[[noreturn]] void Usage(const std::string& problem) {
  std::cerr << "ztbench: " << problem << "\n" << kUsage;
  std::exit(2);
}

// The whole text has to be a number inside low..high, both ends included: "7x" stops strtod at the
// x and is refused, as is an empty string. Callers that cast the result to int drop the fraction,
// so --runs 2.9 means 2.
double Number(const char* text, const char* option, double low, double high) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || value < low || value > high)
    Usage(std::string("bad value for ") + option + ": " + text);
  return value;
}

Options Parse(int argc, char** argv) {
  Options options;
  options.settings.program = "build/ztsetup";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    // Being the one option besides --help without a value, it has to be handled before the next
    // argument is consumed below.
    if (arg == "--slow-link") {
      options.slowLink = true;
      continue;
    }
    if (i + 1 >= argc) Usage("missing value for " + arg);
    const char* value = argv[++i];
    if (arg == "--program") {
      options.settings.program = value;
    } else if (arg == "--runs") {
      options.settings.runs = static_cast<int>(Number(value, "--runs", 1, 1000));
      options.runsGiven = true;
    } else if (arg == "--wait") {
      options.settings.waitSeconds = Number(value, "--wait", 0, 3600);
    } else if (arg == "--quiet-ms") {
      options.settings.quietMs = static_cast<int>(Number(value, "--quiet-ms", 5, 10000));
    } else if (arg == "--windows") {
      options.windows.windowsProgram = value;
    } else if (arg == "--empty") {
      options.windows.emptyProgram = value;
    } else if (arg == "--wine-prefix") {
      options.windows.winePrefix = value;
    } else if (arg == "--only") {
      // Names are added to the set, so a repeated --only widens the choice, whereas a repeated
      // --program or --runs replaces the earlier value.
      std::stringstream names(value);
      for (std::string name; std::getline(names, name, ',');) options.only.insert(name);
    } else {
      Usage("unknown option " + arg);
    }
  }
  return options;
}

// The 1, 5 and 15 minute load averages.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  // The three averages stay text, as they are only joined again; a failed read yields a word
  // instead of stopping the benchmark.
  if (!(file >> one >> five >> fifteen)) return "unknown";
  return one + " " + five + " " + fifteen;
}

// Tries each PATH directory in turn for an executable of this name, with a short fallback list
// when PATH is unset. Empty PATH entries are passed over.
bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

// Runs as a signal handler, so it keeps to async-signal-safe calls: iostreams or std::exit here
// could deadlock or corrupt state that the interrupted code was using. The exit status is 3 when
// the alarm fired and 130 for every other signal.
extern "C" void Abandon(int signal) {
  KillAllSessions();
  const char* message = signal == SIGALRM ? "ztbench: out of time, programs killed\n"
                                          : "ztbench: interrupted, programs killed\n";
  [[maybe_unused]] ssize_t n = write(2, message, std::strlen(message));
  _exit(signal == SIGALRM ? 3 : 130);
}

// However the harness ends, its programs end too (they also die with it
// through PR_SET_PDEATHSIG); a watchdog bounds the whole run.
void Guard(const Settings& settings, std::size_t scenarios) {
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM}) std::signal(s, Abandon);
  // The time allowed grows with the work: 7 runs with a 10 second wait and 4 scenarios give 120 +
  // 7 * (10 + 240) = 1870 seconds.
  const double perRun = settings.waitSeconds + 60.0 * static_cast<double>(scenarios);
  alarm(static_cast<unsigned>(120 + settings.runs * perRun));
}

// One round: every program started, alone; then all of them waiting side by
// side; then every key script, alone. The first start of a round follows
// the previous round's scripts, so the order of the starts turns by one
// each round, and no program always comes first.
void Round(int round, const std::vector<ScenarioResult*>& active, const Options& options) {
  const Timing timing{std::chrono::milliseconds(options.settings.quietMs)};
  std::vector<std::unique_ptr<Trial>> trials;
  for (ScenarioResult* result : active) {
    const Scenario& s = *result->scenario;
    trials.push_back(std::make_unique<Trial>(
        s, s.program == "ztsetup" ? options.settings.program : s.program, timing));
  }
  // With three trials, round 1 starts them in the order 1, 2, 0 and round 2 in the order 2, 0, 1.
  // When nothing is active the body never runs, so the remainder is never taken by zero.
  for (std::size_t k = 0; k < trials.size(); ++k)
    trials[(k + static_cast<std::size_t>(round)) % trials.size()]->Start();
  for (auto& trial : trials) trial->BeginIdle();
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(options.settings.waitSeconds));
  // All trials are drained in turn about every 20 ms; the last sleep is cut to the time left, so
  // the wait does not overrun by a whole step. With --wait 0 the loop is skipped, but BeginIdle
  // and EndIdle still pair up.
  while (Clock::now() < end) {
    for (auto& trial : trials) trial->DrainIdle();
    std::this_thread::sleep_for(
        std::min<Clock::duration>(std::chrono::milliseconds(20), end - Clock::now()));
  }
  for (auto& trial : trials) trial->EndIdle();
  // trials was filled in the order of active, so index i means the same scenario in both; only the
  // starts above are rotated.
  for (std::size_t i = 0; i < trials.size(); ++i) {
    trials[i]->RunScript();
    active[i]->runs.push_back(trials[i]->Record());
  }
}

int Main(int argc, char** argv) {
  Options options = Parse(argc, argv);
  // Each session changes to its own temporary directory before the exec, so a relative path such
  // as build/ztsetup would no longer be found there.
  const std::filesystem::path program = std::filesystem::absolute(options.settings.program);
  if (access(program.c_str(), X_OK) != 0)
    Usage("cannot run " + program.string() + " (build it first)");
  options.settings.program = program.string();
  // Tested first, so --windows wins over --slow-link when both are given. Of the general settings
  // only the program, the runs and the quiet time are handed on.
  if (!options.windows.windowsProgram.empty()) {
    WindowsOptions& windows = options.windows;
    if (windows.emptyProgram.empty() || windows.winePrefix.empty())
      Usage("--windows needs --empty and --wine-prefix");
    windows.linuxProgram = options.settings.program;
    windows.windowsProgram = std::filesystem::absolute(windows.windowsProgram).string();
    windows.emptyProgram = std::filesystem::absolute(windows.emptyProgram).string();
    windows.winePrefix = std::filesystem::absolute(windows.winePrefix).string();
    windows.runs = options.settings.runs;
    windows.quietMs = options.settings.quietMs;
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM}) std::signal(s, Abandon);
    // Seven runs allow 300 + 840 = 1140 seconds before Abandon is called.
    alarm(static_cast<unsigned>(300 + 120 * windows.runs));
    RunWindowsFigures(windows, std::cout);
    return 0;
  }
  if (options.slowLink) {
    SlowLinkOptions slow{options.settings.program, options.only, options.settings.quietMs,
                         options.runsGiven ? options.settings.runs : 3};
    for (const char* peer : {"dialog", "whiptail"})
      if (!OnPath(peer) && slow.only.empty()) std::cerr << "ztbench: " << peer << " is not installed\n";
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGALRM}) std::signal(s, Abandon);
    // Half an hour for each run, so 90 minutes with the default of 3.
    alarm(static_cast<unsigned>(1800 * slow.runs));
    RunSlowLink(slow, std::cout);
    return 0;
  }

  // Results point into this vector, and active points into results. Neither may grow once those
  // pointers are taken, which is why active is filled in a separate loop after results is
  // complete.
  const std::vector<Scenario> scenarios = AllScenarios();
  std::vector<ScenarioResult> results;
  std::vector<ScenarioResult*> active;
  for (const Scenario& s : scenarios) results.push_back({&s, {}, {}});
  for (ScenarioResult& result : results) {
    const std::string& name = result.scenario->program;
    // A scenario left out keeps its entry with the reason, and PrintReport receives it too.
    // ztsetup is not looked up on PATH, since its own path was checked above.
    if (!options.only.empty() && options.only.count(name) == 0)
      result.skipped = "not asked for";
    else if (name != "ztsetup" && !OnPath(name))
      result.skipped = "not installed";
  }
  for (ScenarioResult& result : results)
    if (result.skipped.empty()) active.push_back(&result);

  options.settings.loadBefore = LoadAverage();
  Guard(options.settings, active.size());
  for (int run = 1; run <= options.settings.runs; ++run) {
    // Progress goes to stderr, which leaves stdout to the report alone.
    std::cerr << "ztbench: run " << run << " of " << options.settings.runs << "\n";
    Round(run, active, options);
  }
  // Cancels the watchdog, so that it cannot fire while the finished results are being printed.
  alarm(0);
  options.settings.loadAfter = LoadAverage();
  PrintReport(std::cout, options.settings, results);
  return 0;
}

}  // namespace
}  // namespace zt::bench

int main(int argc, char** argv) { return zt::bench::Main(argc, argv); }
