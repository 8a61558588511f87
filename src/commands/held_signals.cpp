#include "commands/held_signals.h"

#include <initializer_list>

namespace zt {

HeldSignals::HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2})
    sigaddset(&held, signal);
  sigprocmask(SIG_BLOCK, &held, &before_);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &fileSizeBefore_);
}

HeldSignals::~HeldSignals() {
  sigaction(SIGXFSZ, &fileSizeBefore_, nullptr);
  sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace zt
