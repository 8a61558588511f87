#pragma once

#include <string_view>

namespace zt {

// The white-on-red frame over columns 17 to 64 of rows 19 to 21 with a grey
// band inside and prompt centred on row 20 in white on black. Leaves colours
// 15 on 0 in force and the cursor hidden at row 20, column 1.
void ShowPromptBox(std::string_view prompt);

// The same frame two rows taller, over rows 18 to 22, for a notice that
// asks what to do about it: notice centred on row 19 and prompt on row 21,
// both white on black on the grey band. Leaves colours 15 on 0 in force
// and the cursor hidden at row 21, column 1.
void ShowNoticeBox(std::string_view notice, std::string_view prompt);

}  // namespace zt
