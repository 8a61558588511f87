#include "platform/render/render_ops.h"

#include <algorithm>

namespace zt {
namespace {

// DECSCUSR parameters (CSI n SP q).
constexpr int kSteadyBlock = 2;
constexpr int kSteadyUnderline = 4;

// The Linux console's own cursor sizes: CSI ? 4 c a lower half block,
// CSI ? 2 c an underline. Its cnorm (CSI ? 0 c) and civis reset them.
constexpr const char* kLinuxLowerHalf = "\x1b[?4c";
constexpr const char* kLinuxUnderline = "\x1b[?2c";

std::string StripPadding(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t end = text.find('>', i);
    if (text.compare(i, 2, "$<") == 0 && end != std::string::npos) {
      i = end;
      continue;
    }
    out += text[i];
  }
  return out;
}

// rep takes the character itself (%p1%c) and the count; the character is
// written here as a glyph of its own, which may be several UTF-8 bytes, so
// only the part after it is kept. A multi-byte glyph is repeated only where
// the terminal is known to (see Repeats). A rep of another form is not used.
std::vector<std::string> RepeatTails(const std::string& rep, int columns) {
  std::vector<std::string> tails(static_cast<std::size_t>(columns + 1));
  if (!rep.starts_with("%p1%c")) return tails;
  for (int count = 1; count <= columns; ++count) {
    std::string whole = FormatCap(rep, 'x', count + 1);
    if (whole.starts_with('x')) tails[static_cast<std::size_t>(count)] = whole.substr(1);
  }
  return tails;
}

std::vector<std::string> Erasures(const std::string& ech, int columns) {
  std::vector<std::string> erasures(static_cast<std::size_t>(columns + 1));
  if (ech.empty()) return erasures;
  for (int count = 1; count <= columns; ++count) erasures[static_cast<std::size_t>(count)] = FormatCap(ech, count);
  return erasures;
}

}  // namespace

TermCaps WithoutPadding(TermCaps caps) {
  for (const auto& [name, field] : kStringCapabilities) caps.*field = StripPadding(caps.*field);
  for (auto& key : caps.keys) key.second = StripPadding(key.second);
  return caps;
}

std::string TerminalOps::RepeatLong(int count) const {
  if (count <= kColumns) return Repeat(count);
  if (!caps_.rep.starts_with("%p1%c")) return {};
  std::string whole = FormatCap(caps_.rep, 'x', count + 1);
  return whole.starts_with('x') ? whole.substr(1) : std::string();
}

TerminalOps::TerminalOps(const TermCaps& caps, bool utf8, int rows, int columns, bool repeatsAnyGlyph)
    : caps_(caps),
      utf8_(utf8),
      rows_(rows),
      columns_(columns),
      repeatsAnyGlyph_(repeatsAnyGlyph),
      glyphs_(caps_, utf8),
      mode_(ColourModeOf(caps_)),
      moves_(caps_, columns),
      repeat_(RepeatTails(caps_.rep, std::min(columns, kColumns))),
      erase_(Erasures(caps_.ech, std::min(columns, kColumns))),
      insertBlank_(caps_.ich1.empty() ? FormatCap(caps_.ich, 1) : caps_.ich1),
      deleteCell_(caps_.dch1.empty() ? FormatCap(caps_.dch, 1) : caps_.dch1) {
  if (!caps_.Ss.empty()) {
    insertShape_ = FormatCap(caps_.Ss, kSteadyBlock);
    overtypeShape_ = FormatCap(caps_.Ss, kSteadyUnderline);
  } else if (caps_.linuxConsole) {
    insertShape_ = kLinuxLowerHalf;
    overtypeShape_ = kLinuxUnderline;
  }
}

const std::string& TerminalOps::Repeat(int count) const { return repeat_[static_cast<std::size_t>(count)]; }

const std::string& TerminalOps::Erase(int count) const { return erase_[static_cast<std::size_t>(count)]; }

bool TerminalOps::ErasesLike(const Pen& pen) const {
  if (pen.reverse) return false;
  return caps_.bce || pen.background == kDefaultColour;
}

const std::string& TerminalOps::Shape(CursorShape shape) const {
  return shape == CursorShape::kInsert ? insertShape_ : overtypeShape_;
}

}  // namespace zt
