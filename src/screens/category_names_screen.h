#pragma once

#include "core/config_table.h"
#include "screens/field_list_screen.h"

namespace zt {

// Main-menu letter R: renames the ten sales categories and the labor
// category (slots 1 to 11), eleven fields of 11 characters. After the
// normal end every name is padded or cut to exactly 11 characters, its case
// as typed; F1 or F10 leaves the names as edited so far and their code in Choice.
void CategoryNamesScreen(ConfigTable& table);

// Its fields: slots, width and the form of the normal end, for whatever
// else must take the names as this screen does.
const FieldListLayout& CategoryNamesLayout();

}  // namespace zt
