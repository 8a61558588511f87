// The line editor's rules against any field and any key stream.
//
// Input: byte 0 the switches (bit 0 extendedKeysEnd, 1 beepOnRejectedKey,
// 2 beepAtFieldEnd, 3 mustFill, 4 the Insert toggle at the start), byte 1
// classMask, byte 2 the width (mod 81), byte 3 the starting length less 8
// (so that lengths outside the field occur), then width bytes of field
// (blanks where the input runs out), then the keys: a byte 0 and the scan
// code of an extended key, or any other byte as the key's code.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/line_edit_model.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace zt::fuzz {
namespace {

EditRules ReadRules(std::uint8_t switches, std::uint8_t classMask) {
  EditRules rules;
  rules.options.extendedKeysEnd = (switches & 0x01) != 0;
  rules.options.beepOnRejectedKey = (switches & 0x02) != 0;
  rules.options.beepAtFieldEnd = (switches & 0x04) != 0;
  rules.mustFill = (switches & 0x08) != 0;
  rules.classMask = classMask;
  return rules;
}

EditState ReadField(Input& input) {
  const int width = input.Next() % 81;
  const int length = input.Next() - 8;
  std::string buffer(static_cast<std::size_t>(width), ' ');
  for (char& cell : buffer)
    if (!input.bytes.empty()) cell = static_cast<char>(input.Next());
  return StartEdit(std::move(buffer), length);
}

bool BlankFrom(const EditState& state, int first) {
  return state.buffer.find_first_not_of(' ', static_cast<std::size_t>(first)) == std::string::npos;
}

void CheckBounds(const EditState& state, std::size_t width) {
  Require(state.buffer.size() == width, "the buffer keeps the field's width");
  Require(0 <= state.position && state.position <= state.length &&
              state.length <= static_cast<int>(width),
          "0 <= position <= length <= width");
}

// Only the text changes: the cells a shorter text gives up become blanks,
// and the cells past both the old and the new text stay as they were.
void CheckBeyondText(const EditState& before, const EditState& after) {
  for (int at = after.length; at < before.length; ++at)
    Require(after.buffer[static_cast<std::size_t>(at)] == ' ', "a deletion leaves blanks past the text");
  const auto past = static_cast<std::size_t>(std::max(before.length, after.length));
  Require(after.buffer.compare(past, std::string::npos, before.buffer, past) == 0,
          "cells past the text are not touched");
}

void CheckEffect(const EditState& before, const EditState& after, const EditRules& rules, bool insert,
                 const EditEffect& effect) {
  if (effect.endCode)
    Require(!rules.mustFill || after.length == static_cast<int>(after.buffer.size()),
            "an edit that must fill the field ends only when it is full");
  if (after.buffer != before.buffer || after.length != before.length)
    Require(effect.redraw, "a changed text is redrawn");
  if (after.position != before.position) Require(effect.placeCursor, "a moved cursor is placed");
  if (effect.shape)
    Require(*effect.shape == (insert ? CursorShape::kInsert : CursorShape::kOvertype),
            "the cursor shows the Insert toggle as it stands after the key");
}

}  // namespace
}  // namespace zt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zt;
  using namespace zt::fuzz;
  Input input{{reinterpret_cast<const char*>(data), size}};
  const std::uint8_t switches = input.Next();
  const EditRules rules = ReadRules(switches, input.Next());
  bool insert = (switches & 0x10) != 0;
  EditState state = ReadField(input);
  const std::size_t width = state.buffer.size();
  const bool blankTail = BlankFrom(state, state.length);
  CheckBounds(state, width);
  while (!input.bytes.empty()) {
    KeyPair key{input.Next(), 0};
    if (key.code == 0) key.scan = input.Next();
    // The keyboard flips the toggle as it delivers Ins.
    if (key == KeyPair{0, scan::kIns}) insert = !insert;
    const EditState before = state;
    const EditEffect effect = HandleKey(state, rules, insert, key);
    if (effect.flipInsert) insert = !insert;
    CheckBounds(state, width);
    CheckBeyondText(before, state);
    CheckEffect(before, state, rules, insert, effect);
    if (blankTail) Require(BlankFrom(state, state.length), "a field padded with blanks stays so");
  }
  return 0;
}
