#pragma once

#include <string_view>

namespace zt {

// The number a text begins with: blanks (spaces only) skipped, an optional
// sign, then digits with at most one decimal point; no exponent. A text that
// does not begin with a number, a lone sign or point included, counts as 0.
// Locale-independent, so a user's locale never turns ".05" into 0.
double NumericValue(std::string_view text);

}  // namespace zt
