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

// Where the number a text begins with lies: its digits and point from
// begin to end, after the blanks and the sign.
struct NumberSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool negative = false;
  bool anyDigit = false;
};

NumberSpan SpanOf(std::string_view text) {
  NumberSpan span;
  span.begin = text.find_first_not_of(' ');
  if (span.begin == std::string_view::npos) return {};
  span.negative = text[span.begin] == '-';
  if (span.negative || text[span.begin] == '+') ++span.begin;
  span.end = NumberEnd(text, span.begin, span.anyDigit);
  return span;
}

}  // namespace

double NumericValue(std::string_view text) {
  const NumberSpan span = SpanOf(text);
  if (!span.anyDigit) return 0;
  double value = 0;
  const auto [last, error] =
      std::from_chars(text.data() + span.begin, text.data() + span.end, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) value = OutOfRange(text.substr(span.begin, span.end - span.begin));
  return span.negative ? -value : value;
}

bool IsWholeNumber(std::string_view text) {
  const NumberSpan span = SpanOf(text);
  return span.anyDigit && text.find_first_not_of(' ', span.end) == std::string_view::npos;
}

}  // namespace zt
