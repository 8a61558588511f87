#include "key_encoder.h"

#include <array>
#include <utility>

namespace zt::bench {
namespace {

constexpr std::string_view kCsi = "\x1b[";
constexpr std::string_view kSs3 = "\x1bO";
constexpr int kDisambiguate = 1;  // kitty flag: Esc, Ctrl and Alt keys as CSI u

struct Named {
  std::string_view name;
  std::string_view bytes;
};

// Keys whose bytes never depend on a mode.
constexpr std::array kFixed{
    Named{"Enter", "\r"},  Named{"Tab", "\t"},  Named{"Backspace", "\x7f"},
    Named{"Space", " "},   Named{"DEL", "\x7f"}, Named{"Shift-Tab", "\x1b[Z"},
    Named{"Ins", "\x1b[2~"}, Named{"Del", "\x1b[3~"}, Named{"PgUp", "\x1b[5~"},
    Named{"PgDn", "\x1b[6~"}, Named{"F5", "\x1b[15~"}, Named{"F6", "\x1b[17~"},
    Named{"F7", "\x1b[18~"}, Named{"F8", "\x1b[19~"}, Named{"F9", "\x1b[20~"},
    Named{"F10", "\x1b[21~"}, Named{"F11", "\x1b[23~"}, Named{"F12", "\x1b[24~"},
    // xterm's modified cursor keys: CSI 1 ; 5 X, modifier 5 = Ctrl.
    Named{"Ctrl-Up", "\x1b[1;5A"}, Named{"Ctrl-Down", "\x1b[1;5B"},
    Named{"Ctrl-Right", "\x1b[1;5C"}, Named{"Ctrl-Left", "\x1b[1;5D"},
    Named{"Ctrl-Home", "\x1b[1;5H"}, Named{"Ctrl-End", "\x1b[1;5F"},
};

// Cursor keys: CSI x normally, SS3 x after CSI ? 1 h (DECCKM).
constexpr std::array kCursor{
    Named{"Up", "A"}, Named{"Down", "B"}, Named{"Right", "C"},
    Named{"Left", "D"}, Named{"Home", "H"}, Named{"End", "F"},
};

// screen sends Home and End as CSI 1 ~ and CSI 4 ~ whatever the mode.
constexpr std::array kScreenCursor{Named{"Home", "\x1b[1~"}, Named{"End", "\x1b[4~"}};

// F1-F4: SS3 P..S from xterm; the kitty protocol's forms once disambiguated
// (F3 is CSI 13 ~ there, since CSI R is a cursor position report).
struct FunctionKey {
  std::string_view name;
  std::string_view xterm;
  std::string_view kitty;
};
constexpr std::array kFirstFunctionKeys{
    FunctionKey{"F1", "\x1bOP", "\x1b[P"}, FunctionKey{"F2", "\x1bOQ", "\x1b[Q"},
    FunctionKey{"F3", "\x1bOR", "\x1b[13~"}, FunctionKey{"F4", "\x1bOS", "\x1b[S"},
};

template <typename Table>
const auto* Find(const Table& table, std::string_view name) {
  for (const auto& entry : table)
    if (entry.name == name) return &entry;
  return static_cast<decltype(&table[0])>(nullptr);
}

// CSI code ; modifiers u, the kitty protocol's form of a key.
std::string KittyKey(int code, int modifiers) {
  std::string bytes = std::string(kCsi) + std::to_string(code);
  if (modifiers > 1) bytes += ";" + std::to_string(modifiers);
  return bytes + "u";
}

// "Ctrl-A".."Ctrl-Z" and "Alt-A".."Alt-Z": the lower-case letter, or 0.
char Letter(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return 0;
  const char c = name.back();
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return 0;
}

}  // namespace

std::optional<std::string> EncodeKey(std::string_view name, const KeyboardState& state) {
  const bool kitty = (state.kittyFlags & kDisambiguate) != 0;
  if (name.size() == 3 && name.front() == '"' && name.back() == '"') return std::string(1, name[1]);
  if (name == "Esc") return kitty ? KittyKey(27, 1) : std::string("\x1b");
  if (const auto* key = Find(kFixed, name)) return std::string(key->bytes);
  if (state.screenKeys)
    if (const auto* key = Find(kScreenCursor, name)) return std::string(key->bytes);
  if (const auto* key = Find(kCursor, name))
    return std::string(state.applicationCursor ? kSs3 : kCsi) + std::string(key->bytes);
  if (const auto* key = Find(kFirstFunctionKeys, name))
    return std::string(kitty ? key->kitty : key->xterm);
  // Modifiers in the kitty protocol are 1 + a bit mask: Alt 2, Ctrl 4.
  if (char c = Letter(name, "Ctrl-"))
    return kitty ? KittyKey(c, 5) : std::string(1, static_cast<char>(c & 0x1f));
  if (char c = Letter(name, "Alt-"))
    return kitty ? KittyKey(c, 3) : std::string("\x1b") + c;
  return std::nullopt;
}

}  // namespace zt::bench
