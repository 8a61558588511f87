#pragma once

#include "core/config_table.h"
#include "screens/field_list_screen.h"

namespace zt {

// Main-menu letter T: edits the ten payment-terms texts (slots 20 to 29),
// ten fields of 25 characters. Letters keep the case typed while the screen
// runs; the normal end turns them to upper case and pads or cuts every term
// to exactly 25 characters. F1 or F10 leaves the terms as edited so far and
// their code in Choice.
void TermsScreen(ConfigTable& table);

// Its fields: slots, width and the form of the normal end, for whatever
// else must take the terms as this screen does.
const FieldListLayout& TermsLayout();

}  // namespace zt
