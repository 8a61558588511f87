// The key decoder against any bytes a terminal (or line noise) may send.
//
// Input: byte 0 picks the terminal (low three bits, mod 6: five terminfo
// entries and one that lists no keys) and the encoding (bit 7: Latin-1, else
// UTF-8); byte 1 gives the number of cuts (mod 16), and that many bytes
// follow, one a cut: the size of the piece before it (1 + the low six
// bits) and whether the pause before the next piece outlasts the reader's
// wait (bit 7). The rest is the stream. It is fed to the reader whole, byte
// by byte, in pieces of seeded sizes and cut at the input's cuts, each
// with pauses shorter than the lone-Esc wait, which must all give the same
// keys, pastes and answers; and cut at the input's cuts with the long
// pauses where bit 7 says, which must end with nothing open and keep no
// more than a bounded number of bytes at any time.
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
#include "fuzz_input.h"
#include "platform/keys/key_decoder.h"
#include "platform/keys/key_reader.h"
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
void CheckResult(const KeyDecoder& decoder, std::string_view pending, bool final, Within within,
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
  // A unit that leaves the stream inside something, or is read inside
  // one, may end otherwise when nothing follows.
  if (!final && within == Within::kNothing && result.within == Within::kNothing)
    Require(decoder.Decode(pending, true, within) == result, "a whole unit decodes the same when nothing follows");
}

// The stream as the decoder alone cuts it, every decode checked.
std::vector<Decoded> Feed(const KeyDecoder& decoder, std::string_view stream) {
  return test::FeedPieces(decoder, {stream},
                          [&decoder](std::string_view pending, bool final, Within within, const Decoded& result) {
                            CheckResult(decoder, pending, final, within, result);
                          });
}

// The stream through the reader; at every point where it waits it keeps
// no more than it may, and what it keeps is what it waits for.
std::vector<TerminalInput> Read(const KeyDecoder& decoder, const std::vector<test::Piece>& pieces) {
  KeyReader reader(decoder, "");
  std::vector<TerminalInput> inputs =
      test::ReadPieces(reader, pieces, [](const KeyReader& waiting, std::string_view pending) {
        Require(pending.size() <= KeyReader::kMostKept, "the reader keeps a bounded number of bytes");
        Require(pending.empty() || waiting.Waiting() != KeyReader::Wait::kNothing,
                "bytes are kept back only while more are waited for");
      });
  Require(reader.Waiting() == KeyReader::Wait::kNothing, "every wait running out ends what is open");
  return inputs;
}

std::vector<test::Piece> BytesOneByOne(std::string_view stream) {
  std::vector<test::Piece> pieces;
  for (std::size_t at = 0; at < stream.size(); ++at) pieces.push_back({stream.substr(at, 1)});
  return pieces;
}

// Pieces of 1 to 8 bytes, their sizes from a small linear congruential
// generator seeded by the input.
std::vector<test::Piece> SeededPieces(std::string_view stream, std::uint8_t seed) {
  std::vector<test::Piece> pieces;
  std::uint32_t state = seed;
  for (std::size_t at = 0; at < stream.size();) {
    state = state * 1103515245u + 12345u;
    const std::size_t size = 1 + (state >> 16) % 8;
    pieces.push_back({stream.substr(at, size)});
    at += pieces.back().bytes.size();
  }
  return pieces;
}

// The stream cut where the input says; with pauses set, a long pause
// after the cuts that ask for one.
std::vector<test::Piece> CutPieces(std::string_view stream, std::string_view cuts, bool pauses) {
  std::vector<test::Piece> pieces;
  bool pause = false;
  for (char cut : cuts) {
    const auto byte = static_cast<std::uint8_t>(cut);
    const std::string_view piece = stream.substr(0, 1 + (byte & 0x3F));
    pieces.push_back({piece, pauses && pause ? 1 : 0});
    stream.remove_prefix(piece.size());
    pause = (byte & 0x80) != 0;
  }
  pieces.push_back({stream, pauses && pause ? 1 : 0});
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
  Input input{{reinterpret_cast<const char*>(data), size}};
  const std::uint8_t choice = input.Next();
  const KeyDecoder& decoder = *decoders[choice >> 7][(choice & 0x07) % kDecoders];
  const std::uint8_t cutCount = input.Next() % 16;
  const std::string_view cuts = input.Take(cutCount);
  const std::string_view stream = input.bytes;
  if (stream.empty()) return 0;

  std::size_t used = 0;
  for (const Decoded& result : Feed(decoder, stream)) used += result.used;
  Require(used == stream.size(), "the units of a stream take in all of its bytes");

  const std::vector<TerminalInput> whole = Read(decoder, {{stream}});
  Require(Read(decoder, BytesOneByOne(stream)) == whole, "a stream read byte by byte gives what it gives whole");
  Require(Read(decoder, SeededPieces(stream, cutCount)) == whole, "a stream read in pieces gives what it gives whole");
  Require(Read(decoder, CutPieces(stream, cuts, false)) == whole, "a stream read as cut gives what it gives whole");
  Read(decoder, CutPieces(stream, cuts, true));
  CheckTail(decoder, stream);
  return 0;
}
