// HeldSignals (core/system.h) on POSIX: the ending signals blocked, SIGXFSZ
// ignored.
#include <signal.h>

#include "core/system.h"
#include "platform/signal_table.h"

namespace zt {

// Saves the signal mask and the SIGXFSZ action at construction and puts both back at destruction.
struct HeldSignals::Before {
  sigset_t mask;
  struct sigaction fileSize {};
};

HeldSignals::HeldSignals() : before_(std::make_unique<Before>()) {
  const sigset_t held = EndingSignals();
  sigprocmask(SIG_BLOCK, &held, &before_->mask);
  struct sigaction ignore {};
  // Writing past the file-size limit then fails with EFBIG instead of killing the process.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &before_->fileSize);
}

HeldSignals::~HeldSignals() {
  sigaction(SIGXFSZ, &before_->fileSize, nullptr);
  // Comes last, because a signal held pending may be delivered before this call returns.
  sigprocmask(SIG_SETMASK, &before_->mask, nullptr);
}

}  // namespace zt
