// The terminal the program runs on, as file descriptors: its line settings
// (raw mode) and plain byte input and output. Nothing here knows what the
// bytes mean.
#pragma once

#include <signal.h>
#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

namespace zt {

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// The settings of raw mode, made from the user's own: no signals from
// Ctrl-C, Ctrl-\ or Ctrl-Z (ISIG), no flow control by Ctrl-S and Ctrl-Q
// (IXON), no Ctrl-V quoting (IEXTEN), no line editing (ICANON), no echo,
// Enter as CR (no ICRNL), no output processing (OPOST: a line feed moves
// straight down, as terminfo's cud1 expects), 8-bit characters; a read
// returns as soon as one byte is there (VMIN 1, VTIME 0).
termios RawSettings(const termios& original);

// Writes all of bytes to fd, through interrupted and partial writes. False
// when the terminal cannot take them (it has gone).
bool WriteAll(int fd, std::string_view bytes);

// Virtual so that a test can play a terminal that answers on cue.
class Terminal {
 public:
  Terminal(int input, int output) : input_(input), output_(output) {}
  virtual ~Terminal() = default;
  Terminal(const Terminal&) = default;
  Terminal& operator=(const Terminal&) = default;

  int Input() const { return input_; }
  int Output() const { return output_; }

  // Reads the line settings in force; false when input is no terminal.
  virtual bool ReadSettings(termios& settings) const;
  virtual bool ApplySettings(const termios& settings) const;

  virtual bool Write(std::string_view bytes) const { return WriteAll(output_, bytes); }

  enum class ReadResult { kData, kTimedOut, kInterrupted, kGone };
  // Waits up to timeoutMs (-1: as long as it takes) for input and appends
  // what came to into. The signal mask `waitMask` is in force only during the
  // wait, so a signal blocked elsewhere interrupts it (kInterrupted) and is
  // never lost between a check and the wait. kGone: end of input or a read
  // error, that is a terminal hung up or closed.
  virtual ReadResult Read(std::string& into, int timeoutMs, const sigset_t& waitMask) const;

  virtual std::optional<TerminalSize> Size() const;

 private:
  int input_;
  int output_;
};

}  // namespace zt
