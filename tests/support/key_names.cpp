/*
 * Turns a script of key names and quoted text into the pairs of bytes a PC keyboard read gives.
 * ParseKeys cuts the script into pieces and hands each bare name to NamedKey, which tries the
 * fixed table, then the function keys, then the letter chords, and throws when none of them knows
 * it.
 */
#include "support/key_names.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace zt::test {
namespace {

struct Named { std::string_view name; KeyPair key; };

// An extended key has 0 as its first byte and the scan code as its second; an ASCII key is the
// other way round.
constexpr KeyPair Ext(std::uint8_t scanCode) { return KeyPair{0, scanCode}; }
constexpr KeyPair Ascii(std::uint8_t code) { return KeyPair{code, 0}; }

// Names are compared exactly, case included: "DEL" is code 127, while "Del" is the extended key.
// F11 and F12 stand here because FunctionKey stops at 10.
constexpr Named kNames[] = {
    {"Enter", Ascii(13)},          {"Esc", Ascii(27)},
    {"Tab", Ascii(9)},             {"Backspace", Ascii(8)},
    {"Space", Ascii(32)},          {"DEL", Ascii(127)},
    {"Up", Ext(scan::kUp)},        {"Down", Ext(scan::kDown)},
    {"Left", Ext(scan::kLeft)},    {"Right", Ext(scan::kRight)},
    {"Home", Ext(scan::kHome)},    {"End", Ext(scan::kEnd)},
    {"PgUp", Ext(scan::kPgUp)},    {"PgDn", Ext(scan::kPgDn)},
    {"Ins", Ext(scan::kIns)},      {"Del", Ext(scan::kDel)},
    {"Shift-Tab", Ext(scan::kShiftTab)},
    {"Ctrl-Left", Ext(scan::kCtrlLeft)},   {"Ctrl-Right", Ext(scan::kCtrlRight)},
    {"Ctrl-End", Ext(scan::kCtrlEnd)},     {"Ctrl-Home", Ext(scan::kCtrlHome)},
    {"F11", Ext(scan::kF11)},      {"F12", Ext(scan::kF12)},
};

// "F1".."F10", with an optional Shift-, Ctrl- or Alt- before it.
bool FunctionKey(std::string_view name, KeyPair& key) {
  std::uint8_t base = scan::kF1;
  for (auto [prefix, first] : {std::pair<std::string_view, std::uint8_t>{"Shift-", scan::kShiftF1},
                               {"Ctrl-", scan::kCtrlF1}, {"Alt-", scan::kAltF1}}) {
    // The length test keeps "Ctrl-F" out: with no digit after the F it is left whole, fails below,
    // and is then read by LetterChord as a letter.
    if (name.starts_with(prefix) && name.size() > prefix.size() + 1 && name[prefix.size()] == 'F') {
      base = first;
      name.remove_prefix(prefix.size());
      break;
    }
  }
  if (name.size() < 2 || name[0] != 'F') return false;
  int number = 0;
  for (char c : name.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    number = number * 10 + (c - '0');
  }
  if (number < 1 || number > 10) return false;
  // The scan codes of each group run on from its F1, so F10 is 59 + 10 - 1 = 68.
  key = Ext(static_cast<std::uint8_t>(base + number - 1));
  return true;
}

// "Ctrl-A".."Ctrl-Z" give codes 1..26; "Alt-A".."Alt-Z" the letter's scan code.
bool LetterChord(std::string_view name, KeyPair& key) {
  bool ctrl = name.starts_with("Ctrl-");
  bool alt = name.starts_with("Alt-");
  std::size_t prefix = ctrl ? 5 : alt ? 4 : 0;
  // Exactly one letter may follow the prefix, so "Ctrl-Left" is no chord.
  if (prefix == 0 || name.size() != prefix + 1 || !std::isalpha(static_cast<unsigned char>(name[prefix])))
    return false;
  // Upper case makes "Alt-q" the same key as "Alt-Q"; Ctrl-Q then gives 'Q' - 'A' + 1 = 17.
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[prefix])));
  key = ctrl ? Ascii(static_cast<std::uint8_t>(letter - 'A' + 1)) : Ext(AltLetterScan(letter));
  return true;
}

}  // namespace

KeyPair NamedKey(std::string_view name) {
  for (const Named& named : kNames)
    if (named.name == name) return named.key;
  KeyPair key;
  if (FunctionKey(name, key) || LetterChord(name, key)) return key;
  throw std::invalid_argument("unknown key name: " + std::string(name));
}

std::vector<KeyPair> ParseKeys(std::string_view script) {
  std::vector<KeyPair> keys;
  std::size_t at = 0;
  while (at < script.size()) {
    if (script[at] == ' ') { ++at; continue; }
    if (script[at] == '"') {
      // Blanks inside the quotes are typed, and a quote cannot be, as the next one always closes
      // the run.
      std::size_t close = script.find('"', at + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("unclosed quote in key script");
      for (char c : script.substr(at + 1, close - at - 1)) keys.push_back(Ascii(static_cast<std::uint8_t>(c)));
      at = close + 1;
      continue;
    }
    // A name runs up to the next blank, so a quoted run after it needs a blank before it.
    std::size_t end = script.find(' ', at);
    if (end == std::string_view::npos) end = script.size();
    keys.push_back(NamedKey(script.substr(at, end - at)));
    at = end;
  }
  return keys;
}

}  // namespace zt::test
