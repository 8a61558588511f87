#pragma once

#include <cstdint>
#include <string>

namespace zt {

// Edits one line in a field that starts at the cursor and is buffer.size()
// cells wide, with the options in force (editor_options.h). On entry the
// cursor stands on the field's first cell, the field fits on its row and the
// text is the first length bytes of buffer. The editor draws the field
// itself (the text, then fillChar, all in the low byte of attribute), shows
// the cursor in the shape of the Insert toggle, and rings the bell for
// refused keys. It returns when a key ends the edit: buffer and length hold
// the edited text, keyCode the key's code (13 Enter, 27 Esc, minus a scan
// code), and the cursor has its shape and visibility from before the edit
// again. classMask selects the character classes that may be typed;
// mustFill nonzero lets the edit end only while the text fills the field.
// A width of 0 ends at once with keyCode 0 and nothing drawn.
void LineEditor(std::string& buffer, std::int16_t& length, int classMask, int mustFill, int attribute,
                std::int16_t& keyCode);

}  // namespace zt
