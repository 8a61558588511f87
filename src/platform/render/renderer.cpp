#include "platform/render/renderer.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/caps/terminal_traits.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_ops.h"
#include "platform/render/render_paint.h"
#include "platform/render/render_writer.h"

namespace zt {
namespace {

// Past this share of changed cells, painting afresh on a cleared screen is
// tried as well, and the shorter way kept.
constexpr int kFreshPaintShare = 4;

// The pens that a clear could leave most of the blanks in: those of the most
// common blank backgrounds, most common first.
std::vector<Pen> ClearingPens(const Frame& frame, const TerminalOps& ops) {
  if (!ops.Caps().bce) return {Pen{}};
  std::map<int, std::pair<int, Pen>> counts;
  for (const TermCell& cell : frame.cells) {
    if (cell.glyph != kBlankGlyph || !ops.ErasesLike(cell.pen)) continue;
    auto& entry = counts.try_emplace(cell.pen.background, 0, cell.pen).first->second;
    ++entry.first;
  }
  std::vector<std::pair<int, Pen>> ranked;
  ranked.reserve(counts.size());
  for (const auto& [background, entry] : counts) ranked.push_back(entry);
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Pen> pens;
  for (std::size_t i = 0; i < ranked.size() && i < 2; ++i) pens.push_back(ranked[i].second);
  return pens;
}

int ChangedCells(const TerminalCopy& copy, const Frame& frame) {
  int changed = 0;
  for (std::size_t i = 0; i < frame.cells.size(); ++i) changed += !LooksAlike(copy.cells[i], frame.cells[i]);
  return changed;
}

}  // namespace

bool RepeatsAnyGlyph(std::string_view xtversion, std::string_view term) {
  const TerminalIdentity identity{term, xtversion};
  return HasTrait(identity, Trait::kRepeatsAnyGlyph) && !HasTrait({term}, Trait::kMultiplexer);
}

// Past this many bytes, the border's rows are handed on.
constexpr std::size_t kOutputPiece = 1 << 16;

// What an update does, decided before anything is painted: whether the
// border is first written blank by blank, and which ways to the frame are
// weighed; the shortest of those is sent.
struct UpdatePlan {
  bool outsideApart = false;  // the border first, blank by blank: no clear can put it right
  bool fromCopy = false;      // over what the terminal shows
  bool shifting = false;      // the same with deletions and insertions, where a row shifts by one
  std::vector<Pen> clearing;  // on a screen cleared in each of these pens
};

struct Renderer::State {
  TermCaps caps;
  bool utf8;
  bool repeatsAnyGlyph = false;
  int rows = kRows;
  int columns = kColumns;
  std::unique_ptr<TerminalOps> ops;
  TerminalCopy copy;
  bool fresh = true;  // the copy knows nothing: paint everything

  UpdatePlan Plan(const Frame& frame) const;
  TerminalWriter Shortest(const Frame& frame, const UpdatePlan& plan);
  std::optional<TerminalWriter> Paint(const Frame& frame, std::optional<Pen> clearing, bool shifts = false) const;
  void PaintOutside(const Frame& frame, const Output& send);
  bool Shifts(const Frame& frame);
};

// A clear is weighed once many cells change, in the pens it could leave
// most blanks in; with a border, only in the border's pen, where the
// terminal erases in it, and then also whenever the border is wrong. Clears
// alone are weighed on a screen whose cells are unknown, where a terminal
// that erases in colour is best cleared in a blank colour of the frame (a
// paint that clears nothing has to write or erase every cell itself), and
// where the border is wrong and a clear puts it right (a paint over the copy
// would leave it wrong).
UpdatePlan Renderer::State::Plan(const Frame& frame) const {
  const FrameGeometry& g = frame.geometry;
  const bool clears = !ops->Caps().clear.empty();
  const bool outsideWrong = g.HasOutside() && !(copy.outside && BlanksLookAlike(*copy.outside, frame.outside));
  const bool clearsOutside = clears && ops->ErasesLike(frame.outside);
  const bool manyChanged =
      fresh || ChangedCells(copy, frame) * kFreshPaintShare > static_cast<int>(frame.cells.size());
  UpdatePlan plan;
  plan.outsideApart = outsideWrong && !clearsOutside;
  if (g.HasOutside()) {
    if (clearsOutside && (manyChanged || outsideWrong)) plan.clearing.push_back(frame.outside);
  } else if (manyChanged) {
    plan.clearing = ClearingPens(frame, *ops);
  }
  const bool clearsInColour = clears && ops->Caps().bce && !plan.clearing.empty();
  const bool onlyClear = (fresh && clearsInColour) || (outsideWrong && clearsOutside);
  plan.fromCopy = !onlyClear;
  // A deletion or an insertion pays only for a few changes.
  plan.shifting = !onlyClear && !manyChanged;
  return plan;
}

// The plan leaves at least one way: a paint over the copy, or a clear that
// the terminal has.
TerminalWriter Renderer::State::Shortest(const Frame& frame, const UpdatePlan& plan) {
  std::optional<TerminalWriter> best;
  auto consider = [&best](std::optional<TerminalWriter> way) {
    if (way && (!best || way->Bytes().size() < best->Bytes().size())) best = std::move(way);
  };
  if (plan.fromCopy) consider(Paint(frame, std::nullopt));
  if (plan.shifting && Shifts(frame)) consider(Paint(frame, std::nullopt, true));
  for (const Pen& pen : plan.clearing) consider(Paint(frame, pen));
  return std::move(*best);
}

// The copy is lent to a writer for the look, and taken back.
bool Renderer::State::Shifts(const Frame& frame) {
  TerminalWriter writer(*ops, std::move(copy));
  const bool any = AnyShift(writer, frame);
  copy = writer.TakeCopy();
  return any;
}

// One way to the frame: from the copy, or (when clearing is given) from a
// screen cleared in that pen.
std::optional<TerminalWriter> Renderer::State::Paint(const Frame& frame, std::optional<Pen> clearing,
                                                     bool shifts) const {
  TerminalWriter writer(*ops, copy);
  if (!writer.Copy().pen) writer.ResetPen();
  if (clearing) {
    if (ops->Caps().clear.empty()) return std::nullopt;
    writer.SetPen(*clearing);
    writer.Clear();
  }
  PaintFrame(writer, frame, shifts);
  return writer;
}

// The cells around the region, written blank one by one: for a terminal
// that cannot clear in their colour.
void Renderer::State::PaintOutside(const Frame& frame, const Output& send) {
  const FrameGeometry& g = frame.geometry;
  TerminalWriter writer(*ops, std::move(copy));
  if (!writer.Copy().pen) writer.ResetPen();
  writer.SetPen(frame.outside);
  const int right = g.left + g.columns;
  for (int row = 0; row < g.terminalRows; ++row) {
    if (row < g.top || row >= g.top + g.rows) {
      writer.BlankOutside(row, 0, g.terminalColumns);
    } else {
      writer.BlankOutside(row, 0, g.left);
      writer.BlankOutside(row, right, g.terminalColumns - right);
    }
    if (writer.Bytes().size() >= kOutputPiece) {
      send(writer.Bytes());
      writer.ClearBytes();
    }
  }
  send(writer.Bytes());
  writer.OutsideIs(frame.outside);
  copy = writer.TakeCopy();
}

Renderer::Renderer(TermCaps caps, bool utf8) : state_(std::make_unique<State>()) {
  state_->caps = WithoutPadding(std::move(caps));
  state_->utf8 = utf8;
  SetSize(kRows, kColumns);
}

Renderer::~Renderer() = default;

void Renderer::SetSize(int rows, int columns) {
  state_->rows = std::max(rows, 1);
  state_->columns = std::max(columns, 1);
  state_->ops = std::make_unique<TerminalOps>(state_->caps, state_->utf8, state_->rows, state_->columns,
                                              state_->repeatsAnyGlyph);
  Invalidate();
}

// What the terminal shows is unchanged: only the ways to change it differ.
void Renderer::SetRepeatsAnyGlyph(bool repeats) {
  state_->repeatsAnyGlyph = repeats;
  state_->ops = std::make_unique<TerminalOps>(state_->caps, state_->utf8, state_->rows, state_->columns, repeats);
}

void Renderer::SetCaps(TermCaps caps) {
  state_->caps = WithoutPadding(std::move(caps));
  SetRepeatsAnyGlyph(state_->repeatsAnyGlyph);
}

void Renderer::Invalidate() {
  state_->copy = UnknownTerminal(FrameGeometry{});
  state_->fresh = true;
}

bool Renderer::ShowsPage(const TextScreen& model) const {
  const TerminalOps& ops = *state_->ops;
  return zt::ShowsPage(model, ops.Rows(), ops.Columns(), ops.Glyphs(), ops.Mode());
}

std::string Renderer::Update(const TextScreen& model) {
  std::string bytes;
  Update(model, [&bytes](std::string_view piece) { bytes += piece; });
  return bytes;
}

void Renderer::Update(const TextScreen& model, const Output& send) {
  State& state = *state_;
  const TerminalOps& ops = *state.ops;
  const Frame frame = BuildFrame(model, ops.Rows(), ops.Columns(), ops.Glyphs(), ops.Mode());
  if (state.copy.geometry != frame.geometry) {
    state.copy = UnknownTerminal(frame.geometry);
    state.fresh = true;
  }
  const UpdatePlan plan = state.Plan(frame);
  if (plan.outsideApart) state.PaintOutside(frame, send);
  TerminalWriter best = state.Shortest(frame, plan);
  state.copy = best.TakeCopy();
  state.fresh = false;
  send(best.TakeBytes());
}

}  // namespace zt
