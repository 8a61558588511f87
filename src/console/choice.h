// The two globals through which prompts, fields and screens report how they
// ended (see get_choice.h and edit_field.h), and the main loop what its load
// of ZT.CNF found (see core/main_menu.cpp). They are the pages' own: the
// loader and the command line neither read nor write them.
#pragma once

#include <cstdint>
#include <string>

namespace zt {

// The accepted letter in upper case, or a key's own bytes: Esc, the F1 code
// or the F10 code. Screens may set the F1 or F10 code themselves.
extern std::string Choice;

// The key that ended the last prompt or field: 0 after an accepted letter,
// an ASCII code (13 Enter, 27 Esc), or minus a scan code (-59 F1, -72 Up ...).
// The main loop writes it too, from what LoadConfigTable returns: -1 when
// the load read ZT.CNF, 0 when the defaults stood in; the next prompt or
// field overwrites that.
extern std::int16_t KeyCode;

inline const std::string kEscCode{'\x1b'};
inline const std::string kF1Code{'\0', '\x3b'};   // byte 0, scan code 59
inline const std::string kF10Code{'\0', '\x44'};  // byte 0, scan code 68

}  // namespace zt
