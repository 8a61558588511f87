// The text of a bracketed paste: what the terminal sends between the paste's
// start mark (which the key decoder reports) and its end mark, gathered
// across reads and turned into characters. Its bytes are text, never keys.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/keys/key_decoder.h"

namespace zt {

class PasteReader {
 public:
  // A paste longer than this keeps only its start: no field is wider than
  // the screen, and its first line is all that is typed.
  static constexpr std::size_t kLongestPaste = 4096;

  // endMark: the terminal entry's PE, or empty for CSI 201 ~.
  PasteReader(std::string_view endMark, TextEncoding encoding);

  // Takes the paste's bytes from the front of bytes. True when the end
  // mark has come (and been taken); bytes then holds what follows it. The
  // last bytes are left in bytes while they may be the start of the mark.
  bool Take(std::string& bytes);

  // The paste's characters (Unicode code points; Latin-1 bytes are their
  // own). A byte that is no character becomes U+FFFD, and a character cut
  // by kLongestPaste is dropped.
  std::u32string Text() const;

 private:
  void Keep(std::string_view bytes);

  std::string endMark_;
  TextEncoding encoding_;
  std::string text_;
};

}  // namespace zt
