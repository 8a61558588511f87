#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace zt::bench {
namespace {

// The programs alive now, for KillAllSessions from a signal handler.
std::array<volatile pid_t, 64> liveSessions{};

void Register(pid_t pid) {
  for (auto& slot : liveSessions)
    if (slot == 0) {
      slot = pid;
      return;
    }
}

void Unregister(pid_t pid) {
  for (auto& slot : liveSessions)
    if (slot == pid) slot = 0;
}

std::string MakeDirectory() {
  char name[] = "/tmp/ztbench.XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  return name;
}

// The program's whole environment: nothing of the harness's own leaks in
// (no COLUMNS or LINES, which curses would believe over the terminal size, no
// dialog or newt colour settings, the user's home replaced by the empty
// working directory so that no configuration file is read).
std::vector<std::string> Environment(const SessionSpec& spec, const std::string& directory) {
  const char* path = std::getenv("PATH");
  return {"PATH=" + std::string(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin"),
          "HOME=" + directory, "TERM=" + spec.term, "LANG=C.UTF-8"};
}

// In the child, between fork and exec: only async-signal-safe calls. The
// last thing before execve is to send the time through timePipe, so that
// start-up is timed from the exec itself.
[[noreturn]] void ExecChild(pid_t parent, const std::string& directory, char* const argv[],
                            char* const envp[], int timePipe) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // die with the harness, however it ends
  if (getppid() != parent) _exit(127);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  if (chdir(directory.c_str()) != 0) _exit(127);
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  [[maybe_unused]] ssize_t sent = write(timePipe, &now, sizeof now);
  close_range(3, ~0U, 0);
  execvpe(argv[0], argv, envp);
  const char message[] = "ztbench: cannot run the program\r\n";
  [[maybe_unused]] ssize_t n = write(2, message, sizeof message - 1);
  _exit(127);
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

timespec Until(Clock::time_point deadline) {
  const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

void KillAllSessions() {
  for (auto& slot : liveSessions)
    if (slot > 0) kill(-slot, SIGKILL);
}

PtySession::PtySession(const SessionSpec& spec) : directory_(MakeDirectory()), watch_(spec.replies) {
  std::vector<std::string> argv = spec.argv;
  std::vector<std::string> env = Environment(spec, directory_);
  std::vector<char*> argp = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  winsize size{};
  size.ws_row = spec.rows;
  size.ws_col = spec.columns;
  const pid_t parent = getpid();
  int timePipe[2];
  int slave = -1;
  if (pipe2(timePipe, O_CLOEXEC) != 0 || openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    std::filesystem::remove_all(directory_);
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
  forked_ = Clock::now();
  pid_ = fork();
  if (pid_ == 0) {
    close(master_);
    if (login_tty(slave) != 0) _exit(127);  // new session, the pty its terminal and 0, 1, 2
    ExecChild(parent, directory_, argp.data(), envp.data(), timePipe[1]);
  }
  close(slave);
  close(timePipe[1]);
  execTime_ = timePipe[0];
  if (pid_ < 0) {
    close(master_);
    close(execTime_);
    std::filesystem::remove_all(directory_);
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  Register(pid_);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (!reaped_) {
    kill(-pid_, SIGKILL);  // the program is its own process group's leader
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  Unregister(pid_);
  close(master_);
  close(execTime_);
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

Clock::time_point PtySession::Executed() {
  if (!executed_) {
    // libstdc++'s steady_clock is CLOCK_MONOTONIC, the clock the child read.
    // The child wrote before exec, long before its first output, so this
    // read does not wait; a child that died first leaves the pipe empty.
    timespec at{};
    pollfd fd{execTime_, POLLIN, 0};
    if (poll(&fd, 1, 1000) == 1 && read(execTime_, &at, sizeof at) == sizeof at)
      executed_ = Clock::time_point(std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec));
    else
      executed_ = forked_;
  }
  return *executed_;
}

Clock::time_point PtySession::Send(std::string_view bytes) {
  const auto deadline = Clock::now() + std::chrono::seconds(1);
  while (!bytes.empty() && Clock::now() < deadline) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      break;
    } else {
      pollfd fd{master_, POLLOUT, 0};
      const timespec wait = Until(deadline);
      ppoll(&fd, 1, &wait, nullptr);
    }
  }
  return Clock::now();
}

// Waits until the deadline for output; appends what comes and answers the
// terminal's queries at once. The time the bytes were read, if any came.
std::optional<Clock::time_point> PtySession::ReadSome(Clock::time_point deadline, Answer& answer) {
  pollfd fd{master_, POLLIN, 0};
  const timespec wait = Until(deadline);
  const int ready = ppoll(&fd, 1, &wait, nullptr);
  if (ready <= 0) return std::nullopt;
  char buffer[65536];
  const ssize_t n = read(master_, buffer, sizeof buffer);
  const auto at = Clock::now();
  if (n > 0) {
    const std::string replies = watch_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!replies.empty()) Send(replies);
    answer.bytes.append(buffer, static_cast<std::size_t>(n));
    return at;
  }
  if (n == 0 || (errno != EAGAIN && errno != EINTR)) answer.ended = true;  // EIO: slave closed
  return std::nullopt;
}

Answer PtySession::Collect(Clock::time_point mark, const Wait& wait) {
  Answer answer;
  Clock::time_point lastByte{};
  const auto end = mark + wait.limit;
  while (!answer.ended) {
    Clock::time_point deadline;
    if (!answer.first)
      deadline = mark + wait.firstWithin;
    else if (!wait.marker.empty() && !answer.markerSeen)
      deadline = end;
    else
      deadline = lastByte + wait.quiet;
    deadline = std::min(deadline, end);
    if (Clock::now() >= deadline) break;
    const std::size_t before = answer.bytes.size();
    const auto at = ReadSome(deadline, answer);
    if (!at) continue;
    lastByte = *at;
    if (!answer.first) answer.first = lastByte - mark;
    answer.last = lastByte - mark;
    if (!wait.marker.empty() && !answer.markerSeen) {
      const std::size_t from = before >= wait.marker.size() ? before - wait.marker.size() : 0;
      answer.markerSeen = answer.bytes.find(wait.marker, from) != std::string::npos;
    }
  }
  return answer;
}

std::size_t PtySession::Drain(Clock::time_point until) {
  Answer answer;
  while (!answer.ended && Clock::now() < until) ReadSome(until, answer);
  return answer.bytes.size();
}

void PtySession::Signal(int signal) {
  if (!reaped_) kill(pid_, signal);
}

bool PtySession::Ended() {
  if (!reaped_ && waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
  return reaped_;
}

}  // namespace zt::bench
