/*
 * Checks that signals stay blocked and SIGXFSZ ignored while a HeldSignals object lives, and that
 * a SIGTERM raised meanwhile arrives once it is destroyed.
 */
#include "core/system.h"

#include <signal.h>

#include <gtest/gtest.h>

namespace zt::test {
namespace {

bool Blocked(int signal) {
  sigset_t now;
  // With a null set the first argument has no effect; the call only reads the mask.
  sigprocmask(SIG_BLOCK, nullptr, &now);
  return sigismember(&now, signal) == 1;
}

bool Ignored(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler == SIG_IGN;
}

volatile sig_atomic_t terminations = 0;

TEST(HeldSignals, EndingSignalsWaitAndAFileSizeLimitIsIgnoredUntilItGoes) {
  // Without a handler, the SIGTERM released at the end of the scope would kill the test process.
  struct sigaction count {};
  count.sa_handler = [](int) { terminations = terminations + 1; };
  struct sigaction before {};
  sigaction(SIGTERM, &count, &before);
  // Both states can be inherited from the parent process, which would make the later checks
  // meaningless.
  ASSERT_FALSE(Blocked(SIGTERM));
  ASSERT_FALSE(Ignored(SIGXFSZ));
  {
    const HeldSignals held;
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM,
                             SIGPROF, SIGIO, SIGPWR, SIGRTMIN, SIGRTMAX})
      EXPECT_TRUE(Blocked(signal)) << signal;
    for (const int signal : {SIGTSTP, SIGCONT, SIGWINCH, SIGSEGV}) EXPECT_FALSE(Blocked(signal)) << signal;
    EXPECT_TRUE(Ignored(SIGXFSZ));
    // Blocked, it stays pending, so the count goes from 0 to 1 only after the scope ends.
    raise(SIGTERM);
    EXPECT_EQ(terminations, 0) << "the signal came through while held";
  }
  EXPECT_EQ(terminations, 1) << "the held signal was lost";
  EXPECT_FALSE(Blocked(SIGTERM));
  EXPECT_FALSE(Ignored(SIGXFSZ));
  sigaction(SIGTERM, &before, nullptr);
}

}  // namespace
}  // namespace zt::test
