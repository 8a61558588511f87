// One fresh run of one scenario: start-up, waiting, the key script. The
// phases are separate calls so that the waits of several programs can run
// side by side while every start-up and every key is timed alone.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "proc_stats.h"
#include "pty_session.h"
#include "scenarios.h"

namespace zt::bench {

struct Timing {
  std::chrono::milliseconds quiet{50};  // silence that ends an answer
};

struct StepRecord {
  bool reached = false;
  std::size_t bytes = 0;
  std::optional<double> latencyMs;             // to the last byte; to the first for a lone Esc
  std::optional<std::size_t> freshPaintBytes;  // a fresh paint of the page it led to
};

struct RunRecord {
  std::optional<double> startupMs;  // start to the last byte before the silence
  std::optional<std::size_t> startupBytes;
  std::optional<ProcStats> idle;  // CPU and switches during the wait; peak memory at its end
  std::size_t idleBytes = 0;      // output while waiting (none expected)
  std::vector<StepRecord> steps;
  bool kittyQueried = false;
  int kittyFlags = 0;
  std::vector<std::string> notes;
};

class Trial {
 public:
  Trial(const Scenario& scenario, std::string executable, Timing timing);

  void Start();      // spawns the program and waits for its first page, quiet
  void BeginIdle();  // the wait starts: counters noted
  void DrainIdle();  // reads whatever arrives while waiting, without blocking
  void EndIdle();    // the wait ends: counters compared
  void RunScript();  // the key script, then the program is ended
  const RunRecord& Record() const { return record_; }

 private:
  bool RunStep(std::size_t index, StepRecord& out);
  std::optional<std::size_t> FreshPaint();
  void Note(std::string text);

  const Scenario& scenario_;
  std::string executable_;
  Timing timing_;
  std::unique_ptr<PtySession> session_;
  std::optional<ProcStats> idleStart_;
  bool painted_ = false;
  bool probeFreshPaint_ = true;
  RunRecord record_;
};

}  // namespace zt::bench
