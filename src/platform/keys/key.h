// A PC key as the keyboard delivers it: an ASCII code, or code 0 and a scan
// code for a function, cursor or Alt key.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

struct KeyPair {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyPair&) const = default;
  bool Extended() const { return code == 0; }
};

// Scan codes of the extended keys the system names.
namespace scan {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;   // F1..F10 are 59..68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftF1 = 84;  // Shift-F1..F10 84..93
inline constexpr std::uint8_t kCtrlF1 = 94;   // Ctrl-F1..F10 94..103
inline constexpr std::uint8_t kAltF1 = 104;   // Alt-F1..F10 104..113
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

// The scan code of the key that carries a letter, for Alt+letter:
// Alt-Q 16 ... Alt-P 25, Alt-A 30 ... Alt-L 38, Alt-Z 44 ... Alt-M 50.
std::uint8_t AltLetterScan(char letter);

// The key's text form, as "read a key without waiting" gives it: one byte for
// an ordinary key, byte 0 and the scan code for an extended one.
inline std::string KeyText(KeyPair key) {
  if (key.code != 0) return std::string(1, static_cast<char>(key.code));
  return std::string{'\0', static_cast<char>(key.scan)};
}

}  // namespace zt
