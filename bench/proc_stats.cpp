#include "proc_stats.h"

#include <fstream>
#include <sstream>
#include <string>

namespace zt::bench {
namespace {

// Fields 14 and 15 of /proc/<pid>/stat. The second field, the command name in
// parentheses, may hold blanks and parentheses itself, so counting starts
// after the last ')', with field 3.
std::optional<long> CpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  long utime = 0, stime = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stol(field);
    if (number == 15) stime = std::stol(field);
  }
  if (!fields) return std::nullopt;
  return utime + stime;
}

}  // namespace

std::optional<ProcStats> ReadProcStats(pid_t pid) {
  const auto ticks = CpuTicks(pid);
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  if (!ticks || !file) return std::nullopt;
  ProcStats stats;
  stats.cpuTicks = *ticks;
  std::string key;
  long value = 0;
  int found = 0;
  while (file >> key) {
    if (key == "VmHWM:" || key == "voluntary_ctxt_switches:" ||
        key == "nonvoluntary_ctxt_switches:") {
      if (!(file >> value)) break;
      ++found;
      if (key == "VmHWM:")
        stats.peakResidentKb = value;
      else
        stats.contextSwitches += value;
    }
  }
  if (found != 3) return std::nullopt;
  return stats;
}

}  // namespace zt::bench
