// What the kernel counts for a running process, read from /proc.
#pragma once

#include <sys/types.h>

#include <optional>

namespace zt::bench {

struct ProcStats {
  long cpuTicks = 0;         // utime + stime, in clock ticks (/proc/<pid>/stat)
  long contextSwitches = 0;  // voluntary + nonvoluntary (/proc/<pid>/status)
  long peakResidentKb = 0;   // VmHWM (/proc/<pid>/status)
};

// Nothing when the process is gone or /proc cannot be read.
std::optional<ProcStats> ReadProcStats(pid_t pid);

}  // namespace zt::bench
