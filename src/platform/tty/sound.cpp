#include "platform/tty/sound.h"

namespace zt {
namespace {

constexpr int kMillisecondsPerTick = 55;  // the PC clock ticks 18.2 times a second

}  // namespace

std::string BellBytes(const TermCaps& caps) { return caps.bel.empty() ? std::string("\a") : caps.bel; }

std::string ToneBytes(const TermCaps& caps, int hz, int ticks) {
  if (ticks <= 0 || hz <= 0) return {};
  if (!caps.linuxConsole) return BellBytes(caps);
  return "\x1b[10;" + std::to_string(hz) + "]"                         // bell pitch in Hz
         + "\x1b[11;" + std::to_string(ticks * kMillisecondsPerTick) + "]"  // bell length in ms
         + BellBytes(caps)                                              // ring it
         + "\x1b[10]\x1b[11]";                                          // both back to default
}

}  // namespace zt
