#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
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
#include <thread>

namespace zt::bench {
namespace {

// The process groups alive now, for KillAllSessions from a signal handler.
std::array<volatile pid_t, 128> liveGroups{};

void Register(pid_t group) {
  for (auto& slot : liveGroups)
    if (slot == 0) {
      slot = group;
      return;
    }
}

void Unregister(pid_t group) {
  for (auto& slot : liveGroups)
    if (slot == group) slot = 0;
}

// What the program sends up the report pipe just before its exec.
struct Report {
  pid_t pid;
  timespec at;  // CLOCK_MONOTONIC, which is libstdc++'s steady_clock
};

std::string MakeDirectory() {
  char name[] = "/tmp/ztbench.XXXXXX";
  if (mkdtemp(name) == nullptr)
    throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
  return name;
}

// The program's whole environment: nothing of the harness's own leaks in
// (no COLUMNS or LINES, which curses would believe over the terminal size, no
// dialog or newt colour settings, the user's home replaced by the empty
// working directory so that no configuration file is read).
std::vector<std::string> Environment(const SessionSetup& setup, const std::string& directory) {
  const char* path = std::getenv("PATH");
  return {"PATH=" + std::string(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin"),
          "HOME=" + directory, "TERM=" + setup.term, "LANG=C.UTF-8"};
}

struct Launch {
  const std::string& directory;
  char* const* argv;
  char* const* envp;
  int report;  // write end of the report pipe
};

// Everything between fork and exec uses only async-signal-safe calls.
void DieWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
}

// The program: its own process group, made the terminal's foreground group
// (SIGTTOU blocked, since it asks from the background), then its report and
// the exec.
[[noreturn]] void ExecProgram(pid_t shell, const Launch& launch) {
  DieWithParent(shell);
  setpgid(0, 0);
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, nullptr);
  tcsetpgrp(0, getpid());
  sigprocmask(SIG_UNBLOCK, &ttou, nullptr);
  if (chdir(launch.directory.c_str()) != 0) _exit(127);
  Report report{getpid(), {}};
  clock_gettime(CLOCK_MONOTONIC, &report.at);
  [[maybe_unused]] ssize_t sent = write(launch.report, &report, sizeof report);
  close_range(3, ~0U, 0);
  execvpe(launch.argv[0], launch.argv, launch.envp);
  const char message[] = "ztbench: cannot run the program\r\n";
  [[maybe_unused]] ssize_t n = write(2, message, sizeof message - 1);
  _exit(127);
}

// The session leader, as a shell would be: the pty is its controlling
// terminal; it starts the program, lets go of the terminal and waits for the
// program's end (not for its stops), and ends with its status.
[[noreturn]] void RunShell(pid_t harness, int master, int slave, const Launch& launch) {
  DieWithParent(harness);
  close(master);
  if (login_tty(slave) != 0) _exit(127);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  const pid_t shell = getpid();
  const pid_t program = fork();
  if (program == 0) ExecProgram(shell, launch);
  if (program < 0) _exit(127);
  close(launch.report);
  close_range(0, ~0U, 0);
  int status = 0;
  while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// The line's speed in the terminal's settings, as a serial line has it
// (and as SSH passes on the far end's), where the line is one of the
// standard rates; the pseudo-terminal's own otherwise.
void SetLineSpeed(int slave, double bytesPerSecond) {
  const int baud = static_cast<int>(bytesPerSecond * 10 + 0.5);
  const speed_t speed = baud == 9600 ? B9600 : baud == 19200 ? B19200 : baud == 115200 ? B115200 : B0;
  termios settings{};
  if (speed == B0 || tcgetattr(slave, &settings) != 0) return;
  cfsetospeed(&settings, speed);
  cfsetispeed(&settings, speed);
  tcsetattr(slave, TCSANOW, &settings);
}

timespec Until(Clock::time_point deadline) {
  const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

void KillAllSessions() {
  for (auto& slot : liveGroups)
    if (slot > 0) kill(-slot, SIGKILL);
}

PtySession::PtySession(const SessionSetup& setup)
    : link_(setup.link), directory_(MakeDirectory()), watch_(setup.replies) {
  std::vector<std::string> argv = setup.argv;
  std::vector<std::string> env = Environment(setup, directory_);
  std::vector<char*> argp = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  winsize size{};
  size.ws_row = setup.rows;
  size.ws_col = setup.columns;
  int pipe[2];
  int slave = -1;
  if (pipe2(pipe, O_CLOEXEC) != 0 || openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
    std::filesystem::remove_all(directory_);
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
  SetLineSpeed(slave, link_.bytesPerSecond);
  const pid_t harness = getpid();
  forked_ = Clock::now();
  shell_ = fork();
  if (shell_ == 0)
    RunShell(harness, master_, slave, Launch{directory_, argp.data(), envp.data(), pipe[1]});
  close(slave);
  close(pipe[1]);
  report_ = pipe[0];
  executed_ = forked_;
  if (shell_ < 0) {
    close(master_);
    close(report_);
    std::filesystem::remove_all(directory_);
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  Register(shell_);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  ReadReport();
  if (program_ > 0) kill(-program_, SIGKILL);
  if (!reaped_) {
    kill(-shell_, SIGKILL);
    waitpid(shell_, &status_, 0);
  }
  Unregister(shell_);
  Unregister(program_);
  close(master_);
  close(report_);
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

// The program reported before its exec, long before its first output, so
// this read waits only when the program never got that far.
void PtySession::ReadReport() {
  if (reported_) return;
  reported_ = true;
  Report report{};
  pollfd fd{report_, POLLIN, 0};
  if (poll(&fd, 1, 1000) != 1 || read(report_, &report, sizeof report) != sizeof report) return;
  program_ = report.pid;
  Register(program_);
  executed_ = Clock::time_point(std::chrono::seconds(report.at.tv_sec) +
                                std::chrono::nanoseconds(report.at.tv_nsec));
}

pid_t PtySession::Pid() {
  ReadReport();
  return program_;
}

Clock::time_point PtySession::Executed() {
  ReadReport();
  return executed_;
}

// The time is taken before the write: should the harness lose the processor
// around the write, a latency comes out too long, never too short.
Clock::time_point PtySession::Send(std::string_view bytes) {
  const auto before = Clock::now();
  if (link_.delay > Clock::duration::zero()) std::this_thread::sleep_for(link_.delay);
  SendDueReplies();
  Write(bytes);
  return before;
}

void PtySession::Write(std::string_view bytes) {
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
}

void PtySession::SendDueReplies() {
  const auto now = Clock::now();
  while (!replies_.empty() && replies_.front().first <= now) {
    Write(replies_.front().second);
    replies_.erase(replies_.begin());
  }
}

// Waits until the deadline for output; appends what comes and answers the
// terminal's queries. The time the bytes were read, if any came. On a slow
// line, a read waits until the line has sent what came before, takes no
// more than the line sends in 10 ms, and what it read arrives the line's
// delay after it has been sent; the terminal answers a question once it
// has arrived, and the answer takes the delay on its way back.
std::optional<Clock::time_point> PtySession::ReadSome(Clock::time_point deadline, Answer& answer) {
  SendDueReplies();
  if (!replies_.empty()) deadline = std::min(deadline, replies_.front().first);
  std::size_t most = 65536;
  if (link_.bytesPerSecond > 0) {
    if (Clock::now() < lineFree_) {
      const timespec pause = Until(std::min(lineFree_, deadline));
      nanosleep(&pause, nullptr);
      if (Clock::now() < lineFree_) return std::nullopt;
    }
    most = std::max<std::size_t>(1, static_cast<std::size_t>(link_.bytesPerSecond / 100));
  }
  pollfd fd{master_, POLLIN, 0};
  const timespec wait = Until(deadline);
  const int ready = ppoll(&fd, 1, &wait, nullptr);
  if (ready <= 0) return std::nullopt;
  char buffer[65536];
  const ssize_t n = read(master_, buffer, most);
  auto at = Clock::now();
  if (n > 0 && link_.bytesPerSecond > 0) {
    const auto sending = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(n) / link_.bytesPerSecond));
    lineFree_ = std::max(lineFree_, at) + sending;
    at = lineFree_ + link_.delay;
  }
  if (n > 0) {
    const std::string replies = watch_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (!replies.empty()) replies_.emplace_back(at + link_.delay, replies);
    SendDueReplies();
    answer.bytes.append(buffer, static_cast<std::size_t>(n));
    return at;
  }
  if (n == 0 || (errno != EAGAIN && errno != EINTR))
    answer.ended = true;  // EIO: no one holds the pty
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
  if (Pid() > 0 && !Ended()) kill(program_, signal);
}

bool PtySession::Ended() {
  if (!reaped_ && waitpid(shell_, &status_, WNOHANG) == shell_) reaped_ = true;
  return reaped_;
}

}  // namespace zt::bench
