// The key decoder against any bytes a terminal (or line noise) may send.
//
// Input: byte 0 picks the terminal (low three bits, mod 6: five terminfo
// entries and one that lists no keys) and the encoding (bit 7: Latin-1, else
// UTF-8), byte 1 seeds the sizes of the pieces in which the rest, the
// stream, arrives in one of the three feeds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/key_stream.h"
#include "fuzz_check.h"
#include "platform/keys/key_decoder.h"
#include "platform/keys/key_sequences.h"

namespace zt::fuzz {
namespace {

using Kind = Decoded::Kind;

constexpr const char* kTerms[] = {"xterm-256color", "tmux-256color", "screen-256color", "linux", "vt220"};
constexpr std::size_t kDecoders = std::size(kTerms) + 1;

// [encoding][terminal], built once: terminfo is read at start-up only.
std::array<std::array<std::unique_ptr<KeyDecoder>, kDecoders>, 2> decoders;

TermCaps CapsFor(std::size_t index) {
  if (index == std::size(kTerms)) return TermCaps{};
  auto caps = LoadTermCaps(kTerms[index], KeyCapabilityNames());
  if (!caps) {
    std::fprintf(stderr, "no terminfo entry for %s\n", kTerms[index]);
    std::exit(1);
  }
  return *caps;
}

// The extended keys of the PC keyboard, by scan code.
struct ScanRange {
  std::uint8_t first;
  std::uint8_t last;
};
constexpr ScanRange kPcScanCodes[] = {
    {15, 15},    // Shift-Tab
    {16, 25},    // Alt-Q .. Alt-P
    {30, 38},    // Alt-A .. Alt-L
    {44, 50},    // Alt-Z .. Alt-M
    {59, 68},    // F1 .. F10
    {71, 73},    // Home, Up, PgUp
    {75, 75},    // Left
    {77, 77},    // Right
    {79, 83},    // End, Down, PgDn, Ins, Del
    {84, 113},   // Shift-, Ctrl-, Alt-F1 .. F10
    {115, 119},  // Ctrl-Left, Ctrl-Right, Ctrl-End, Ctrl-PgDn, Ctrl-Home
    {120, 131},  // Alt-1 .. Alt-0, Alt-minus, Alt-equals
    {132, 132},  // Ctrl-PgUp
    {133, 140},  // F11, F12, and with Shift, Ctrl, Alt
};

bool IsPcScanCode(std::uint8_t scanCode) {
  for (const ScanRange& range : kPcScanCodes)
    if (scanCode >= range.first && scanCode <= range.last) return true;
  return false;
}

// One decode of pending bytes, whichever feed asked for it.
void CheckResult(const KeyDecoder& decoder, std::string_view pending, bool final, bool afterOverlong,
                 const Decoded& result) {
  if (result.kind == Kind::kNeedMore) {
    Require(!final, "a final decode never asks for more");
    Require(result.used == 0, "asking for more uses no bytes");
    return;
  }
  Require(result.used >= 1 && result.used <= pending.size(), "a decode uses between one byte and all it was given");
  if (result.kind == Kind::kKey)
    Require(result.key.code != 0 ? result.key.scan == 0 : IsPcScanCode(result.key.scan),
            "a key is an ASCII code 1..255, or code 0 and a scan code of the PC keyboard");
  if (!final)
    Require(decoder.Decode(pending, true, afterOverlong) == result,
            "a whole unit decodes the same when nothing follows");
}

// The stream as the terminal's reader decodes it, every decode checked.
std::vector<Decoded> Feed(const KeyDecoder& decoder, const std::vector<std::string_view>& pieces) {
  return test::FeedPieces(decoder, pieces,
                          [&decoder](std::string_view pending, bool final, bool afterOverlong, const Decoded& result) {
                            CheckResult(decoder, pending, final, afterOverlong, result);
                          });
}

std::vector<std::string_view> BytesOneByOne(std::string_view stream) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < stream.size(); ++at) pieces.push_back(stream.substr(at, 1));
  return pieces;
}

// Pieces of 1 to 8 bytes, their sizes from a small linear congruential
// generator seeded by the input.
std::vector<std::string_view> SeededPieces(std::string_view stream, std::uint8_t seed) {
  std::vector<std::string_view> pieces;
  std::uint32_t state = seed;
  for (std::size_t at = 0; at < stream.size();) {
    state = state * 1103515245u + 12345u;
    const std::size_t size = 1 + (state >> 16) % 8;
    pieces.push_back(stream.substr(at, size));
    at += pieces.back().size();
  }
  return pieces;
}

// The stream decoded as far as it goes with more to come; what is left is
// then the start of something longer, never a dead end.
void CheckTail(const KeyDecoder& decoder, std::string_view stream) {
  while (!stream.empty()) {
    const Decoded result = decoder.Decode(stream);
    if (result.kind == Kind::kNeedMore) {
      Require(test::HasCompletion(decoder, std::string(stream), 3), "asking for more only for a true prefix");
      return;
    }
    stream.remove_prefix(result.used);
  }
}

}  // namespace
}  // namespace zt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace zt;
  using namespace zt::fuzz;
  for (std::size_t index = 0; index < kDecoders; ++index) {
    const TermCaps caps = CapsFor(index);
    decoders[0][index] = std::make_unique<KeyDecoder>(caps, TextEncoding::kUtf8);
    decoders[1][index] = std::make_unique<KeyDecoder>(caps, TextEncoding::kLatin1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zt;
  using namespace zt::fuzz;
  if (size < 3) return 0;
  const KeyDecoder& decoder = *decoders[data[0] >> 7][(data[0] & 0x07) % kDecoders];
  const std::string_view stream(reinterpret_cast<const char*>(data) + 2, size - 2);

  const std::vector<Decoded> whole = Feed(decoder, {stream});
  std::size_t used = 0;
  for (const Decoded& result : whole) used += result.used;
  Require(used == stream.size(), "the keys of a stream take in all of its bytes");
  Require(Feed(decoder, BytesOneByOne(stream)) == whole, "a stream fed byte by byte decodes as it does whole");
  Require(Feed(decoder, SeededPieces(stream, data[1])) == whole, "a stream fed in pieces decodes as it does whole");
  CheckTail(decoder, stream);
  return 0;
}
