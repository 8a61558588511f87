#pragma once

#include <signal.h>

namespace zt {

// While one lives, the signals that end the program (those the screens
// block through a save too) wait until it goes (ending the process in a
// save would leave its temporary file behind), and a file-size limit makes a write fail rather than end the
// process, so that a full file is an ordinary failed save. A signal that
// came meanwhile takes effect when it goes.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
  struct sigaction fileSizeBefore_ {};
};

}  // namespace zt
