// Key bytes decoded as the terminal's reader decodes them, shared by the key
// decoder's fuzz target and its randomized unit test. Header only: the fuzz
// targets link nothing of the unit tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key_decoder.h"

namespace zt::test {

// Whether some continuation of bytes completes a unit that takes in more
// than bytes: a key, a skipped sequence or character, or a report.
inline bool HasCompletion(const KeyDecoder& decoder, const std::string& bytes, int depth) {
  std::vector<std::string> longer;
  for (int c = 0; c < 256; ++c) {
    const std::string next = bytes + static_cast<char>(c);
    const Decoded result = decoder.Decode(next);
    if (result.kind != Decoded::Kind::kNeedMore && result.used > bytes.size()) return true;
    if (result.kind == Decoded::Kind::kNeedMore) longer.push_back(next);
  }
  if (depth == 0) return false;
  for (const std::string& next : longer)
    if (HasCompletion(decoder, next, depth - 1)) return true;
  return false;
}

struct IgnoreDecode {
  void operator()(std::string_view, bool, bool, const Decoded&) const {}
};

// Decodes bytes arriving in pieces: "need more" waits for the next piece,
// and only after the last one is what is left decoded as final; after an
// over-long sequence's start, what follows is decoded as its rest. Every
// decode is shown to onDecode(pending, final, afterOverlong, result) before
// it is acted on.
template <typename OnDecode = IgnoreDecode>
std::vector<Decoded> FeedPieces(const KeyDecoder& decoder, const std::vector<std::string_view>& pieces,
                                OnDecode onDecode = {}) {
  std::vector<Decoded> results;
  std::string pending;
  std::size_t next = 0;
  bool afterOverlong = false;
  for (;;) {
    if (pending.empty()) {
      if (next == pieces.size()) return results;
      pending += pieces[next++];
      continue;
    }
    const bool final = next == pieces.size();
    const Decoded result = decoder.Decode(pending, final, afterOverlong);
    onDecode(std::string_view(pending), final, afterOverlong, result);
    if (result.kind == Decoded::Kind::kNeedMore) {
      pending += pieces[next++];
      continue;
    }
    results.push_back(result);
    pending.erase(0, result.used);
    afterOverlong = result.kind == Decoded::Kind::kOverlong;
  }
}

}  // namespace zt::test
