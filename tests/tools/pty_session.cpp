// A test-only program: runs a command on a pseudo-terminal of its own
// (80x25, TERM as given to this program), follows a list of steps, then
// waits for the command to end and says how it ended and what it cost.
//
//   pty_session [--no-ctty] [--ignore-hup] [--shell-waits] [--stderr FILE] [--record FILE]
//               [--limit-ms N] STEP... -- COMMAND [ARG...]
//
// Steps, in order:
//   wait=TEXT     until the command's output, after the last wait's match,
//                 holds TEXT (bytes); at most 10 seconds
//   send=TEXT     types TEXT; \e \r \n \t \\ and \xHH stand for their bytes
//   pieces=N/MS   from now on each send= writes its bytes N at a time, MS
//                 milliseconds apart, as a slow link brings them (N 0:
//                 all at once, as at the start)
//   mark          the processor time and the time to the end are counted
//                 from here, not from the last step
//   hangup        closes the master side, as a terminal window that is
//                 closed or a dropped connection does
//   signal=NAME   sends the signal (TERM, HUP, INT, QUIT, ...)
//   stopped       until the command is stopped (by SIGTSTP, say); at most
//                 10 seconds
//   resize=RxC    gives the terminal R rows and C columns (SIGWINCH)
//   pause=MS      waits MS milliseconds
//   stall         reads nothing the command writes from now on, while
//                 waiting for its end too, as a frozen terminal window or
//                 a stalled connection
//
// Output is read only in wait= and stopped, and while waiting for the end.
//
// --no-ctty       the terminal is not the command's controlling terminal,
//                 so a hang-up sends it no SIGHUP: only its reads see it
// --ignore-hup    the command starts with SIGHUP ignored, as under nohup
// --shell-waits   the terminal stays open after the command, as for the
//                 shell that started it, so that what is typed to it
//                 after the command has ended waits there to be read
// --stderr FILE   the command's standard error goes there, not to the terminal
// --record FILE   every byte the command wrote to the terminal goes there
// --limit-ms N    how long after the last step the command may take to end
//                 (10000 by default)
//
// Prints, one a line: "status exit N" or "status signal N"; "settings
// restored" or "settings changed", as the terminal's line settings at the
// end compare with those it had before the command ran ("settings unknown"
// after a hang-up); "unread N", the bytes typed to the command that are
// still there to be read at its end (-1 after a hang-up); "cpu-ms N", the processor time (user and system) the
// command used after the last step began (or the mark), from its resource
// usage at the end less what /proc said just before that step (so to
// within a clock tick); "ms-to-end N", the time from that step to its end. Exits 0
// when the command ended within the limit, 1 when it did not (it is then
// killed) or a wait failed, 2 when the arguments make no sense.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kWaitLimitMs = 10000;
constexpr int kPollSliceMs = 5;

struct Options {
  bool controlling = true;
  bool ignoreHangUp = false;
  bool shellWaits = false;
  std::string stderrFile;
  std::string recordFile;
  int limitMs = 10000;
  std::vector<std::string> steps;
  std::vector<char*> command;
};

[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "pty_session: %s\n", problem.c_str());
  std::exit(2);
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument == "--") break;
    if (argument == "--no-ctty") options.controlling = false;
    else if (argument == "--ignore-hup") options.ignoreHangUp = true;
    else if (argument == "--shell-waits") options.shellWaits = true;
    else if (argument == "--stderr" && i + 1 < argc) options.stderrFile = argv[++i];
    else if (argument == "--record" && i + 1 < argc) options.recordFile = argv[++i];
    else if (argument == "--limit-ms" && i + 1 < argc) options.limitMs = std::atoi(argv[++i]);
    else if (argument.starts_with("--")) Usage("unknown option " + std::string(argument));
    else options.steps.emplace_back(argument);
  }
  for (++i; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty()) Usage("no command after --");
  options.command.push_back(nullptr);
  return options;
}

// \e \r \n \t \\ and \xHH as their bytes.
std::string Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes += text[i];
      continue;
    }
    char kind = text[++i];
    switch (kind) {
      case 'e': bytes += '\x1b'; break;
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 't': bytes += '\t'; break;
      case 'x':
        if (i + 2 >= text.size()) Usage("\\x needs two hex digits");
        bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
        i += 2;
        break;
      default: bytes += kind; break;
    }
  }
  return bytes;
}

long NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// The processor time the process has used so far, from /proc/PID/stat
// (fields 14 and 15, after the command name in brackets), in milliseconds.
// The fields of /proc/PID/stat from the third on (the state), or none.
std::string StatFields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t close = stat.rfind(") ");
  return close == std::string::npos ? std::string() : stat.substr(close + 2);
}

long CpuMsSoFar(pid_t pid) {
  std::istringstream fields(StatFields(pid));
  std::string field;
  long ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number)
    if (number >= 14) ticks += std::atol(field.c_str());
  return ticks * 1000L / sysconf(_SC_CLK_TCK);
}

class Session {
 public:
  explicit Session(const Options& options) : options_(options) {}

  void Start();
  bool Run();  // the steps; false when one failed
  // Waits for the end, up to the limit (none after a failed step).
  int Finish(bool stepsDone);

 private:
  void Drain(int timeoutMs);
  bool Ended();
  bool WaitFor(const std::string& text);
  bool WaitStopped();
  bool Send(std::string_view bytes);
  void HangUp();
  const char* SettingsAtEnd() const;
  long UnreadAtEnd() const;

  const Options& options_;
  int master_ = -1;
  int shellSide_ = -1;  // the terminal held open for the shell (--shell-waits)
  std::string slaveName_;
  termios initial_{};
  bool stalled_ = false;
  pid_t child_ = -1;
  std::string output_;
  std::size_t searchFrom_ = 0;
  bool ended_ = false;
  int status_ = 0;
  rusage usage_{};
  long stepStartMs_ = 0;
  long stepCpuMs_ = 0;
  bool marked_ = false;
  std::size_t pieceSize_ = 0;
  int piecePauseMs_ = 0;
};

void Session::Start() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) Usage("no pseudo-terminal");
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master_, TIOCSWINSZ, &size);
  slaveName_ = ptsname(master_);
  int slave = open(slaveName_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0 || tcgetattr(slave, &initial_) != 0) Usage("no settings for the pseudo-terminal");
  if (options_.shellWaits) shellSide_ = slave;
  else close(slave);
  child_ = fork();
  if (child_ < 0) Usage("cannot fork");
  if (child_ > 0) return;

  setsid();
  slave = open(slaveName_.c_str(), O_RDWR | (options_.controlling ? 0 : O_NOCTTY));
  if (slave < 0) _exit(126);
  if (options_.controlling) ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, 0);
  dup2(slave, 1);
  if (!options_.stderrFile.empty()) {
    int error = open(options_.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (error >= 0) dup2(error, 2);
  } else {
    dup2(slave, 2);
  }
  if (slave > 2) close(slave);
  signal(SIGHUP, options_.ignoreHangUp ? SIG_IGN : SIG_DFL);
  execvp(options_.command[0], options_.command.data());
  _exit(127);
}

// Reads what the command wrote, waiting at most timeoutMs for it.
void Session::Drain(int timeoutMs) {
  if (master_ < 0 || stalled_) {
    if (timeoutMs > 0) poll(nullptr, 0, timeoutMs);
    return;
  }
  pollfd ready{master_, POLLIN, 0};
  if (poll(&ready, 1, timeoutMs) <= 0) return;
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got > 0) output_.append(buffer, static_cast<std::size_t>(got));
  else if (timeoutMs > 0) poll(nullptr, 0, timeoutMs);  // EIO once the command's side is closed
}

bool Session::Ended() {
  if (!ended_ && wait4(child_, &status_, WNOHANG, &usage_) == child_) ended_ = true;
  return ended_;
}

bool Session::WaitFor(const std::string& text) {
  long deadline = NowMs() + kWaitLimitMs;
  for (;;) {
    std::size_t found = output_.find(text, searchFrom_);
    if (found != std::string::npos) {
      searchFrom_ = found + text.size();
      return true;
    }
    if (Ended() || NowMs() > deadline) break;
    Drain(kPollSliceMs);
  }
  std::fprintf(stderr, "pty_session: the command %s before it showed: %s\n",
               ended_ ? "ended" : "waited 10 seconds", text.c_str());
  return false;
}

bool Session::WaitStopped() {
  long deadline = NowMs() + kWaitLimitMs;
  while (!StatFields(child_).starts_with("T")) {
    if (Ended() || NowMs() > deadline) {
      std::fprintf(stderr, "pty_session: the command did not stop\n");
      return false;
    }
    Drain(kPollSliceMs);
  }
  return true;
}

// Each piece is one write, so that the command's reads meet the pieces'
// boundaries; what it writes meanwhile is read, so that it never waits.
bool Session::Send(std::string_view bytes) {
  const std::size_t size = pieceSize_ == 0 ? bytes.size() : pieceSize_;
  for (std::size_t at = 0; at < bytes.size(); at += size) {
    const std::string_view piece = bytes.substr(at, size);
    if (write(master_, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) return false;
    const long until = NowMs() + (pieceSize_ == 0 ? 0 : piecePauseMs_);
    for (long now = NowMs(); now < until; now = NowMs()) Drain(static_cast<int>(until - now));
  }
  return true;
}

void Session::HangUp() {
  close(master_);
  master_ = -1;
}

bool Session::Run() {
  for (const std::string& step : options_.steps) {
    if (!marked_) {
      stepCpuMs_ = CpuMsSoFar(child_);
      stepStartMs_ = NowMs();
    }
    if (step.starts_with("wait=")) {
      if (!WaitFor(Unescape(step.substr(5)))) return false;
    } else if (step.starts_with("send=")) {
      if (!Send(Unescape(step.substr(5)))) return false;
    } else if (step.starts_with("pieces=")) {
      if (std::sscanf(step.c_str() + 7, "%zu/%d", &pieceSize_, &piecePauseMs_) != 2) Usage("bad " + step);
    } else if (step == "mark") {
      marked_ = true;
    } else if (step == "stopped") {
      if (!WaitStopped()) return false;
    } else if (step.starts_with("resize=")) {
      winsize size{};
      if (std::sscanf(step.c_str() + 7, "%hux%hu", &size.ws_row, &size.ws_col) != 2) Usage("bad " + step);
      ioctl(master_, TIOCSWINSZ, &size);
    } else if (step.starts_with("pause=")) {
      poll(nullptr, 0, std::atoi(step.c_str() + 6));
    } else if (step == "stall") {
      stalled_ = true;
    } else if (step == "hangup") {
      HangUp();
    } else if (step.starts_with("signal=")) {
      std::string name = step.substr(7);
      int number = 0;
      for (int candidate = 1; candidate < NSIG; ++candidate) {
        const char* abbreviation = sigabbrev_np(candidate);
        if (abbreviation != nullptr && name == abbreviation) number = candidate;
      }
      if (number == 0) Usage("no signal " + name);
      kill(child_, number);
    } else {
      Usage("unknown step " + step);
    }
  }
  return true;
}

const char* Session::SettingsAtEnd() const {
  if (master_ < 0) return "unknown";
  int slave = open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
  termios now{};
  bool read = slave >= 0 && tcgetattr(slave, &now) == 0;
  if (slave >= 0) close(slave);
  if (!read) return "unknown";
  bool same = now.c_iflag == initial_.c_iflag && now.c_oflag == initial_.c_oflag &&
              now.c_cflag == initial_.c_cflag && now.c_lflag == initial_.c_lflag &&
              std::equal(std::begin(now.c_cc), std::end(now.c_cc), std::begin(initial_.c_cc));
  return same ? "restored" : "changed";
}

// What was typed to the command and is still waiting to be read, as the
// shell that comes after it would read it; -1 when that cannot be told.
long Session::UnreadAtEnd() const {
  if (master_ < 0) return -1;
  int slave = shellSide_ >= 0 ? shellSide_ : open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
  int unread = -1;
  // In canonical mode only whole lines count, where a shell's line editor
  // reads every byte as it comes: counted as that would read them.
  termios settings{};
  if (slave >= 0 && tcgetattr(slave, &settings) == 0) {
    termios raw = settings;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    if (tcsetattr(slave, TCSANOW, &raw) != 0 || ioctl(slave, FIONREAD, &unread) != 0) unread = -1;
    tcsetattr(slave, TCSANOW, &settings);
  }
  if (slave >= 0 && slave != shellSide_) close(slave);
  return unread;
}

int Session::Finish(bool stepsDone) {
  long deadline = stepsDone ? stepStartMs_ + options_.limitMs : 0;
  while (!Ended() && NowMs() <= deadline) Drain(kPollSliceMs);
  bool inTime = Ended();
  if (!inTime) {
    std::printf("status hung\ncpu-ms %ld\n", CpuMsSoFar(child_) - stepCpuMs_);
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  } else {
    long endMs = NowMs();
    if (WIFSIGNALED(status_)) std::printf("status signal %d\n", WTERMSIG(status_));
    else std::printf("status exit %d\n", WEXITSTATUS(status_));
    std::printf("settings %s\n", SettingsAtEnd());
    std::printf("unread %ld\n", UnreadAtEnd());
    long cpuMs = (usage_.ru_utime.tv_sec + usage_.ru_stime.tv_sec) * 1000L +
                 (usage_.ru_utime.tv_usec + usage_.ru_stime.tv_usec) / 1000L;
    std::printf("cpu-ms %ld\nms-to-end %ld\n", cpuMs > stepCpuMs_ ? cpuMs - stepCpuMs_ : 0, endMs - stepStartMs_);
  }
  if (!options_.recordFile.empty()) {
    std::ofstream record(options_.recordFile, std::ios::binary);
    record << output_;
  }
  return inTime && stepsDone ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseArguments(argc, argv);
  Session session(options);
  session.Start();
  return session.Finish(session.Run());
}
