/*
 * Trims and upper-cases by plain byte comparison, independent of the locale, into new strings.
 */
#include "console/field_text.h"

namespace zt {

std::string WithoutTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  // Empty or all-blank text gives npos and so length 0; "AB  " finds 1 and keeps 2.
  return std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : WithoutTrailingBlanks(text.substr(first));
}

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace zt
