// The renderer against any sequence of changes to the PC screen model.
//
// Input: byte 0 picks the terminal (low three bits) and UTF-8 (bit 3), then
// operations, each an operation byte (mod 9) and its argument bytes:
//   0 colours (fg | bg << 4, border)   1 clear
//   2 locate (row, column, visible)    3 print (length mod 81, bytes)
//   4 poke (row, column, attribute, length mod 81, bytes)
//   5 cursor (bit 0 visible, bit 1 insert shape)
//   6 terminal size (rows mod 40, columns mod 120)  7 invalidate  8 update
// and an update at the end. Rows and columns run past the screen's edges on
// purpose: the model clamps and drops, the renderer must cope with both.
//
// Every update's bytes are checked as a terminal would take them: only
// well-formed escape sequences, no control byte but BS, CR, LF and the
// shifts that select the character sets, and text that is printable ASCII,
// or without UTF-8 only that; with UTF-8 only the glyphs of code page 437.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "platform/cp437.h"
#include "platform/render/renderer.h"

namespace zt::fuzz {
namespace {

constexpr const char* kTerms[] = {"xterm-256color", "tmux-256color", "screen-256color", "linux",
                                  "vt220",          "xterm",         "vt100",           "ansi"};

std::array<TermCaps, std::size(kTerms)> caps;
std::unordered_set<char32_t> cp437Glyphs;

constexpr char kEsc = '\x1b';
constexpr char kShiftOut = '\x0e';  // to the G1 set, the line-drawing one
constexpr char kShiftIn = '\x0f';   // back to G0; sgr0 often carries it

bool InRange(char c, int first, int last) {
  const auto byte = static_cast<std::uint8_t>(c);
  return byte >= first && byte <= last;
}

// An escape sequence at the start of bytes (bytes[0] is ESC); returns its
// length. CSI: parameters 0x30-0x3F, intermediates 0x20-0x2F, a final
// 0x40-0x7E. Otherwise intermediates and a final 0x30-0x7E, which covers
// the designations of character sets (ESC ( 0) and ESC 7, ESC = and the
// like, but not the string introducers (DCS, OSC, PM, APC, SOS), which
// could swallow what follows, nor a full reset (ESC c).
std::size_t EscapeSequence(std::string_view bytes, bool utf8) {
  std::size_t at = 1;
  if (bytes.size() > 1 && bytes[1] == '[') {
    at = 2;
    while (at < bytes.size() && InRange(bytes[at], 0x30, 0x3F)) ++at;
    while (at < bytes.size() && InRange(bytes[at], 0x20, 0x2F)) ++at;
    Require(at < bytes.size() && InRange(bytes[at], 0x40, 0x7E), "a control sequence ends in a final byte");
    return at + 1;
  }
  while (at < bytes.size() && InRange(bytes[at], 0x20, 0x2F)) ++at;
  Require(at < bytes.size() && InRange(bytes[at], 0x30, 0x7E), "an escape sequence ends in a final byte");
  if (at == 1)
    Require(std::string_view("PX]^_c").find(bytes[1]) == std::string_view::npos,
            "no string introducer and no reset is sent");
  // With UTF-8 the glyphs come as code points; the line-drawing set in G0
  // would turn ASCII letters into lines.
  if (utf8) Require(bytes.substr(0, at + 1) != "\x1b(0", "with UTF-8 the line-drawing set is never put in G0");
  return at + 1;
}

// A run of UTF-8 at the start of bytes; returns its code point and length.
std::pair<char32_t, std::size_t> Utf8Character(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : 0;
  Require(length != 0 && length <= bytes.size(), "text is UTF-8 of at most three bytes");
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    Require(InRange(bytes[at], 0x80, 0xBF), "text is well-formed UTF-8");
    code = (code << 6) | (static_cast<std::uint8_t>(bytes[at]) & 0x3F);
  }
  Require(length == 1 || code >= (length == 2 ? 0x80u : 0x800u), "text is UTF-8 without overlong forms");
  return {code, length};
}

void CheckBytes(std::string_view bytes, bool utf8) {
  while (!bytes.empty()) {
    const char c = bytes[0];
    std::size_t used = 1;
    if (c == kEsc) {
      used = EscapeSequence(bytes, utf8);
    } else if (InRange(c, 0x00, 0x1F) || c == 0x7F) {
      Require(c == '\b' || c == '\r' || c == '\n' || c == kShiftIn || (c == kShiftOut && !utf8),
              "no control byte but BS, CR, LF, SI, and SO without UTF-8");
    } else if (!utf8) {
      Require(InRange(c, 0x20, 0x7E), "without UTF-8 text is printable ASCII");
    } else {
      const auto [code, length] = Utf8Character(bytes);
      Require(cp437Glyphs.count(code) != 0, "with UTF-8 text is glyphs of code page 437");
      used = length;
    }
    bytes.remove_prefix(used);
  }
}

void Update(Renderer& renderer, const TextScreen& model, bool utf8) {
  CheckBytes(renderer.Update(model), utf8);
  Require(renderer.Update(model).empty(), "an update with nothing changed sends nothing");
}

void Apply(std::uint8_t operation, Input& input, TextScreen& model, Renderer& renderer, bool utf8) {
  switch (operation % 9) {
    case 0: {
      const std::uint8_t colours = input.Next();
      model.SetColours(colours & 0x0F, colours >> 4, input.Next());
      break;
    }
    case 1: model.Clear(); break;
    case 2: {
      const int row = input.Next() % 27, column = input.Next() % 82;
      model.Locate(row, column, (input.Next() & 1) != 0);
      break;
    }
    case 3: model.Print(input.Take(input.Next() % 81)); break;
    case 4: {
      const int row = input.Next() % 27, column = input.Next() % 82;
      const std::uint8_t attribute = input.Next();
      model.Poke(row, column, input.Take(input.Next() % 81), attribute);
      break;
    }
    case 5: {
      const std::uint8_t cursor = input.Next();
      model.SetCursorVisible((cursor & 1) != 0);
      model.SetCursorShape((cursor & 2) != 0 ? CursorShape::kInsert : CursorShape::kOvertype);
      break;
    }
    case 6: {
      const int rows = input.Next() % 40;
      renderer.SetSize(rows, input.Next() % 120);
      break;
    }
    case 7: renderer.Invalidate(); break;
    case 8: Update(renderer, model, utf8); break;
  }
}

}  // namespace
}  // namespace zt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace zt;
  using namespace zt::fuzz;
  for (std::size_t index = 0; index < std::size(kTerms); ++index) {
    auto loaded = LoadTermCaps(kTerms[index]);
    if (!loaded) {
      std::fprintf(stderr, "no terminfo entry for %s\n", kTerms[index]);
      std::exit(1);
    }
    caps[index] = *loaded;
  }
  for (int byte = 0; byte < 256; ++byte) cp437Glyphs.insert(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zt;
  using namespace zt::fuzz;
  Input input{{reinterpret_cast<const char*>(data), size}};
  const std::uint8_t choice = input.Next();
  const bool utf8 = (choice & 0x08) != 0;
  Renderer renderer(caps[choice & 0x07], utf8);
  TextScreen model;
  while (!input.bytes.empty()) Apply(input.Next(), input, model, renderer, utf8);
  Update(renderer, model, utf8);
  return 0;
}
