// Straight pen lines on a bitmap, clipped analytically.
//
// The pixels of a line from P to Q are, along its major axis (x when |dx| >= |dy|), one per
// step, at the minor coordinate of the exact line rounded half up. That set depends only on
// the two end points, not on the direction, so a segment and its reverse differ only in the
// end each one leaves out. Clipping solves for the visible steps before the loop: a line
// between any two 64-bit points within the 32-bit range costs only its visible pixels and
// gives exactly the pixels the unclipped line would.
#pragma once

#include <cstdint>

#include "render/bitmap.h"

namespace tolescope {

// Draws from (x0, y0) towards (x1, y1), leaving out (x1, y1), on rows `rows` alone (within
// 0 .. Height()).
void DrawLineWithoutEnd(Bitmap& bitmap, RowRange rows, Colour colour, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                        std::int64_t y1);

}  // namespace tolescope
