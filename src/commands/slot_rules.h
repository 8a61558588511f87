// The screens' rules for a value that reaches a slot without them: what
// the screen that edits the slot would store for a value typed into its
// field, or why it could not have taken that value at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screens/print_chars_screen.h"

namespace zt {

struct Ruling {
  std::string stored;     // the slot's bytes, as the screen stores them
  std::string refusal;    // why the screen could not take the value; empty when it can
  std::string offending;  // the bytes the refusal is about, when it is about some
  std::string warning;    // why a value the screen takes may not mean what it seems to; empty when none
  bool cut = false;       // longer than its field, and cut to the field's width
  int width = 0;          // the field's width in characters
};

// For every slot but the three print characters (16 to 18), which take one
// character each here and a set of the print-characters screen together
// (PrintSetOf).
Ruling RuleOn(int slot, std::string_view value);

// The value a line of ZT.CNF holds for the command line: without the
// blanks the screen pads with, and without leading blanks where the field
// takes no blank (the load drops them; a name or a term may begin with
// blanks typed into its field).
std::string ValueOfLine(int slot, std::string_view line);

// The set of the print-characters screen made of these three characters.
std::optional<PrintCharSet> PrintSetOf(std::string_view rule, std::string_view left, std::string_view right);

// The set of a letter, in either case, as the choice page takes it.
std::optional<PrintCharSet> PrintSetOfLetter(std::string_view letter);

}  // namespace zt
