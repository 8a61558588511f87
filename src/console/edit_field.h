#pragma once

#include <cstdint>
#include <string>

namespace zt {

// Edits value in a field of width cells at (row, column) with the line
// editor, with the options every field of the system uses ("-" beyond the
// text, extended keys end the edit, the bell on refusals and at the field's
// end). value comes back as edited, never longer than width, whatever key
// ended the edit; that key's code is left in keyCode (13 Enter, 27 Esc,
// minus the scan code of an extended key). classMask selects the character
// classes that may be typed, mustFill nonzero allows an end only with the
// field full, attribute colours the field's cells. A value longer than the
// field is edited as its first width bytes, with the cursor just past them,
// and comes back cut to them whatever the user does. The field must fit on
// its row; the options it sets stay in force after the call.
void EditField(std::string& value, int width, int row, int column, int classMask, int mustFill, int attribute,
               std::int16_t& keyCode);

}  // namespace zt
