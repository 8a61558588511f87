#include "console/character_classes.h"

namespace zt {
namespace {

// The ranges of the character classes; what none of them holds (the
// punctuation and symbols of 33 to 126) is of kClassSymbols.
struct CharacterClass {
  std::uint8_t first;
  std::uint8_t last;
  int bit;
};

constexpr CharacterClass kClasses[] = {
    {' ', ' ', kClassBlank},     {128, 255, kClassHigh},      {'0', '9', kClassDigits},
    {'A', 'Z', kClassLetters},   {'a', 'z', kClassLetters},
};

}  // namespace

int CharacterClassBit(std::uint8_t c) {
  if (c < ' ' || c == 127) return 0;
  for (const CharacterClass& cls : kClasses)
    if (c >= cls.first && c <= cls.last) return cls.bit;
  return kClassSymbols;
}

bool CanType(std::uint8_t c, int classMask) { return (classMask & CharacterClassBit(c)) != 0; }

}  // namespace zt
