/*
 * A full buffer and a flush both end in WriteOut, whose failure comes back as eof or -1 and so
 * marks the stream bad.
 */
#include "commands/fd_output.h"

#include <cerrno>
#include <cstddef>

#include "core/system.h"

namespace zt {

// buffer_ is constructed after the base, so the base starts with none; rdbuf attaches it and
// clears the error state a null buffer sets.
FdOutput::FdOutput(int fd) : std::ostream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

FdOutput::~FdOutput() { flush(); }

FdOutput::Buffer::Buffer(int fd) : fd_(fd) { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

FdOutput::Buffer::int_type FdOutput::Buffer::overflow(int_type c) {
  if (!WriteOut()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  // WriteOut has just emptied the buffer, so this finds room.
  return sputc(traits_type::to_char_type(c));
}

int FdOutput::Buffer::sync() { return WriteOut() ? 0 : -1; }

// Everything held so far, or false (and nothing held any more) when the
// descriptor takes no more.
bool FdOutput::Buffer::WriteOut() {
  const char* at = pbase();
  bool whole = true;
  while (at < pptr()) {
    const long n = WriteTo(fd_, at, static_cast<std::size_t>(pptr() - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = false;
      break;
    }
    at += n;
  }
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  return whole;
}

}  // namespace zt
