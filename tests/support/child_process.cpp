/*
 * Polls a child process without blocking, so that a test ends even when its child does not.
 */
#include "support/child_process.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace zt::test {
namespace {

// 2000 tries with 5 ms between them make the ten seconds, a little more with the time the calls
// take.
constexpr int kTries = 2000;
constexpr std::chrono::milliseconds kPause{5};

}  // namespace

int WaitForChild(pid_t child) {
  int status = 0;
  for (int tries = 0; tries < kTries; ++tries) {
    // With WNOHANG, waitpid gives 0 while the child still runs.
    if (waitpid(child, &status, WNOHANG) == child) return status;
    std::this_thread::sleep_for(kPause);
  }
  ADD_FAILURE() << "the child hung";
  kill(child, SIGKILL);
  // This wait may block, since SIGKILL cannot be ignored; it also reaps the child.
  waitpid(child, &status, 0);
  return status;
}

char ChildState(pid_t child) {
  std::string stat(512, '\0');
  FILE* file = std::fopen(("/proc/" + std::to_string(child) + "/stat").c_str(), "r");
  if (file == nullptr) return '?';
  stat.resize(std::fread(stat.data(), 1, stat.size(), file));
  std::fclose(file);
  // The name in parentheses may hold anything, ") " included: the state
  // follows the last one.
  const auto close = stat.rfind(") ");
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

bool WaitForChildState(pid_t child, char state) {
  for (int tries = 0; tries < kTries; ++tries) {
    if (ChildState(child) == state) return true;
    std::this_thread::sleep_for(kPause);
  }
  return false;
}

}  // namespace zt::test
