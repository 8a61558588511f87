#include "platform/caps/terminal_traits.h"

namespace zt {
namespace {

// A terminal has a trait where its TERM or its XTVERSION answer starts with
// one of the row's words, or its Secondary Device Attributes answer is one
// of them. TERM alone names a family, since many terminals take xterm's;
// the answers name the program itself. PuTTY (and pterm, the same program
// on Linux) runs under TERM=xterm and answers DA1 as the Linux console does:
// only its DA2 answer, with its own mark 136, tells it apart.
struct TraitRow {
  Trait trait;
  std::string_view terms;
  std::string_view versions;
  std::string_view secondary;
};

constexpr TraitRow kTraits[] = {
    // trait                         TERM starts with                   XTVERSION starts with              DA2 is
    {Trait::kLinuxConsole,          "linux",                            "",                                ""},
    {Trait::kCursorStyles,          "rxvt-unicode mlterm xterm-kitty",  "kitty XTerm mlterm WezTerm foot", ""},
    {Trait::kCursorColour,          "rxvt-unicode",                     "XTerm tmux kitty",                ""},
    {Trait::kNoCursorColourReset,   "rxvt-unicode",                     "",                                ""},
    {Trait::kCursorInForeground,    "mlterm",                           "",                                ""},
    {Trait::kEightBitAlt,           "xterm mlterm",                     "",                                ""},
    {Trait::kMultiplexer,           "tmux screen",                      "tmux",                            ""},
    {Trait::kBracketedPaste,        "xterm tmux screen rxvt",           "",                                ""},
    {Trait::kRepeatsAnyGlyph,       "",                                 "XTerm(",                          ""},
    {Trait::kCtrlArrowsOtherMode,   "",                                 "",                                "0;136;0"},
};

// Whether match holds for one of the space-separated words.
template <typename Match>
bool AnyWord(std::string_view words, Match match) {
  while (!words.empty()) {
    const std::size_t end = words.find(' ');
    const std::string_view word = words.substr(0, end);
    if (!word.empty() && match(word)) return true;
    words.remove_prefix(end == std::string_view::npos ? words.size() : end + 1);
  }
  return false;
}

}  // namespace

bool HasTrait(const TerminalIdentity& identity, Trait trait) {
  for (const TraitRow& row : kTraits) {
    if (row.trait != trait) continue;
    return AnyWord(row.terms, [&](std::string_view w) { return identity.term.starts_with(w); }) ||
           AnyWord(row.versions, [&](std::string_view w) { return identity.version.starts_with(w); }) ||
           (!identity.secondary.empty() &&
            AnyWord(row.secondary, [&](std::string_view w) { return identity.secondary == w; }));
  }
  return false;
}

}  // namespace zt
