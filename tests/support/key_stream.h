// Key bytes decoded as the terminal's reader decodes them, shared by the key
// decoder's fuzz target and its randomized unit test. Header only: the fuzz
// targets link nothing of the unit tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key_decoder.h"
#include "platform/keys/key_reader.h"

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
  void operator()(std::string_view, bool, Within, const Decoded&) const {}
};

// Decodes bytes arriving in pieces: "need more" waits for the next piece,
// and only after the last one is what is left decoded as final; after the
// start of a long sequence or string, what follows is decoded as its rest.
// Every decode is shown to onDecode(pending, final, within, result) before
// it is acted on.
template <typename OnDecode = IgnoreDecode>
std::vector<Decoded> FeedPieces(const KeyDecoder& decoder, const std::vector<std::string_view>& pieces,
                                OnDecode onDecode = {}) {
  std::vector<Decoded> results;
  std::string pending;
  std::size_t next = 0;
  Within within = Within::kNothing;
  for (;;) {
    if (pending.empty()) {
      if (next == pieces.size()) return results;
      pending += pieces[next++];
      continue;
    }
    const bool final = next == pieces.size();
    const Decoded result = decoder.Decode(pending, final, within);
    onDecode(std::string_view(pending), final, within, result);
    if (result.kind == Decoded::Kind::kNeedMore) {
      pending += pieces[next++];
      continue;
    }
    results.push_back(result);
    pending.erase(0, result.used);
    within = result.within;
  }
}

// A piece of a stream as the terminal's reader gets it: its bytes, and how
// many of the waits the reader names run out before them (a pause longer
// than those waits); none: a pause shorter than the lone-Esc wait.
struct Piece {
  std::string_view bytes;
  int timeoutsBefore = 0;
};

// What the reader makes of the pieces: each piece's inputs taken as far as
// they go, then, where a piece comes after a timeout, the reader's wait
// run out first, as often as it says; after the last piece, the waits run out until nothing is
// open. onIdle(reader, pending) sees each point where the reader waits.
template <typename OnIdle>
std::vector<TerminalInput> ReadPieces(KeyReader& reader, const std::vector<Piece>& pieces, OnIdle onIdle) {
  std::vector<TerminalInput> inputs;
  std::string pending;
  auto drain = [&] {
    while (std::optional<TerminalInput> input = reader.Next(pending)) inputs.push_back(std::move(*input));
    onIdle(reader, std::string_view(pending));
  };
  for (const Piece& piece : pieces) {
    for (int timeouts = 0; timeouts < piece.timeoutsBefore && reader.Waiting() != KeyReader::Wait::kNothing;
         ++timeouts) {
      reader.TimeRanOut(pending);
      drain();
    }
    pending += piece.bytes;
    drain();
  }
  // Every wait shortens what is open, so this ends; the bound shows it.
  for (int timeouts = 0; reader.Waiting() != KeyReader::Wait::kNothing && timeouts < 8; ++timeouts) {
    reader.TimeRanOut(pending);
    drain();
  }
  return inputs;
}

inline std::vector<TerminalInput> ReadPieces(KeyReader& reader, const std::vector<Piece>& pieces) {
  return ReadPieces(reader, pieces, [](const KeyReader&, std::string_view) {});
}

}  // namespace zt::test
