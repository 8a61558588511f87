#include "platform/keys/pc_keyboard.h"

#include <string_view>

#include "platform/cp437.h"

namespace zt {
namespace {

// Scan codes of a key alone and with each modifier; 0 where the PC keyboard
// gives nothing. With several modifiers Alt counts first, then Ctrl, then
// Shift, as in the BIOS. Shift leaves the cursor keys as they are.
struct Scans {
  std::uint8_t plain, shift, ctrl, alt;
};

constexpr Scans kScans[] = {
    /* kUp      */ {72, 72, 0, 0},
    /* kDown    */ {80, 80, 0, 0},
    /* kLeft    */ {75, 75, 115, 0},
    /* kRight   */ {77, 77, 116, 0},
    /* kHome    */ {71, 71, 119, 0},
    /* kEnd     */ {79, 79, 117, 0},
    /* kPgUp    */ {73, 73, 132, 0},
    /* kPgDn    */ {81, 81, 118, 0},
    /* kIns     */ {82, 82, 0, 0},
    /* kDel     */ {83, 83, 0, 0},
    /* kBackTab */ {15, 15, 0, 0},
    /* kF1..F10 */ {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113},
    /* kF11     */ {133, 135, 137, 139},
    /* kF12     */ {134, 136, 138, 140},
};
static_assert(std::size(kScans) == static_cast<std::size_t>(PcKey::kF12) + 1);

// Alt with a digit key, or with the two keys right of the digits.
constexpr std::string_view kAltDigitKeys = "1234567890-=";
constexpr std::uint8_t kAltDigitFirstScan = 120;  // Alt-1; Alt-= is 131

// Desktop terminals built on VTE keep F1 (their help) and F10 (their menu)
// for themselves by default, so those keys never arrive. Alt-1 and Alt-0
// stand in for them, as in many full-screen programs: no screen gives
// either a meaning of its own (in a field they would only end it, as any
// other Alt key does), and the digits sit above the letters like the keys
// they stand for sit above the keyboard.
struct StandIn {
  char32_t character;
  std::uint8_t scan;
};
constexpr StandIn kAltStandIns[] = {{U'1', scan::kF1}, {U'0', scan::kF10}};

// Alt-1 and Alt-0 sent as the 8th bit: the code page 437 bytes of
// U+00B1 (plus-minus) and U+00B0 (degree).
struct EightBitStandIn {
  std::uint8_t typed;
  std::uint8_t scan;
};
constexpr EightBitStandIn kEightBitStandIns[] = {{0xF1, scan::kF1}, {0xF8, scan::kF10}};

// Ctrl with punctuation: the PC gives the ASCII control code.
struct CtrlPunctuation {
  char32_t character;
  std::uint8_t code;
};
constexpr CtrlPunctuation kCtrlPunctuation[] = {
    {U'[', 27}, {U'\\', 28}, {U']', 29}, {U'6', 30}, {U'^', 30}, {U'-', 31}, {U'_', 31},
};

bool IsLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

constexpr KeyPair Ascii(std::uint8_t code) { return KeyPair{code, 0}; }
constexpr KeyPair Extended(std::uint8_t scanCode) { return KeyPair{0, scanCode}; }

std::optional<KeyPair> AltCharacter(char32_t c) {
  if (IsLetter(c)) return Extended(AltLetterScan(static_cast<char>(c)));
  for (const StandIn& standIn : kAltStandIns)
    if (standIn.character == c) return Extended(standIn.scan);
  auto at = c < 0x80 ? kAltDigitKeys.find(static_cast<char>(c)) : std::string_view::npos;
  if (at == std::string_view::npos) return std::nullopt;
  return Extended(static_cast<std::uint8_t>(kAltDigitFirstScan + at));
}

std::optional<KeyPair> CtrlCharacter(char32_t c) {
  if (IsLetter(c)) return Ascii(static_cast<std::uint8_t>(c & 0x1F));
  for (const CtrlPunctuation& entry : kCtrlPunctuation)
    if (entry.character == c) return Ascii(entry.code);
  return std::nullopt;
}

// Esc, Enter, Tab and Backspace, which have codes of their own.
std::optional<KeyPair> NamedCharacter(char32_t c, Modifiers m) {
  switch (c) {
    case 27:
      if (m.alt || m.ctrl) return std::nullopt;
      return Ascii(27);
    case 13:
      if (m.alt) return std::nullopt;
      return Ascii(m.ctrl ? 10 : 13);  // Ctrl-Enter is line feed
    case 9:
      if (m.alt || m.ctrl) return std::nullopt;
      return m.shift ? Extended(scan::kShiftTab) : Ascii(9);
    case 8:
    case 127:
      if (m.alt) return std::nullopt;
      return Ascii(m.ctrl ? 127 : static_cast<std::uint8_t>(c));
    default:
      if (m.alt || m.ctrl || c == 0) return std::nullopt;
      return Ascii(static_cast<std::uint8_t>(c));  // any other control code, as typed
  }
}

}  // namespace

std::optional<Modifiers> ModifiersFromParameter(std::int64_t parameter) {
  constexpr std::int64_t kShift = 1, kAlt = 2, kCtrl = 4, kLocks = 64 | 128;
  if (parameter < 1 || parameter > 256) return std::nullopt;
  std::int64_t bits = parameter - 1;
  if ((bits & ~(kShift | kAlt | kCtrl | kLocks)) != 0) return std::nullopt;
  return Modifiers{(bits & kShift) != 0, (bits & kAlt) != 0, (bits & kCtrl) != 0};
}

std::optional<KeyPair> PcKeyPair(PcKey key, Modifiers modifiers) {
  const Scans& scans = kScans[static_cast<std::size_t>(key)];
  std::uint8_t code = modifiers.alt ? scans.alt
                      : modifiers.ctrl ? scans.ctrl
                      : modifiers.shift ? scans.shift
                                        : scans.plain;
  if (code == 0) return std::nullopt;
  return Extended(code);
}

std::optional<KeyPair> CharacterKeyPair(char32_t character, Modifiers modifiers) {
  if (character < 0x20 || character == 127) return NamedCharacter(character, modifiers);
  if (modifiers.alt) return AltCharacter(character);
  if (modifiers.ctrl) return CtrlCharacter(character);
  if (modifiers.shift && character >= U'a' && character <= U'z') character -= U'a' - U'A';
  auto byte = TypedByte(character);
  if (!byte) return std::nullopt;
  return Ascii(*byte);
}

KeyPair EightBitAltStandIn(KeyPair typed) {
  for (const EightBitStandIn& standIn : kEightBitStandIns)
    if (typed == Ascii(standIn.typed)) return Extended(standIn.scan);
  return typed;
}

std::optional<std::uint8_t> TypedByte(char32_t character) {
  auto byte = UnicodeToCp437(character);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
  return byte;
}

}  // namespace zt
