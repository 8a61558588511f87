#include "terminal_watch.h"

#include <algorithm>

namespace zt::bench {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';

// CSI ? 62 ; 22 c: "a VT220 with ANSI colour", the answer to CSI c (primary
// device attributes). Programs send CSI c after a query that an older
// terminal may ignore, so that this answer always ends their wait.
constexpr std::string_view kDeviceAttributes = "\x1b[?62;22c";
// What xterm 379 answers with its default settings (a VT420).
constexpr std::string_view kXtermAttributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
constexpr std::string_view kXtermVersion = "\x1bP>|XTerm(379)\x1b\\";
constexpr std::string_view kXtermCursorStyle = "\x1bP1$r2 q\x1b\\";  // a steady block
constexpr std::size_t kStringKept = 32;

// The numbers of a parameter string such as "1;1049" (a missing one is 0).
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';')
      numbers.push_back(0);
    else if (c >= '0' && c <= '9')
      numbers.back() = numbers.back() * 10 + (c - '0');
  }
  return numbers;
}

}  // namespace

std::string TerminalWatch::Feed(std::string_view bytes) {
  std::string replies;
  for (char c : bytes) Byte(c, replies);
  return replies;
}

void TerminalWatch::Byte(char c, std::string& replies) {
  switch (state_) {
    case State::kGround:
      if (c == kEsc) state_ = State::kEscape;
      return;
    case State::kEscape:
      if (c == '[') {
        state_ = State::kCsi;
        params_.clear();
      } else if (c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X') {
        state_ = State::kString;  // OSC, DCS, APC, PM, SOS: read to their end
        introducer_ = c;
        string_.clear();
      } else if (c == 'c') {
        // ESC c (RIS): the terminal resets, modes and keyboard flags included.
        applicationCursor_ = false;
        kittyStack_.clear();
        state_ = State::kGround;
      } else {
        state_ = c == kEsc ? State::kEscape : State::kGround;
      }
      return;
    case State::kCsi:
      if (c >= 0x40 && c <= 0x7e) {
        Dispatch(c, replies);
        state_ = State::kGround;
      } else if (c == kEsc) {
        state_ = State::kEscape;  // a broken sequence; start again
      } else {
        params_ += c;
      }
      return;
    case State::kString:
      if (c == kBel) {
        state_ = State::kGround;
        DispatchString("\a", replies);
      } else if (c == kEsc) {
        state_ = State::kStringEscape;
      } else if (string_.size() < kStringKept) {
        string_ += c;
      }
      return;
    case State::kStringEscape:  // ESC \ (ST) ends the string
      state_ = c == '\\' ? State::kGround : State::kString;
      if (state_ == State::kGround) DispatchString("\x1b\\", replies);
      return;
  }
}

void TerminalWatch::Dispatch(char final, std::string& replies) {
  const char prefix = params_.empty() ? '\0' : params_.front();
  if ((final == 'h' || final == 'l') && prefix == '?') {
    PrivateMode(final == 'h');
  } else if (final == 'c' && (params_.empty() || params_ == "0")) {
    replies += mode_ == ReplyMode::kXterm ? kXtermAttributes : kDeviceAttributes;
  } else if (final == 'q' && (params_ == ">" || params_ == ">0") && mode_ == ReplyMode::kXterm) {
    replies += kXtermVersion;
  } else if (final == 'u' && mode_ == ReplyMode::kKitty &&
             (prefix == '?' || prefix == '>' || prefix == '<' || prefix == '=')) {
    KittyCommand(replies);
  } else if (final == 'u' && prefix == '?') {
    kittyQueried_ = true;  // a legacy terminal ignores it, and so do we
  }
}

// The questions xterm answers in strings: DECRQSS for the cursor style,
// and the cursor and background colours, answered with the question's own
// terminator.
void TerminalWatch::DispatchString(std::string_view terminator, std::string& replies) {
  if (mode_ != ReplyMode::kXterm) return;
  if (introducer_ == 'P' && string_ == "$q q") replies += kXtermCursorStyle;
  if (introducer_ == ']' && string_ == "12;?") replies += "\x1b]12;rgb:0000/0000/0000" + std::string(terminator);
  if (introducer_ == ']' && string_ == "11;?") replies += "\x1b]11;rgb:ffff/ffff/ffff" + std::string(terminator);
}

// CSI ? Pm h / l: only mode 1 (DECCKM, cursor keys send SS3 in place of CSI)
// changes what the keyboard sends.
void TerminalWatch::PrivateMode(bool set) {
  const std::vector<int> modes = Numbers(std::string_view(params_).substr(1));
  for (int mode : modes)
    if (mode == 1) applicationCursor_ = set;
}

// The kitty keyboard protocol's four requests:
//   CSI ? u             query: answered with CSI ? flags u
//   CSI > flags u       push flags
//   CSI < n u           pop n entries (1 when n is missing)
//   CSI = flags ; m u   change the current flags: m 1 set, 2 add, 3 remove
void TerminalWatch::KittyCommand(std::string& replies) {
  const char prefix = params_.front();
  const std::vector<int> numbers = Numbers(std::string_view(params_).substr(1));
  if (prefix == '?') {
    kittyQueried_ = true;
    replies += "\x1b[?" + std::to_string(KittyFlags()) + "u";
  } else if (prefix == '>') {
    kittyStack_.push_back(numbers[0]);
  } else if (prefix == '<') {
    for (int n = std::max(1, numbers[0]); n > 0 && !kittyStack_.empty(); --n)
      kittyStack_.pop_back();
  } else {
    const int flags = numbers[0];
    const int how = numbers.size() > 1 && numbers[1] != 0 ? numbers[1] : 1;
    if (kittyStack_.empty()) kittyStack_.push_back(0);
    int& current = kittyStack_.back();
    if (how == 1) current = flags;
    if (how == 2) current |= flags;
    if (how == 3) current &= ~flags;
  }
}

}  // namespace zt::bench
