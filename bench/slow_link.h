// The slow-link mode: each program behind an emulated serial line or modem
// (its output read at 960 B/s for 9600 baud and 11,520 B/s for 115200, with
// and without 100 ms of delay each way), timed to what a user at the far
// end sees: start-up, a burst of 50 typed keys, a burst of page changes and
// 10 Backspaces, each sent at once as a fast typist or a paste sends them.
#pragma once

#include <ostream>
#include <set>
#include <string>

namespace zt::bench {

struct SlowLinkOptions {
  std::string program;         // the ztsetup to measure
  std::set<std::string> only;  // programs to run; empty: all installed
  int quietMs = 50;            // silence that ends an answer
  int runs = 3;                // of each start-up and start session
};

// Runs every measurement on every line and prints the table and the targets.
void RunSlowLink(const SlowLinkOptions& options, std::ostream& out);

}  // namespace zt::bench
