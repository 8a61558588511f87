#include "screens/numeric_value.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

namespace zt {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digits and single point that start at begin, and whether
// any digit is among them.
std::size_t NumberEnd(std::string_view text, std::size_t begin, bool& anyDigit) {
  bool point = false;
  std::size_t end = begin;
  for (; end < text.size(); ++end) {
    if (IsDigit(text[end])) {
      anyDigit = true;
    } else if (text[end] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return end;
}

// A number too large or too small for a double: out of range above 1 only
// when a digit before the point is not 0.
double OutOfRange(std::string_view digits) {
  const std::string_view whole = digits.substr(0, digits.find('.'));
  if (whole.find_first_not_of('0') == std::string_view::npos) return 0;
  return std::numeric_limits<double>::infinity();
}

}  // namespace

double NumericValue(std::string_view text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return 0;
  const bool negative = text[begin] == '-';
  if (negative || text[begin] == '+') ++begin;
  bool anyDigit = false;
  const std::size_t end = NumberEnd(text, begin, anyDigit);
  if (!anyDigit) return 0;
  double value = 0;
  const auto [last, error] = std::from_chars(text.data() + begin, text.data() + end, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) value = OutOfRange(text.substr(begin, end - begin));
  return negative ? -value : value;
}

}  // namespace zt
