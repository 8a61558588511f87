// Splits a file into lines as ZT.CNF is read: a line ends at CR LF, at a lone
// CR or at a lone LF, and the last line may lack its end. Every other byte,
// 0 and 26 included, belongs to the line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zt {

enum class LineStatus { kLine, kEnd, kTooLong, kError };

// How the last line read ended; kNone for a last line without an end.
enum class LineEnd { kCrLf, kCr, kLf, kNone };

class LineReader {
 public:
  // Reads fd through ReadFrom (core/system.h); a line of more than maxLine bytes is refused.
  LineReader(int fd, std::size_t maxLine);

  // kLine with the line (without its end) in line; kEnd when the file ends
  // before any byte of a line; kTooLong; kError with the reason in Error().
  LineStatus Next(std::string& line);
  int Error() const { return error_; }
  LineEnd End() const { return end_; }

 private:
  enum class Fill { kBytes, kEnd, kError };
  Fill Refill();
  LineStatus SkipLineFeed();

  int fd_;
  std::size_t maxLine_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  int error_ = 0;
  LineEnd end_ = LineEnd::kNone;
};

}  // namespace zt
