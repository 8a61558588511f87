/*
 * Times three programs in turn, a native one and two under Wine, and prints their figures side by
 * side. RunWindowsFigures starts a Wine server for the prefix, lets RunOnce launch each program
 * afresh in every run, and stops the server before it writes the report. Contenders and their
 * Figures sit in parallel vectors joined by index, and the closing comparison counts on that
 * order. A session that throws std::runtime_error costs a note and some samples, while a failing
 * server command throws and ends the whole measurement.
 */
#include "windows_figures.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "pty_session.h"
#include "summary.h"
#include "table.h"

namespace zt::bench {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Wine's first start in a prefix is slow, and a loaded machine slows every
// start; the figures are taken, never judged.
constexpr auto kFirstPageWithin = seconds(20);
constexpr auto kFirstPageLimit = seconds(30);
constexpr auto kAnswerWithin = seconds(2);
constexpr auto kAnswerLimit = seconds(5);
// Each is sent alone and is also the marker waited for in the answer. Seven runs thus give up to 7
// x 3 = 21 echo samples for each program.
constexpr std::array<std::string_view, 3> kTyped{"1", "2", "3"};

struct Contender {
  std::string name;
  std::vector<std::string> argv;
  // The views point at string literals in the contender list; a text built at run time would have
  // to outlive the Contender.
  std::string_view startMarker;
  std::string_view fieldKey;     // opens a page with a text field; empty: keys echo at once
  std::string_view fieldMarker;  // shown once that page is up
};

// Samples of one program over all runs. The vectors can differ in length: a run without a first
// page adds to none of them, and one that stops at the second character adds a single echo.
struct Figures {
  std::vector<double> startupMs;
  std::vector<double> startupBytes;
  std::vector<double> echoMs;
  std::vector<std::string> notes;
};

// The conversion to double keeps fractions that a cast to whole milliseconds would drop: 1500
// microseconds give 1.5.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Going through env sets the variables for this one program, so the Linux contender runs without
// them. WINEDEBUG=-all silences debug output that could be counted among the page's bytes, and the
// empty override for mscoree and mshtml keeps Wine from offering to install Mono and Gecko.
std::vector<std::string> UnderWine(const WindowsOptions& options, const std::string& program) {
  return {"env", "WINEPREFIX=" + options.winePrefix, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=",
          "wine", program};
}

// One fresh start: the first page timed from the exec, then each typed
// character to the end of its answer.
void RunOnce(const Contender& contender, const WindowsOptions& options, Figures& figures) {
  SessionSetup setup;
  setup.argv = contender.argv;
  setup.term = "xterm-256color";
  const auto quiet = milliseconds(options.quietMs);
  try {
    PtySession session(setup);
    const Answer page =
        session.Collect(session.Forked(), {kFirstPageWithin, quiet, kFirstPageLimit, contender.startMarker});
    // Returns before a sample is stored, so a half-drawn page never enters the medians.
    if (!page.markerSeen) {
      figures.notes.push_back("first page not shown (" + std::to_string(page.bytes.size()) + " bytes)");
      return;
    }
    // page.last counts from the fork, the moment handed to Collect, so it is turned into an
    // instant before the exec time is taken off. With the exec 2 ms after the fork and the last
    // byte at 42 ms, the figure is 40 ms.
    figures.startupMs.push_back(Ms(session.Forked() + *page.last - session.Executed()));
    figures.startupBytes.push_back(static_cast<double>(page.bytes.size()));
    if (!contender.fieldKey.empty()) {
      const Answer field = session.Collect(session.Send(contender.fieldKey),
                                           {kAnswerWithin, quiet, kAnswerLimit, contender.fieldMarker});
      if (!field.markerSeen) {
        figures.notes.push_back("the page with the field was not shown");
        return;
      }
    }
    for (std::string_view typed : kTyped) {
      const Answer echo = session.Collect(session.Send(typed), {kAnswerWithin, quiet, kAnswerLimit, typed});
      if (!echo.markerSeen || !echo.last) {
        figures.notes.push_back("no echo of \"" + std::string(typed) + "\"");
        return;
      }
      figures.echoMs.push_back(Ms(*echo.last));
    }
  } catch (const std::runtime_error& error) {
    // Samples stored before the throw are kept, and the remaining runs go on.
    figures.notes.push_back(std::string("cannot start: ") + error.what());
  }
}

// The prefix's server, kept running through the runs as a Windows
// system's own services are, so that no run pays for starting it: the
// prefix made first if there is none, wineboot's server waited out, then
// one that stays until the end.
void Wineserver(const WindowsOptions& options, std::string_view what) {
  // The export reaches every command of the chain in what, and only this shell, not the bench's
  // own environment.
  const std::string command =
      "export WINEPREFIX='" + options.winePrefix + "' WINEDEBUG=-all; " + std::string(what);
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot run: " + command);
}

}  // namespace

void RunWindowsFigures(const WindowsOptions& options, std::ostream& out) {
  // Keep this order: the comparison at the end takes index 1 for ztsetup.exe and index 2 for the
  // empty program.
  const std::vector<Contender> contenders{
      {"ztsetup (Linux)", {options.linuxProgram}, "Selection", "N", "STARTING"},
      {"ztsetup.exe (Wine)", UnderWine(options, options.windowsProgram), "Selection", "N", "STARTING"},
      {"empty program (Wine)", UnderWine(options, options.emptyProgram), "ready", {}, {}},
  };
  Wineserver(options, "wineboot --init >/dev/null 2>&1 && wineserver -w && wineserver -p");
  std::vector<Figures> figures(contenders.size());
  for (int run = 0; run < options.runs; ++run) {
    std::cerr << "ztbench --windows: run " << run + 1 << " of " << options.runs << "\n";
    for (std::size_t k = 0; k < contenders.size(); ++k) {
      // Rotates who goes first, so that no program has the same place in each run: run 0 goes 0,
      // 1, 2 and run 1 goes 1, 2, 0.
      const std::size_t i = (k + static_cast<std::size_t>(run)) % contenders.size();
      RunOnce(contenders[i], options, figures[i]);
    }
  }
  Wineserver(options, "wineserver -k");

  out << "ztbench --windows: " << options.runs << " fresh runs of each, in an 80x25 pseudo-terminal,"
      << " xterm-256color; median [min-max]\n"
      << "  Linux:   " << options.linuxProgram << "\n"
      << "  Windows: " << options.windowsProgram << " and " << options.emptyProgram
      << " under wine, prefix " << options.winePrefix << " (its server kept running)\n\n";
  std::vector<std::string> header{"figure"};
  for (const Contender& c : contenders) header.push_back(c.name);
  Table table(header, 1);
  std::vector<std::string> startup{"start to first whole page, ms"};
  std::vector<std::string> bytes{"bytes of the first page"};
  std::vector<std::string> echo{"typed character to its echo, ms"};
  for (const Figures& f : figures) {
    startup.push_back(Format(Summarize(f.startupMs), 1));
    bytes.push_back(Format(Summarize(f.startupBytes), 0));
    echo.push_back(Format(Summarize(f.echoMs), 1));
  }
  table.Add(startup);
  table.Add(bytes);
  table.Add(echo);
  table.Print(out);

  const auto windows = Summarize(figures[1].startupMs);
  const auto empty = Summarize(figures[2].startupMs);
  // Left out unless both summaries exist and the divisor is above zero. Medians of 300 and 400 ms
  // would give 75%.
  if (windows && empty && windows->median > 0)
    out << "\nWine's own start-up (the empty program's) is " << Format(empty->median, 1) << " ms of ztsetup.exe's "
        << Format(windows->median, 1) << " ms (" << Format(100.0 * empty->median / windows->median, 0) << "%).\n";
  for (std::size_t i = 0; i < contenders.size(); ++i)
    for (const std::string& note : figures[i].notes) out << contenders[i].name << ": " << note << "\n";
}

}  // namespace zt::bench
