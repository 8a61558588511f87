#pragma once

#include <string_view>

namespace zt {

// The column at which a text of length bytes starts when centred on the 80
// columns: (80 - length) / 2 + 1, a half rounding to the even column.
int CenteredColumn(int length);

// Writes text (at most 80 bytes) centred on row in the colours in force, then
// leaves the cursor hidden at column 1 of that row, where whatever is written
// next (such as the letter GetChoice echoes) lands.
void PrintCentered(int row, std::string_view text);

}  // namespace zt
