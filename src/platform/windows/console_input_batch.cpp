#include "platform/windows/console_input_batch.h"

#include <algorithm>

namespace zt {
namespace {

bool IsKey(const ConsoleEvent& event) { return event.kind == ConsoleEvent::Kind::kKey; }

// Whether the keys of the batch are all text (or nothing), with at least
// two characters among them. A repeat count is a key held down, whose
// repeats the console gathered into one event: a person's, not a paste.
bool IsPaste(std::span<const ConsoleEvent> events) {
  std::size_t characters = 0;
  for (const ConsoleEvent& event : events) {
    if (!IsKey(event) || SaysNothing(event.key)) continue;
    if (!TypesText(event.key) || event.key.repeat > 1) return false;
    ++characters;
  }
  return characters >= 2;
}

// The characters of the paste, UTF-16 pairs joined; half a pair is no
// character.
std::u32string PasteText(std::span<const ConsoleEvent> events) {
  std::u32string text;
  char16_t high = 0;
  for (const ConsoleEvent& event : events) {
    if (!IsKey(event) || !TypesText(event.key)) continue;
    const char16_t unit = event.key.character;
    char32_t character = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      high = unit;
      continue;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (high == 0) continue;
      character = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00);
    }
    high = 0;
    if (text.size() < kLongestConsolePaste) text.push_back(character);
  }
  return text;
}

void AddKey(std::vector<ConsoleInput>& inputs, const ConsoleKeyEvent& event) {
  const ConsoleKey key = MapKeyEvent(event);
  if (key.kind == ConsoleKey::Kind::kNothing) return;
  const ConsoleInput input{key.kind == ConsoleKey::Kind::kKey ? ConsoleInput::Kind::kKey : ConsoleInput::Kind::kRefused,
                           key.key};
  inputs.insert(inputs.end(), std::max<std::size_t>(event.repeat, 1), input);
}

}  // namespace

std::vector<ConsoleInput> InputsOfBatch(std::span<const ConsoleEvent> events, bool queueWasEmpty) {
  const bool paste = queueWasEmpty && IsPaste(events);
  std::vector<ConsoleInput> inputs;
  for (const ConsoleEvent& event : events) {
    if (event.kind == ConsoleEvent::Kind::kResize) inputs.push_back({ConsoleInput::Kind::kResize});
    else if (IsKey(event) && !paste) AddKey(inputs, event.key);
  }
  // The page is repainted at the window's new size before the paste acts.
  if (paste) inputs.push_back({ConsoleInput::Kind::kPaste, {}, PasteText(events)});
  return inputs;
}

std::vector<ConsoleInput> ConsoleBatches::Inputs(std::span<const ConsoleEvent> events, bool queueWasEmpty) {
  std::vector<ConsoleInput> inputs = InputsOfBatch(events, queueWasEmpty || pasting_);
  pasting_ = !inputs.empty() && inputs.back().kind == ConsoleInput::Kind::kPaste;
  return inputs;
}

}  // namespace zt
