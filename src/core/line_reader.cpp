#include "core/line_reader.h"

#include <cerrno>

#include "core/system.h"

namespace zt {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

}  // namespace

LineReader::LineReader(int fd, std::size_t maxLine) : fd_(fd), maxLine_(maxLine), buffer_(kBufferBytes) {}

LineReader::Fill LineReader::Refill() {
  for (;;) {
    const long got = ReadFrom(fd_, buffer_.data(), buffer_.size());
    if (got > 0) {
      position_ = 0;
      length_ = static_cast<std::size_t>(got);
      return Fill::kBytes;
    }
    if (got == 0) return Fill::kEnd;
    if (errno != EINTR) {
      error_ = errno;
      return Fill::kError;
    }
  }
}

// A CR has ended the line; a LF straight after it is part of the same end.
LineStatus LineReader::SkipLineFeed() {
  end_ = LineEnd::kCr;
  if (position_ == length_) {
    const Fill fill = Refill();
    if (fill == Fill::kError) return LineStatus::kError;
    if (fill == Fill::kEnd) return LineStatus::kLine;
  }
  if (buffer_[position_] == '\n') {
    ++position_;
    end_ = LineEnd::kCrLf;
  }
  return LineStatus::kLine;
}

LineStatus LineReader::Next(std::string& line) {
  line.clear();
  end_ = LineEnd::kNone;
  for (;;) {
    if (position_ == length_) {
      const Fill fill = Refill();
      if (fill == Fill::kError) return LineStatus::kError;
      // Every line with a byte in it has either content or an end, so an
      // empty line here means the file had no more lines.
      if (fill == Fill::kEnd) return line.empty() ? LineStatus::kEnd : LineStatus::kLine;
    }
    const char byte = buffer_[position_++];
    if (byte == '\r') return SkipLineFeed();
    if (byte == '\n') {
      end_ = LineEnd::kLf;
      return LineStatus::kLine;
    }
    if (line.size() == maxLine_) return LineStatus::kTooLong;
    line += byte;
  }
}

}  // namespace zt
