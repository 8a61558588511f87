#include "platform/render/render_pen.h"

#include <string_view>

namespace zt {
namespace {

constexpr std::string_view kCsi = "\x1b[";

// A Select Graphic Rendition sequence, CSI params m, on its own.
bool IsSgr(std::string_view text) {
  if (!text.starts_with(kCsi) || !text.ends_with('m')) return false;
  std::string_view params = text.substr(kCsi.size(), text.size() - kCsi.size() - 1);
  return params.find_first_not_of("0123456789;") == std::string_view::npos;
}

// Appends an SGR sequence, joining it with an SGR that ends the bytes so far:
// CSI 97 m CSI 44 m becomes CSI 97;44 m. An empty parameter list means 0.
void AppendSgr(std::string& bytes, const std::string& sgr) {
  std::size_t start = bytes.rfind(kCsi);
  if (sgr.empty() || start == std::string::npos || !IsSgr(std::string_view(bytes).substr(start)) ||
      !IsSgr(sgr)) {
    bytes += sgr;
    return;
  }
  std::string first = bytes.substr(start + kCsi.size(), bytes.size() - start - kCsi.size() - 1);
  std::string second = sgr.substr(kCsi.size(), sgr.size() - kCsi.size() - 1);
  bytes.resize(start);
  bytes += std::string(kCsi) + (first.empty() ? "0" : first) + ";" + (second.empty() ? "0" : second) + "m";
}

bool LightBackground(int pc) { return pc == 7; }

}  // namespace

ColourMode ColourModeOf(const TermCaps& caps) {
  if (caps.setaf.empty() || caps.setab.empty() || caps.colors < 8) return ColourMode::kMonochrome;
  return caps.colors >= 16 ? ColourMode::kFull : ColourMode::kEight;
}

Pen PenForAttribute(std::uint8_t attribute, ColourMode mode) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  switch (mode) {
    case ColourMode::kFull:
      return Pen{PcToAnsi(foreground), PcToAnsi(background), false, false};
    case ColourMode::kEight:
      return Pen{PcToAnsi(foreground & 7), PcToAnsi(background), (foreground & 8) != 0, false};
    case ColourMode::kMonochrome:
      break;
  }
  return Pen{kDefaultColour, kDefaultColour, (foreground & 8) != 0, LightBackground(background)};
}

Pen PenForBorder(int border, ColourMode mode) {
  switch (mode) {
    case ColourMode::kFull:
      return Pen{PcToAnsi(7), PcToAnsi(border & 0x0F), false, false};
    case ColourMode::kEight:
      return Pen{PcToAnsi(7), PcToAnsi(border & 7), false, false};
    case ColourMode::kMonochrome:
      break;
  }
  return Pen{};
}

bool BlanksLookAlike(const Pen& a, const Pen& b) {
  if (a.reverse || b.reverse) return a == b;
  return a.background == b.background;
}

PenChange ChangePen(const Pen& from, const Pen& to, const TermCaps& caps) {
  PenChange change;
  Pen now = from;
  // Terminfo has no way to turn bold or reverse off, nor to go back to a
  // default colour, but through sgr0, which resets everything.
  bool reset = (now.bold && !to.bold) || (now.reverse && !to.reverse) ||
               (to.foreground == kDefaultColour && now.foreground != kDefaultColour) ||
               (to.background == kDefaultColour && now.background != kDefaultColour);
  if (reset) {
    change.bytes = caps.sgr0;
    change.reset = true;
    now = Pen{};
  }
  if (to.bold && !now.bold) AppendSgr(change.bytes, caps.bold);
  if (to.reverse && !now.reverse) AppendSgr(change.bytes, caps.rev);
  if (to.foreground != now.foreground) AppendSgr(change.bytes, FormatCap(caps.setaf, to.foreground));
  if (to.background != now.background) AppendSgr(change.bytes, FormatCap(caps.setab, to.background));
  return change;
}

}  // namespace zt
