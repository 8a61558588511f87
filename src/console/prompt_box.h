#pragma once

#include <string_view>

namespace zt {

// The white-on-red frame over columns 17 to 64 of rows 19 to 21 with a grey
// band inside and prompt centred on row 20 in white on black. Leaves colours
// 15 on 0 in force and the cursor hidden at row 20, column 1.
void ShowPromptBox(std::string_view prompt);

}  // namespace zt
