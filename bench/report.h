// The benchmark's printed report: what was measured, side by side with the
// peers, and the project's targets with pass or miss.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "scenarios.h"
#include "trial.h"

namespace zt::bench {

struct ScenarioResult {
  const Scenario* scenario = nullptr;
  std::vector<RunRecord> runs;
  std::string skipped;  // why it did not run; empty when it ran
};

struct Settings {
  std::string program;  // the ztsetup measured
  int runs = 7;
  double waitSeconds = 10;
  int quietMs = 50;
  std::string loadBefore;  // /proc/loadavg's three averages, at the start and the end
  std::string loadAfter;
};

void PrintReport(std::ostream& out, const Settings& settings,
                 const std::vector<ScenarioResult>& results);

}  // namespace zt::bench
