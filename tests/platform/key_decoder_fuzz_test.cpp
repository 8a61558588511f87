// The decoder against random bytes: whatever a terminal (or line noise)
// sends, it never crashes, always makes progress, asks for more only for
// the true start of something longer, and decodes a stream the same however
// the reads happen to cut it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/key_decoder.h"

namespace zt {
namespace {

using namespace std::string_literals;
using Kind = Decoded::Kind;

// Bytes that make up keys, so random strings hit the interesting paths
// (sequences, their prefixes, UTF-8) far more often than uniform noise.
const std::string kAlphabet =
    "\x1b\x1b\x1b[[[OOO0123456789;;:?~u~uABCDHFPQRSZ"
    "a1=,\r\t\x7f\x03\x00\x08"
    "\xc3\xa9\xe2\x96\x91\xf0\x9f\x98\x80\xed\xa0\xff\x80\xbf"s;

std::string RandomBytes(std::mt19937& random, std::size_t length) {
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> noise(0, 255);
  std::uniform_int_distribution<int> coin(0, 9);
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i)
    bytes += coin(random) == 0 ? static_cast<char>(noise(random)) : kAlphabet[pick(random)];
  return bytes;
}

// True when some continuation of bytes completes one unit that takes in
// more than bytes: a key, a skipped sequence or character, or a report.
bool HasCompletion(const KeyDecoder& decoder, const std::string& bytes, int depth) {
  std::vector<std::string> longer;
  for (int c = 0; c < 256; ++c) {
    std::string next = bytes + static_cast<char>(c);
    Decoded result = decoder.Decode(next);
    if (result.kind != Kind::kNeedMore && result.used > bytes.size()) return true;
    if (result.kind == Kind::kNeedMore) longer.push_back(next);
  }
  if (depth == 0) return false;
  for (const std::string& next : longer)
    if (HasCompletion(decoder, next, depth - 1)) return true;
  return false;
}

// Decodes a stream delivered in the given pieces, as the reader does: on
// "need more" it takes the next piece, and only after the last one decodes
// what is left as final.
std::vector<Decoded> DecodeStream(const KeyDecoder& decoder, const std::vector<std::string>& pieces) {
  std::vector<Decoded> results;
  std::string pending;
  std::size_t next = 0;
  for (;;) {
    if (pending.empty()) {
      if (next == pieces.size()) return results;
      pending += pieces[next++];
      continue;
    }
    bool final = next == pieces.size();
    Decoded result = decoder.Decode(pending, final);
    if (result.kind == Kind::kNeedMore) {
      pending += pieces[next++];
      continue;
    }
    results.push_back(result);
    pending.erase(0, result.used);
  }
}

class KeyDecoderFuzz : public testing::TestWithParam<const char*> {
 protected:
  KeyDecoderFuzz() : decoder_(*LoadTermCaps(GetParam()), TextEncoding::kUtf8) {}
  KeyDecoder decoder_;
  std::mt19937 random_{20240611};
};

TEST_P(KeyDecoderFuzz, AlwaysConsumesOrAsksForMoreOnlyForATruePrefix) {
  std::uniform_int_distribution<std::size_t> length(1, 8);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = RandomBytes(random_, length(random_));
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
    ASSERT_EQ(result.used, 0u);
    for (std::size_t cut = 1; cut < bytes.size(); ++cut)
      ASSERT_EQ(decoder_.Decode(bytes.substr(0, cut)).kind, Kind::kNeedMore)
          << "a prefix of a prefix decodes: " << testing::PrintToString(bytes);
    ASSERT_TRUE(HasCompletion(decoder_, bytes, 3)) << testing::PrintToString(bytes);
  }
}

TEST_P(KeyDecoderFuzz, StreamDecodesTheSameHoweverItIsCut) {
  std::uniform_int_distribution<std::size_t> length(1, 40);
  for (int round = 0; round < 1000; ++round) {
    std::string stream = RandomBytes(random_, length(random_));
    std::vector<Decoded> whole = DecodeStream(decoder_, {stream});
    std::size_t used = 0;
    for (const Decoded& result : whole) used += result.used;
    ASSERT_EQ(used, stream.size()) << testing::PrintToString(stream);

    std::vector<std::string> pieces;
    std::uniform_int_distribution<std::size_t> cut(1, 4);
    for (std::size_t at = 0; at < stream.size();) {
      std::size_t size = std::min(cut(random_), stream.size() - at);
      pieces.push_back(stream.substr(at, size));
      at += size;
    }
    ASSERT_EQ(DecodeStream(decoder_, pieces), whole) << testing::PrintToString(stream);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecoderFuzz,
                         testing::Values("xterm-256color", "tmux-256color", "linux", "vt220"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace zt
