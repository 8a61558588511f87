// An output stream onto a file descriptor (standard output or error). The
// program takes it in place of std::cout and std::cerr: including
// <iostream> sets up the standard streams and their locale at every start,
// the screens' too, which costs the statically linked program about a
// third of its resident memory; this stream is made only when an action
// runs.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace zt {

class FdOutput : public std::ostream {
 public:
  explicit FdOutput(int fd);
  ~FdOutput() override;
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;

 private:
  // Holds what is written until a flush, the buffer fills, or the end.
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    bool WriteOut();

    int fd_;
    std::array<char, 4096> bytes_{};
  };
  Buffer buffer_;
};

}  // namespace zt
