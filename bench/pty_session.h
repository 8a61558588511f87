// One program running in a fresh pseudo-terminal of 80x25, in a fresh
// temporary directory, with a small fixed environment. As under a shell, the
// program runs in its own foreground process group below a session leader
// that only waits for it, so job control (SIGTSTP, SIGCONT) works as on a
// real terminal. Every wait is bounded; the program is killed and its
// directory removed when the session ends, and it dies with the harness if
// the harness itself is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_watch.h"

namespace zt::bench {

using Clock = std::chrono::steady_clock;

// A slow line between the program and its terminal, as a serial line or a
// modem is: the program's output is read no faster than bytesPerSecond
// (0: as fast as it comes) and reaches the terminal `delay` later; keys
// take `delay` on their way in. The terminal's settings give the line's
// speed, as a serial line's do.
struct Link {
  double bytesPerSecond = 0;
  Clock::duration delay{};
};

struct SessionSetup {
  std::vector<std::string> argv;  // argv[0] is looked up on PATH
  std::string term;               // TERM for the program
  ReplyMode replies = ReplyMode::kLegacy;
  unsigned short rows = 25;
  unsigned short columns = 80;
  Link link;
};

// How long to collect output after a mark (a key written, the start).
struct Wait {
  Clock::duration firstWithin;  // no byte by then: the answer is empty
  Clock::duration quiet;        // this much silence after a byte ends the answer
  Clock::duration limit;        // never collect longer than this after the mark
  std::string_view marker;      // if set, silence ends the answer only after it was seen
};

struct Answer {
  std::string bytes;                     // what the program wrote (replies not included)
  std::optional<Clock::duration> first;  // mark to the first byte
  std::optional<Clock::duration> last;   // mark to the last byte before the silence
  bool markerSeen = false;
  bool ended = false;  // the program closed the terminal or exited
};

class PtySession {
 public:
  explicit PtySession(const SessionSetup& setup);  // throws std::runtime_error
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The program's process (-1 if it never reached its exec).
  pid_t Pid();
  Clock::time_point Forked() const { return forked_; }
  // When the program called execve, as it reported just before; the time of
  // the fork if it could not.
  Clock::time_point Executed();
  const TerminalWatch& Watch() const { return watch_; }

  // Writes bytes to the program's keyboard; returns the time the write began
  // (before the link's delay).
  Clock::time_point Send(std::string_view bytes);
  Answer Collect(Clock::time_point mark, const Wait& wait);
  // Reads and counts whatever arrives until the given time.
  std::size_t Drain(Clock::time_point until);
  void Signal(int signal);
  // Whether the program has ended (reaped here); its status then, as a shell
  // reports it (128 + the signal that killed it).
  bool Ended();
  int Status() const { return status_; }

 private:
  void ReadReport();
  std::optional<Clock::time_point> ReadSome(Clock::time_point deadline, Answer& answer);
  void Write(std::string_view bytes);
  // The terminal's answers on their way back, each with its time.
  void SendDueReplies();

  std::vector<std::pair<Clock::time_point, std::string>> replies_;
  Link link_;
  Clock::time_point lineFree_{};  // the slow line has sent what was read before
  int master_ = -1;
  int report_ = -1;   // read end of the pipe on which the program reports its pid and exec time
  pid_t shell_ = -1;  // the session leader that waits for the program
  pid_t program_ = -1;
  bool reported_ = false;
  bool reaped_ = false;
  int status_ = 0;
  std::string directory_;
  Clock::time_point forked_;
  Clock::time_point executed_;
  TerminalWatch watch_;
};

// Kills every program still running (for the harness's own signal handlers).
void KillAllSessions();

}  // namespace zt::bench
