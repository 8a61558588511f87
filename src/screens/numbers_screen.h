#pragma once

#include "core/config_table.h"

namespace zt {

// The screen behind main-menu letter N: the starting customer and invoice
// numbers, the number of printed copies and the sales tax rate (slots 12,
// 13, 19 and 30), one field under the other. Enter goes on, Up goes back;
// each slot is tidied as its field is left, whatever key left it, and a tax
// rate above 0.999 keeps the user in its field.
//
// Choice is never changed: F1 and F10 on the two number fields only cut the
// sequence short, so the main loop saves what was edited and F10 here does
// not end the program. Slots of fields never reached keep their values of
// entry, untidied.
void NumbersScreen(ConfigTable& table);

}  // namespace zt
