#pragma once

#include <cstdint>
#include <string_view>

namespace zt {

// Puts text into the screen cells from (row, column) in reading order, each
// with attribute; the cursor and the colours in force are not touched. The
// text must end inside the screen. page (0, the page shown) and noWait (1,
// no retrace timing) are the only values the system passes; a terminal
// needs neither, so they change nothing here.
void PutText(std::string_view text, int row, int column, std::uint8_t attribute, int page, int noWait);

}  // namespace zt
