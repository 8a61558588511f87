#pragma once

#include <string>
#include <string_view>

namespace zt {

// The tidying a field's text gets on its way in or out of ZT.CNF. Only the
// space counts as a blank and only a to z have an upper case: tabs, other
// control bytes and the bytes above 127 are the field's own and stay.
std::string WithoutTrailingBlanks(std::string_view text);
std::string Trimmed(std::string_view text);  // blanks off both ends
std::string UpperCase(std::string_view text);

}  // namespace zt
