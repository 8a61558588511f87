#pragma once

#include <span>

#include "core/config_table.h"

namespace zt {

// Main-menu letter P: chooses the three characters ZT.EXE draws its printed
// forms with (slots 16 to 18), one of three graphic sets (A to C) or three
// text sets (D to F). An explanation page asks to continue or quit, then a
// choice page shows a sample of every set and asks for its letter. Q leaves
// the F10 code in Choice, so the whole program ends without writing; F1 and
// F10 on either page leave their own code. Esc on the explanation page goes
// on to the choice page; Esc there returns with the slots unchanged.
void PrintCharsScreen(ConfigTable& table);

// The characters of a set are single code page 437 bytes; ZT.CNF stores
// those bytes, never a multi-byte form of the glyph.
struct PrintCharSet {
  char letter;
  char rule;   // FormRuleChar
  char left;   // FormLeftChar
  char right;  // FormRightChar
};

// The six sets the choice page offers, A to F.
std::span<const PrintCharSet> PrintCharSets();

}  // namespace zt
