#include "platform/render/render_moves.h"

namespace zt {
namespace {

constexpr int kFarDown = 32;
constexpr std::size_t kKeptFormats = 4096;

}  // namespace

const std::string& FormattedCap::operator()(int first, int second) const {
  // The page's moves are a few thousand; the border's on a tall terminal
  // would be as many as its rows, so the store starts afresh past that.
  if (formatted_.size() >= kKeptFormats) formatted_.clear();
  auto [place, added] = formatted_.try_emplace(static_cast<long long>(first) * columns_ + second);
  if (added) place->second = FormatCap(*cap_, first, second);
  return place->second;
}

CursorMoves::CursorMoves(const TermCaps& caps, int columns)
    : caps_(&caps),
      lineFeedDown_(caps.cud1 == "\n"),
      cup_(caps.cup, columns),
      hpa_(caps.hpa),
      vpa_(caps.vpa),
      cuf_(caps.cuf),
      cub_(caps.cub) {}

std::string CursorMoves::Times(const std::string& step, int count) {
  if (step.empty()) return {};
  std::string out;
  for (int i = 0; i < count; ++i) out += step;
  return out;
}

// The shortest of the ways; an empty way is one the terminal cannot do.
std::string CursorMoves::Shortest(std::initializer_list<std::string> ways) {
  std::string best;
  for (const std::string& way : ways)
    if (!way.empty() && (best.empty() || way.size() < best.size())) best = way;
  return best;
}

// step count times, or the one capability that moves as far, whichever is
// shorter (the steps on a tie); the steps are put together only when they win.
std::string CursorMoves::Steps(const std::string& step, int count, const std::string& far) {
  if (count <= 0) return {};
  const bool steps = !step.empty() && (far.empty() || step.size() * static_cast<std::size_t>(count) <= far.size());
  return steps ? Times(step, count) : far;
}

std::string CursorMoves::Forward(int count) const { return Steps(caps_->cuf1, count, cuf_(count)); }

std::string CursorMoves::Back(int count) const { return Steps(caps_->cub1, count, cub_(count)); }

std::vector<CursorMoves::Vertical> CursorMoves::VerticalMoves(const CursorPlace& from, int row) const {
  std::vector<Vertical> moves;
  if (row == from.row) moves.push_back({"", from});
  int down = row - from.row;
  // Line feeds by the hundred never beat an absolute motion, and on a tall
  // terminal would cost more to weigh than to send.
  if (down > kFarDown) down = 0;
  if (!from.pending && row != from.row && !vpa_(row).empty())
    moves.push_back({vpa_(row), {row, from.column, false}});
  if (down > 0 && lineFeedDown_) {
    bool atLeft = from.column == 0 && !from.pending;
    moves.push_back({(atLeft ? "" : caps_->cr) + Times(caps_->cud1, down), {row, 0, false}});
  } else if (down > 0 && !from.pending && !caps_->cud1.empty()) {
    moves.push_back({Times(caps_->cud1, down), {row, from.column, false}});
  }
  return moves;
}

// Contract: the cursor must move (another column, or a pending wrap).
std::string CursorMoves::Horizontal(const CursorPlace& from, int column) const {
  std::string fromLeft;
  if (!caps_->cr.empty()) {
    std::string forward = column == 0 ? "" : Forward(column);
    if (column == 0 || !forward.empty()) fromLeft = caps_->cr + forward;
  }
  std::string relative;
  int distance = column - from.column;
  if (!from.pending) relative = distance > 0 ? Forward(distance) : Back(-distance);
  return Shortest({hpa_(column), fromLeft, relative});
}

std::string CursorMoves::Move(const CursorPlace& from, int row, int column) const {
  std::string best = cup_(row, column);
  if (row == 0 && column == 0) best = Shortest({best, caps_->home});
  if (!from.Known()) return best;
  if (from.row == row && from.column == column && !from.pending) return {};
  for (const Vertical& vertical : VerticalMoves(from, row)) {
    bool arrived = vertical.place.column == column && !vertical.place.pending;
    std::string rest = arrived ? "" : Horizontal(vertical.place, column);
    if (!arrived && rest.empty()) continue;
    std::string whole = vertical.bytes + rest;
    if (whole.size() < best.size()) best = whole;
  }
  // Line feeds from inside a row leave the cursor in the old column or at
  // the left, as output processing has it; an absolute column settles both.
  const int down = row - from.row;
  if (lineFeedDown_ && !from.pending && down > 0 && down <= kFarDown && !hpa_(column).empty()) {
    std::string whole = Times(caps_->cud1, down) + hpa_(column);
    if (whole.size() < best.size()) best = whole;
  }
  return best;
}

}  // namespace zt
