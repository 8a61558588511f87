// Brings the terminal copy of a writer to a frame: the cells first, then the
// cursor's place, visibility and shape. The cells that already look right
// are left alone, unless writing them again is cheaper than moving past.
#pragma once

#include "platform/render/render_frame.h"
#include "platform/render/render_writer.h"

namespace zt {

// Contract: the writer's pen is known; the frame has the writer's geometry.
// shifts: a row whose changes are its cells moved by one (a deletion or an
// insertion) is first shifted in place with delete and insert.
void PaintFrame(TerminalWriter& writer, const Frame& frame, bool shifts);
// Whether some row would be shifted (so that painting with shifts differs).
bool AnyShift(TerminalWriter& writer, const Frame& frame);

}  // namespace zt
