/*
 * Raw mode, byte output and a signal-aware wait for input on top of POSIX calls. Settings and
 * input go through input_, output and window size through output_. RawSettings works on a copy, so
 * the original can be applied again to restore the terminal.
 */
#include "platform/tty/terminal.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

namespace zt {

termios RawSettings(const termios& original) {
  termios raw = original;
  raw.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ISIG | IEXTEN | ICANON | ECHO | ECHONL);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the shared terminal non-blocking; wait until it drains.
      pollfd ready{fd, POLLOUT, 0};
      // Errors that poll reports in revents are left for the next write to return.
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool Terminal::ReadSettings(termios& settings) const { return tcgetattr(input_, &settings) == 0; }

bool Terminal::ApplySettings(const termios& settings) const {
  // TCSANOW skips the wait for output to drain, which on a stalled terminal would hold up the
  // hand-back.
  return tcsetattr(input_, TCSANOW, &settings) == 0;
}

Terminal::ReadResult Terminal::Read(std::string& into, int timeoutMs, const sigset_t& waitMask) const {
  // 1500 ms becomes 1 s and 500000000 ns; for a negative timeout ppoll gets null instead and waits
  // without limit.
  timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
  pollfd ready{input_, POLLIN, 0};
  int count = ppoll(&ready, 1, timeoutMs < 0 ? nullptr : &timeout, &waitMask);
  if (count < 0) return errno == EINTR ? ReadResult::kInterrupted : ReadResult::kGone;
  if (count == 0) return ReadResult::kTimedOut;
  // When POLLIN comes together with POLLHUP, the remaining bytes are read first.
  if ((ready.revents & POLLIN) == 0) return ReadResult::kGone;  // POLLHUP, POLLERR, POLLNVAL alone
  char buffer[256];
  ssize_t got = read(input_, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<std::size_t>(got));
    return ReadResult::kData;
  }
  if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
    return ReadResult::kInterrupted;
  return ReadResult::kGone;
}

std::optional<TerminalSize> Terminal::Size() const {
  winsize size{};
  // A zero row or column count is treated as unknown, so UpdateSize falls back to kRows by
  // kColumns.
  if (ioctl(output_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace zt
