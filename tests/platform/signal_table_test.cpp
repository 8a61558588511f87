/*
 * Checks how signals are sorted into roles: a table pins single answers, then a sweep over the
 * signal numbers holds the set of ending signals to those same roles.
 */
#include "platform/signal_table.h"

#include <signal.h>

#include <gtest/gtest.h>

namespace zt::test {
namespace {

TEST(SignalTable, EachSignalHasItsRole) {
  struct Case {
    int signal;
    SignalRole role;
  };
  // Not constexpr, since glibc makes SIGRTMIN and SIGRTMAX function calls.
  const Case cases[] = {
      {SIGTERM, SignalRole::kEnd},       {SIGHUP, SignalRole::kEnd},       {SIGQUIT, SignalRole::kEnd},
      {SIGPIPE, SignalRole::kEnd},       {SIGRTMIN, SignalRole::kEnd},     {SIGRTMAX, SignalRole::kEnd},
      {SIGTSTP, SignalRole::kStop},      {SIGCONT, SignalRole::kResume},   {SIGWINCH, SignalRole::kResize},
      {SIGSEGV, SignalRole::kFault},     {SIGABRT, SignalRole::kFault},    {SIGXFSZ, SignalRole::kIgnore},
      {SIGKILL, SignalRole::kNone},      {SIGSTOP, SignalRole::kNone},     {SIGTTIN, SignalRole::kNone},
      {SIGTTOU, SignalRole::kNone},      {SIGCHLD, SignalRole::kNone},     {SIGURG, SignalRole::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(RoleOfSignal(c.signal), c.role) << c.signal;
}

// The command line holds exactly the signals that end the terminal session.
TEST(SignalTable, EndingSignalsAreThoseOfTheEndRole) {
  const sigset_t ending = EndingSignals();
  // sigismember returns -1 for a number it rejects; comparing with 1 counts that as absent.
  for (int signal = 1; signal < NSIG; ++signal)
    EXPECT_EQ(sigismember(&ending, signal) == 1, RoleOfSignal(signal) == SignalRole::kEnd) << signal;
  // The sweep would still pass if both sides left SIGINT out, and the table above lacks it.
  EXPECT_EQ(sigismember(&ending, SIGINT), 1);
}

}  // namespace
}  // namespace zt::test
