#include "platform/keys/terminal_replies.h"

namespace zt {
namespace {

constexpr std::string_view kCsi = "\x1b[";
constexpr std::string_view kDcs = "\x1bP";
constexpr std::string_view kOsc = "\x1b]";
constexpr std::string_view kSt = "\x1b\\";
constexpr char kBel = '\x07';

// Nothing a terminal reports is longer; a longer one is kept cut.
constexpr std::size_t kLongestText = 80;

bool AllOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view kDigits = "0123456789";

// The printable ASCII of a reported text: it is only ever compared, but it
// must never carry a control anywhere.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, kLongestText))
    if (c >= 0x20 && c < 0x7F) out += c;
  return out;
}

// The body of a control string between its introducer and its terminator.
std::optional<std::string_view> StringBody(std::string_view sequence, std::string_view introducer,
                                           bool belEnds) {
  if (!sequence.starts_with(introducer)) return std::nullopt;
  sequence.remove_prefix(introducer.size());
  if (sequence.ends_with(kSt)) return sequence.substr(0, sequence.size() - kSt.size());
  if (belEnds && sequence.ends_with(kBel)) return sequence.substr(0, sequence.size() - 1);
  return std::nullopt;
}

std::optional<TerminalReply> ControlSequenceReply(std::string_view body) {
  if (body.size() < 2 || (body[0] != '?' && body[0] != '>')) return std::nullopt;
  std::string_view parameters = body.substr(1, body.size() - 2);
  if (body[0] == '>') {
    if (body.back() != 'c' || !AllOf(parameters, "0123456789;")) return std::nullopt;
    return TerminalReply{TerminalReply::Kind::kSecondaryAttributes, Printable(parameters), 0};
  }
  if (body.back() == 'u' && !parameters.empty() && AllOf(parameters, kDigits))
    return TerminalReply{TerminalReply::Kind::kKeyboardFlags, {}, 0};
  if (body.back() == 'c' && AllOf(parameters, "0123456789;"))
    return TerminalReply{TerminalReply::Kind::kDeviceAttributes, {}, 0};
  return std::nullopt;
}

// DECRQSS answers "1 $ r" and the setting as it would be set, "0 $ r" for
// a setting it cannot report. Some older terminals swapped the two digits,
// so the digit is not trusted: a style in the answer is the answer.
std::optional<TerminalReply> StatusStringReply(std::string_view body) {
  if (body.size() < 3 || (body[0] != '0' && body[0] != '1') || body.substr(1, 2) != "$r")
    return std::nullopt;
  std::string_view setting = body.substr(3);
  if (setting.empty()) return TerminalReply{TerminalReply::Kind::kNoCursorStyle, {}, 0};
  if (!setting.ends_with(" q")) return std::nullopt;
  std::string_view number = setting.substr(0, setting.size() - 2);
  if (number.empty()) number = "0";  // DECSCUSR without a parameter is style 0
  if (number.size() != 1 || number[0] < '0' || number[0] > '6') return std::nullopt;
  return TerminalReply{TerminalReply::Kind::kCursorStyle, {}, number[0] - '0'};
}

std::optional<TerminalReply> DeviceStringReply(std::string_view body) {
  if (body.starts_with(">|")) return TerminalReply{TerminalReply::Kind::kVersion, Printable(body.substr(2)), 0};
  return StatusStringReply(body);
}

// OSC n ; colour, for the colours the program asks about.
std::optional<TerminalReply> OperatingSystemReply(std::string_view body) {
  struct Colour {
    std::string_view number;
    TerminalReply::Kind kind;
  };
  constexpr Colour kColours[] = {{"10;", TerminalReply::Kind::kForegroundColour},
                                 {"11;", TerminalReply::Kind::kBackgroundColour},
                                 {"12;", TerminalReply::Kind::kCursorColour}};
  for (const Colour& c : kColours) {
    if (!body.starts_with(c.number)) continue;
    std::string colour = Printable(body.substr(c.number.size()));
    if (colour.empty() || colour == "?") return std::nullopt;
    return TerminalReply{c.kind, colour, 0};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TerminalReply> ReadReply(std::string_view sequence) {
  if (sequence.starts_with(kCsi)) return ControlSequenceReply(sequence.substr(kCsi.size()));
  if (auto body = StringBody(sequence, kDcs, false)) return DeviceStringReply(*body);
  if (auto body = StringBody(sequence, kOsc, true)) return OperatingSystemReply(*body);
  return std::nullopt;
}

void TerminalReplies::Take(const TerminalReply& reply) {
  switch (reply.kind) {
    case TerminalReply::Kind::kKeyboardFlags: keyboardProtocol = true; break;
    case TerminalReply::Kind::kVersion: version = reply.text; break;
    case TerminalReply::Kind::kCursorStyle: cursorStyle = reply.number; break;
    case TerminalReply::Kind::kNoCursorStyle: break;
    case TerminalReply::Kind::kCursorColour: cursorColour = reply.text; break;
    case TerminalReply::Kind::kForegroundColour: foreground = reply.text; break;
    case TerminalReply::Kind::kBackgroundColour: background = reply.text; break;
    case TerminalReply::Kind::kSecondaryAttributes: secondaryAttributes = reply.text; break;
    case TerminalReply::Kind::kDeviceAttributes: deviceAttributes = true; break;
  }
}

}  // namespace zt
