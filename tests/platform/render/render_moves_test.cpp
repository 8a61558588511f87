#include "platform/render/render_moves.h"

#include <gtest/gtest.h>

#include "platform/render/render_ops.h"

namespace zt {
namespace {

struct Case {
  const char* term;
  CursorPlace from;
  int row, column;
  std::string bytes;
};

// Output post-processing may turn LF into CR LF, so a bare LF is sent only
// from column 0, where both mean the same, or before an absolute column.
TEST(CursorMoves, TakeTheShortestWay) {
  const CursorPlace unknown;
  const Case cases[] = {
      {"xterm-256color", {5, 10}, 5, 10, ""},
      {"xterm-256color", {5, 10}, 5, 9, "\b"},
      {"xterm-256color", {5, 10}, 5, 7, "\b\b\b"},
      {"xterm-256color", {5, 10}, 5, 0, "\r"},
      {"xterm-256color", {5, 10}, 5, 11, "\x1b[C"},
      {"xterm-256color", {5, 10}, 5, 2, "\x1b[3G"},
      {"xterm-256color", {5, 10}, 5, 40, "\x1b[41G"},
      {"xterm-256color", {5, 10}, 6, 0, "\r\n"},
      {"xterm-256color", {5, 0}, 7, 0, "\n\n"},
      {"xterm-256color", {5, 10}, 6, 10, "\x1b[7d"},
      {"xterm-256color", {5, 73}, 6, 4, "\n\x1b[5G"},      // the next row of a box
      {"xterm-256color", {5, 73}, 8, 4, "\x1b[9;5H"},       // three line feeds and hpa cost more
      {"xterm-256color", {5, 10}, 20, 70, "\x1b[21;71H"},
      {"xterm-256color", {5, 10}, 0, 0, "\x1b[H"},
      {"xterm-256color", unknown, 3, 4, "\x1b[4;5H"},
      // Waiting to wrap after the last column: no relative motion.
      {"xterm-256color", {5, 79, true}, 5, 78, "\x1b[79G"},
      {"xterm-256color", {5, 79, true}, 5, 79, "\x1b[80G"},
      {"xterm-256color", {5, 79, true}, 6, 0, "\r\n"},
      {"xterm-256color", {5, 79, true}, 6, 3, "\x1b[7;4H"},
      // vt220 has neither hpa nor vpa.
      {"vt220", {15, 10}, 16, 5, "\r\n\x1b[5C"},
      {"vt220", {5, 10}, 5, 40, "\x1b[30C"},
  };
  for (const Case& c : cases) {
    TermCaps caps = WithoutPadding(LoadTermCaps(c.term).value());
    CursorMoves moves(caps, 80);
    EXPECT_EQ(moves.Move(c.from, c.row, c.column), c.bytes)
        << c.term << " from " << c.from.row << "," << c.from.column << (c.from.pending ? " pending" : "") << " to "
        << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace zt
