#pragma once

#include <string_view>

namespace zt {

// The number a text begins with: blanks (spaces only) skipped, an optional
// sign, then digits with at most one decimal point; no exponent. A text that
// does not begin with a number, a lone sign or point included, counts as 0.
// Locale-independent, so a user's locale never turns ".05" into 0.
double NumericValue(std::string_view text);

// Whether the text is that number and nothing more, blanks around it
// aside: not so for "0,07", "$.05", "..5" or ".05%", whose numeric values
// are 0, 0, 0 and 0.05.
bool IsWholeNumber(std::string_view text);

}  // namespace zt
