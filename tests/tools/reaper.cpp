// A test-only program: runs a test as its child and, once the test has
// ended, ends every process the test left behind, then exits as the test
// did.
//
//   reaper COMMAND [ARG...]
//
// It is a child subreaper (PR_SET_CHILD_SUBREAPER), so a process the test
// started that detaches itself (a tmux or GNU screen server, Xvfb run with
// setsid, sshd, wineserver, a `sleep` left behind by a killed `flock`)
// becomes its child rather than init's. That is why nothing escapes:
// - when the test ends, the reaper sends SIGTERM to each child it still
//   has, SIGKILL to those alive a second later, and goes on while any
//   child is left, since a dying server's own children come to it next;
// - when ctest's timeout strikes, ctest kills the reaper and every process
//   whose parent chain leads to it, which now includes the detached ones.
// SIGINT, SIGTERM and SIGHUP sent to the reaper go to the test, and the
// sweep still follows.
//
// What it had to end goes to standard error, a line a process, so that a
// test that leaves processes behind can be told and mended.
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <thread>
#include <vector>

namespace {

volatile sig_atomic_t test_pid = 0;

void PassOn(int signal_number) {
  if (test_pid > 0) kill(static_cast<pid_t>(test_pid), signal_number);
}

// /proc/PID/stat: "pid (comm) state ppid ..."; comm may hold spaces and
// parentheses, so the fields are read after the last ')'.
pid_t ParentOf(const std::string& stat) {
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 4 > stat.size()) return -1;
  return static_cast<pid_t>(std::strtol(stat.c_str() + close + 4, nullptr, 10));
}

// A process may end while it is read: its files then fail to read (ESRCH),
// which reads as empty.
std::string ReadAll(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  return text;
}

std::vector<pid_t> Children() {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return found;
  const pid_t self = getpid();
  while (const dirent* entry = readdir(proc)) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    if (ParentOf(ReadAll("/proc/" + std::string(entry->d_name) + "/stat")) == self)
      found.push_back(static_cast<pid_t>(pid));
  }
  closedir(proc);
  return found;
}

void Describe(pid_t pid) {
  std::string cmdline = ReadAll("/proc/" + std::to_string(pid) + "/cmdline");
  for (char& c : cmdline)
    if (c == '\0') c = ' ';
  std::fprintf(stderr, "reaper: ended process %d left behind by the test: %s\n", pid, cmdline.c_str());
}

void ReapExited() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// Each round ends the children of the moment; the next finds the orphans
// that their ending handed to us.
void Sweep() {
  for (int round = 0; round < 100; ++round) {
    ReapExited();
    const std::vector<pid_t> children = Children();
    if (children.empty()) return;
    for (const pid_t pid : children) {
      Describe(pid);
      kill(pid, SIGTERM);
    }
    for (int tick = 0; tick < 20 && !Children().empty(); ++tick) {
      ReapExited();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const pid_t pid : Children()) kill(pid, SIGKILL);
  }
}

int ExitStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: reaper COMMAND [ARG...]\n", stderr);
    return 2;
  }
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    std::perror("reaper: PR_SET_CHILD_SUBREAPER");
    return 1;
  }
  struct sigaction pass {};
  pass.sa_handler = PassOn;
  sigemptyset(&pass.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &pass, nullptr);

  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("reaper: fork");
    return 1;
  }
  if (pid == 0) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) signal(signal_number, SIG_DFL);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "reaper: cannot run %s: %s\n", argv[1], std::strerror(errno));
    _exit(127);
  }
  test_pid = pid;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  test_pid = 0;
  Sweep();
  return ExitStatus(status);
}
