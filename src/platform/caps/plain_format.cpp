#include "platform/caps/plain_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace zt {
namespace {

constexpr long long kIntMin = INT_MIN;
constexpr long long kIntMax = INT_MAX;
constexpr std::size_t kStackDepth = 4;

enum class Outcome : std::uint8_t {
  kGoOn,
  kBeyond,      // not the plain part: for tiparm
  kOutOfRange,  // a value would leave int
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The values are kept as long long, so that the sum or difference of two
// ints, and an int times ten plus a digit, is had without overflow and
// checked before it is kept.
class PlainFormat {
 public:
  PlainFormat(std::string_view cap, int first, int second) : cap_(cap), params_{first, second} {}

  std::optional<std::string> Run();

 private:
  Outcome Operation();
  Outcome PushParameter();
  Outcome PushConstant();
  Outcome Arithmetic(char op);
  Outcome Print(char op);
  Outcome Push(long long value);
  long long Pop() { return stack_[--depth_]; }

  std::string_view cap_;
  std::size_t at_ = 0;  // in Operation, the byte after the '%'
  long long params_[2];
  long long stack_[kStackDepth] = {};
  std::size_t depth_ = 0;
  std::string out_;
};

std::optional<std::string> PlainFormat::Run() {
  for (; at_ < cap_.size(); ++at_) {
    if (cap_[at_] != '%') {
      out_ += cap_[at_];
      continue;
    }
    if (++at_ == cap_.size()) return std::nullopt;
    switch (Operation()) {
      case Outcome::kGoOn: break;
      case Outcome::kBeyond: return std::nullopt;
      case Outcome::kOutOfRange: return std::string();
    }
  }
  return out_;
}

Outcome PlainFormat::Operation() {
  const char op = cap_[at_];
  switch (op) {
    case '%': out_ += '%'; return Outcome::kGoOn;
    case 'i':  // a parameter past int now is refused when it is pushed
      for (long long& param : params_) ++param;
      return Outcome::kGoOn;
    case 'p': return PushParameter();
    case '{': return PushConstant();
    case '+':
    case '-': return Arithmetic(op);
    case 'd':
    case 'c': return Print(op);
    default: return Outcome::kBeyond;
  }
}

Outcome PlainFormat::PushParameter() {
  if (at_ + 1 == cap_.size() || (cap_[at_ + 1] != '1' && cap_[at_ + 1] != '2')) return Outcome::kBeyond;
  return Push(params_[cap_[++at_] - '1']);
}

// %{digits}: a decimal constant, never empty.
Outcome PlainFormat::PushConstant() {
  const std::size_t close = cap_.find('}', at_);
  if (close == std::string_view::npos || close == at_ + 1) return Outcome::kBeyond;
  const std::string_view digits = cap_.substr(at_ + 1, close - at_ - 1);
  if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return Outcome::kBeyond;
  long long value = 0;
  for (const char digit : digits) {
    value = value * 10 + (digit - '0');
    if (value > kIntMax) return Outcome::kOutOfRange;
  }
  at_ = close;
  return Push(value);
}

Outcome PlainFormat::Arithmetic(char op) {
  if (depth_ < 2) return Outcome::kBeyond;
  const long long right = Pop();
  const long long left = Pop();
  return Push(op == '+' ? left + right : left - right);
}

// %c of 0 or of more than a byte is left to tiparm, which has its own ways
// with them.
Outcome PlainFormat::Print(char op) {
  if (depth_ == 0) return Outcome::kBeyond;
  const long long value = stack_[depth_ - 1];
  if (op == 'c' && (value <= 0 || value >= 256)) return Outcome::kBeyond;
  Pop();
  if (op == 'd') out_ += std::to_string(value);
  else out_ += static_cast<char>(value);
  return Outcome::kGoOn;
}

Outcome PlainFormat::Push(long long value) {
  if (value < kIntMin || value > kIntMax) return Outcome::kOutOfRange;
  if (depth_ == kStackDepth) return Outcome::kBeyond;
  stack_[depth_++] = value;
  return Outcome::kGoOn;
}

}  // namespace

std::optional<std::string> FormatPlain(std::string_view cap, int first, int second) {
  return PlainFormat(cap, first, second).Run();
}

}  // namespace zt
