// The command line's reading of any arguments, and its messages about them.
//
// Input: byte 0 the locale's encoding (bit 0: Latin-1, else UTF-8), then
// the arguments, each ended by a byte 0. Whatever they are, a message that
// names one carries none of its control characters (C0, DEL, C1) or bytes
// that are no text of the encoding: they are written as \xNN.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_line.h"
#include "commands/value_text.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "platform/utf8.h"

namespace zt::fuzz {
namespace {

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// Text of the encoding without a control character in it.
bool SafeText(std::string_view text, TextEncoding encoding) {
  while (!text.empty()) {
    char32_t code = static_cast<std::uint8_t>(text[0]);
    std::size_t used = 1;
    if (encoding == TextEncoding::kUtf8 && code >= 0x80) {
      const Utf8Character character = ReadUtf8(text);
      if (character.status != Utf8Character::Status::kComplete) return false;
      code = character.code;
      used = character.used;
    }
    if (IsControl(code)) return false;
    text.remove_prefix(used);
  }
  return true;
}

std::vector<std::string_view> Arguments(std::string_view bytes) {
  std::vector<std::string_view> args;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\0');
    args.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return args;
}

}  // namespace
}  // namespace zt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zt;
  using namespace zt::fuzz;
  Input input{std::string_view(reinterpret_cast<const char*>(data), size)};
  const TextEncoding encoding = (input.Next() & 1) != 0 ? TextEncoding::kLatin1 : TextEncoding::kUtf8;
  const std::vector<std::string_view> args = Arguments(input.bytes);
  const ParsedCommandLine parsed = ParseCommandLine(args, encoding);
  Require(SafeText(parsed.error, encoding), "a message carries a control character or a byte that is no text");
  for (const std::string_view arg : args)
    Require(SafeText(ShowText(arg, encoding), encoding), "an argument shown carries a control character");
  if (parsed.error.empty() && parsed.command.action == Action::kSet)
    Require(!parsed.command.assignments.empty(), "--set without an assignment was taken");
  return 0;
}
