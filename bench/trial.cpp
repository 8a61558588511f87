#include "trial.h"

#include <sys/wait.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "key_encoder.h"

namespace zt::bench {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Bounds on every wait. A first page or a page change that takes longer than
// these is a fault of its own, reported as not shown.
constexpr auto kFirstPageWithin = seconds(5);
constexpr auto kFirstPageLimit = seconds(15);
constexpr auto kAnswerWithin = milliseconds(500);
constexpr auto kAnswerLimit = seconds(3);
// ncurses waits a whole second after a lone Esc by default; give it room.
constexpr auto kEscWithin = seconds(3);
constexpr auto kEscLimit = seconds(6);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::optional<double> Ms(const std::optional<Clock::duration>& d) {
  if (!d) return std::nullopt;
  return Ms(*d);
}

// The status as the session leader passes it on: the program's exit status,
// or 128 + the signal that killed it.
std::string Describe(int status) {
  if (!WIFEXITED(status)) return "ended";
  const int code = WEXITSTATUS(status);
  if (code > 128) return "killed by signal " + std::to_string(code - 128);
  return "exited with status " + std::to_string(code);
}

}  // namespace

Trial::Trial(const Scenario& scenario, std::string executable, Timing timing)
    : scenario_(scenario), executable_(std::move(executable)), timing_(timing) {}

void Trial::Note(std::string text) { record_.notes.push_back(std::move(text)); }

void Trial::Start() {
  SessionSetup setup;
  setup.argv.push_back(executable_);
  setup.argv.insert(setup.argv.end(), scenario_.args.begin(), scenario_.args.end());
  setup.term = scenario_.term;
  setup.replies = scenario_.replies;
  try {
    session_ = std::make_unique<PtySession>(setup);
  } catch (const std::runtime_error& error) {
    Note(std::string("cannot start: ") + error.what());
    return;
  }
  const auto forked = session_->Forked();
  const Answer answer = session_->Collect(
      forked, {kFirstPageWithin, timing_.quiet, kFirstPageLimit, scenario_.startMarker});
  if (answer.markerSeen) {
    painted_ = true;
    record_.startupMs = Ms(forked + *answer.last - session_->Executed());
    record_.startupBytes = answer.bytes.size();
    return;
  }
  std::string note = "first page not shown (" + std::to_string(answer.bytes.size()) +
                     " bytes, no \"" + std::string(scenario_.startMarker) + "\")";
  for (int tries = 0; tries < 20 && !session_->Ended(); ++tries)
    std::this_thread::sleep_for(milliseconds(10));
  if (session_->Ended()) note += ", " + Describe(session_->Status());
  Note(note);
}

void Trial::BeginIdle() {
  if (painted_) idleStart_ = ReadProcStats(session_->Pid());
}

void Trial::DrainIdle() {
  if (painted_) record_.idleBytes += session_->Drain(Clock::now());
}

void Trial::EndIdle() {
  if (!idleStart_) return;
  const auto end = ReadProcStats(session_->Pid());
  if (!end) return;
  ProcStats idle;
  idle.cpuTicks = end->cpuTicks - idleStart_->cpuTicks;
  idle.contextSwitches = end->contextSwitches - idleStart_->contextSwitches;
  idle.peakResidentKb = end->peakResidentKb;
  record_.idle = idle;
}

void Trial::RunScript() {
  record_.steps.resize(scenario_.script.size());
  if (painted_) {
    for (std::size_t i = 0; i < scenario_.script.size(); ++i)
      if (!RunStep(i, record_.steps[i])) break;
    record_.kittyQueried = session_->Watch().KittyQueried();
    record_.kittyFlags = session_->Watch().KittyFlags();
  }
  session_.reset();  // kills the program if it still runs
}

bool Trial::RunStep(std::size_t index, StepRecord& out) {
  const Step& step = scenario_.script[index];
  const std::string where =
      "step " + std::to_string(index + 1) + " (" + std::string(step.key) + ")";
  KeyboardState keyboard;
  keyboard.applicationCursor = session_->Watch().ApplicationCursorKeys();
  keyboard.kittyFlags = session_->Watch().KittyFlags();
  keyboard.screenKeys = scenario_.term.rfind("screen", 0) == 0;
  const auto bytes = EncodeKey(step.key, keyboard);
  if (!bytes) {
    Note(where + ": no such key");
    return false;
  }
  const bool esc = step.kind == StepKind::kEsc;
  const Wait wait{esc ? Clock::duration(kEscWithin) : Clock::duration(kAnswerWithin), timing_.quiet,
                  esc ? Clock::duration(kEscLimit) : Clock::duration(kAnswerLimit), step.expect};
  const Answer answer = session_->Collect(session_->Send(*bytes), wait);
  out.reached = true;
  out.bytes = answer.bytes.size();
  out.latencyMs = Ms(esc ? answer.first : answer.last);
  if (!step.expect.empty() && !answer.markerSeen) {
    Note(where + ": \"" + std::string(step.expect) + "\" not shown, script stopped");
    return false;
  }
  const bool last = index + 1 == scenario_.script.size();
  if (answer.ended) {
    if (!last) Note(where + ": the program ended, script stopped");
    return false;
  }
  if (step.kind == StepKind::kPageChange && scenario_.freshPaintProbe)
    out.freshPaintBytes = FreshPaint();
  return true;
}

// A fresh paint of the page on the screen now: the program is told to hand
// the terminal back (SIGTSTP) and to take it again (SIGCONT), after which it
// must redraw everything. A program that does neither gives no figure, and
// is not asked again in this run.
std::optional<std::size_t> Trial::FreshPaint() {
  if (!probeFreshPaint_) return std::nullopt;
  session_->Signal(SIGTSTP);
  session_->Collect(Clock::now(), {kAnswerWithin, timing_.quiet, kAnswerLimit, {}});
  session_->Signal(SIGCONT);
  const Answer answer =
      session_->Collect(Clock::now(), {kAnswerWithin, timing_.quiet, kAnswerLimit, {}});
  if (answer.bytes.empty() || answer.ended) {
    probeFreshPaint_ = false;
    Note("no redraw after SIGTSTP and SIGCONT: fresh paints not measured");
    return std::nullopt;
  }
  return answer.bytes.size();
}

}  // namespace zt::bench
