#include "platform/signal_table.h"

namespace zt {
namespace {

struct Taken {
  int signal;
  SignalRole role;
};

// Every signal the program takes besides the real-time ones. SIGKILL and
// SIGSTOP cannot be taken; SIGTTIN and SIGTTOU stop the process by default,
// and SIGCHLD and SIGURG do nothing, so those are left alone.
constexpr Taken kTaken[] = {
    {SIGHUP, SignalRole::kEnd},    {SIGINT, SignalRole::kEnd},     {SIGQUIT, SignalRole::kEnd},
    {SIGUSR1, SignalRole::kEnd},   {SIGUSR2, SignalRole::kEnd},    {SIGPIPE, SignalRole::kEnd},
    {SIGALRM, SignalRole::kEnd},   {SIGTERM, SignalRole::kEnd},    {SIGXCPU, SignalRole::kEnd},
    {SIGVTALRM, SignalRole::kEnd}, {SIGPROF, SignalRole::kEnd},    {SIGIO, SignalRole::kEnd},
#ifdef SIGSTKFLT
    {SIGSTKFLT, SignalRole::kEnd},
#endif
#ifdef SIGPWR
    {SIGPWR, SignalRole::kEnd},
#endif
    {SIGTSTP, SignalRole::kStop},  {SIGCONT, SignalRole::kResume}, {SIGWINCH, SignalRole::kResize},
    {SIGILL, SignalRole::kFault},  {SIGTRAP, SignalRole::kFault},  {SIGABRT, SignalRole::kFault},
    {SIGBUS, SignalRole::kFault},  {SIGFPE, SignalRole::kFault},   {SIGSEGV, SignalRole::kFault},
    {SIGSYS, SignalRole::kFault},  {SIGXFSZ, SignalRole::kIgnore},
};

}  // namespace

SignalRole RoleOfSignal(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) return SignalRole::kEnd;
  for (const Taken& taken : kTaken)
    if (taken.signal == signal) return taken.role;
  return SignalRole::kNone;
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG; ++signal)
    if (RoleOfSignal(signal) == SignalRole::kEnd) sigaddset(&set, signal);
  return set;
}

}  // namespace zt
