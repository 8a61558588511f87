// The decoder against random bytes: whatever a terminal (or line noise)
// sends, it never crashes, always makes progress, asks for more only for
// the true start of something longer, and decodes a stream the same however
// the reads happen to cut it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key_decoder.h"
#include "platform/keys/key_sequences.h"
#include "support/key_stream.h"

namespace zt {
namespace {

using namespace std::string_literals;
using Kind = Decoded::Kind;
using test::FeedPieces;
using test::HasCompletion;

// Bytes that make up keys, so random strings hit the interesting paths
// (sequences, their prefixes, UTF-8) far more often than uniform noise.
const std::string kAlphabet =
    "\x1b\x1b\x1b[[[OOO0123456789;;:?~u~uABCDHFPQRSZ"
    "a1=,\r\t\x7f\x03\x00\x08"
    "\xc3\xa9\xe2\x96\x91\xf0\x9f\x98\x80\xed\xa0\xff\x80\xbf"s;

// About one byte in ten is uniform noise and the rest come from kAlphabet, where a repeated
// character is picked more often. The result may hold NUL bytes, so its length must come from
// size().
std::string RandomBytes(std::mt19937& random, std::size_t length) {
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> noise(0, 255);
  std::uniform_int_distribution<int> coin(0, 9);
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i)
    bytes += coin(random) == 0 ? static_cast<char>(noise(random)) : kAlphabet[pick(random)];
  return bytes;
}

class KeyDecoderFuzz : public testing::TestWithParam<const char*> {
 protected:
  KeyDecoderFuzz() : decoder_(*LoadTermCaps(GetParam(), KeyCapabilityNames()), TextEncoding::kUtf8) {}
  KeyDecoder decoder_;
  // The seed is fixed and the fixture is built anew for each test, so a failing round comes up
  // again on the next run.
  std::mt19937 random_{20240611};
};

TEST_P(KeyDecoderFuzz, AlwaysConsumesOrAsksForMoreOnlyForATruePrefix) {
  std::uniform_int_distribution<std::size_t> length(1, 8);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = RandomBytes(random_, length(random_));
    // With final set no more bytes will come, so asking for more is not a valid answer, and at
    // least one byte must go or a reading loop would never end.
    Decoded final = decoder_.Decode(bytes, true);
    ASSERT_NE(final.kind, Kind::kNeedMore) << testing::PrintToString(bytes);
    ASSERT_GE(final.used, 1u);
    ASSERT_LE(final.used, bytes.size());

    Decoded result = decoder_.Decode(bytes);
    if (result.kind != Kind::kNeedMore) {
      ASSERT_GE(result.used, 1u) << testing::PrintToString(bytes);
      ASSERT_LE(result.used, bytes.size());
      continue;
    }
    // Waiting must consume nothing, because the same bytes are decoded again once more have
    // arrived.
    ASSERT_EQ(result.used, 0u);
    // If ESC [ 1 ; waits, then ESC, ESC [ and ESC [ 1 must wait too. Otherwise slow delivery would
    // decode a piece that fast delivery takes as part of a longer unit.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut)
      ASSERT_EQ(decoder_.Decode(bytes.substr(0, cut)).kind, Kind::kNeedMore)
          << "a prefix of a prefix decodes: " << testing::PrintToString(bytes);
    // A wait that no further bytes could end would hold back input for nothing.
    ASSERT_TRUE(HasCompletion(decoder_, bytes, 3)) << testing::PrintToString(bytes);
  }
}

TEST_P(KeyDecoderFuzz, StreamDecodesTheSameHoweverItIsCut) {
  std::uniform_int_distribution<std::size_t> length(1, 40);
  for (int round = 0; round < 1000; ++round) {
    std::string stream = RandomBytes(random_, length(random_));
    // The stream in a single piece is the reference for the cut one below.
    std::vector<Decoded> whole = FeedPieces(decoder_, {stream});
    std::size_t used = 0;
    for (const Decoded& result : whole) used += result.used;
    // An unfinished sequence at the end must be accounted for too, so no byte is lost or counted
    // twice.
    ASSERT_EQ(used, stream.size()) << testing::PrintToString(stream);

    // The views point into stream, which must stay unchanged until FeedPieces returns.
    std::vector<std::string_view> pieces;
    std::uniform_int_distribution<std::size_t> cut(1, 4);
    for (std::size_t at = 0; at < stream.size();) {
      // Pieces of one to four bytes often split a sequence or a UTF-8 character. The last is
      // clipped to what is left: five bytes cut at 4 and then 3 give pieces of 4 and 1.
      std::size_t size = std::min(cut(random_), stream.size() - at);
      pieces.push_back(std::string_view(stream).substr(at, size));
      at += size;
    }
    ASSERT_EQ(FeedPieces(decoder_, pieces), whole) << testing::PrintToString(stream);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecoderFuzz,
                         testing::Values("xterm-256color", "tmux-256color", "linux", "vt220"),
                         [](const auto& test) {
                           // GoogleTest does not accept a dash in a parameter name, so
                           // xterm-256color becomes xterm_256color.
                           std::string name = test.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace zt
