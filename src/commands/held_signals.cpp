/*
 * Undoes its two changes in reverse order, so that the file-size action is back before unblocking
 * lets a waiting signal through.
 */
#include "commands/held_signals.h"

#include "platform/signal_table.h"

namespace zt {

HeldSignals::HeldSignals() {
  const sigset_t held = EndingSignals();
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
