// What a round hit of many vertices paints, decided from its centre and radius without making
// its vertices: nothing, the whole bitmap in the brush, or only its polygon can tell.
//
// The hit is the polygon of v_i = Round(c + r (cos t_i, sin t_i)), t_i = i step, step the double
// of 2 pi / n, each coordinate saturated to the 32-bit pixel range, filled even-odd and
// outlined. Conservatively:
//  - Nothing: every vertex lies in the box c +- |r| (|cos|, |sin| <= 1, rounding and saturation
//    are monotonic), so do the fill (inside the vertices' hull) and the outline's pixels (each
//    within its edge's box). A box clear of the bitmap paints nothing.
//  - Whole bitmap: unsaturated, each vertex lies within 0.75 of the circle (a half pixel in
//    each coordinate), consecutive ones at most g' = 1.1 g apart in angle, g = 2 pi / n (the
//    last gap is 2 pi - (n - 1) step; the 0.75 shifts are a tenth of g when R g >= 16). Every
//    edge then stays at least (R - 1) cos(g' / 2) > R - 2 - R g^2 / 5 from c (project on the
//    bisector of its ends), and the outline winds once round c. When that exceeds the farthest
//    corner of the bitmap grown by a pixel, Q, by 2, no edge comes within a pixel of a pixel of
//    the bitmap (no outline pixel on it) and every pixel centre has winding number 1 (odd: the
//    brush). Saturation moves each clamped coordinate towards the range's end, no further back
//    than its neighbours lie (at most L = 1.1 R g + 2 away): the edges keep clear of Q while
//    the vertices move there when the range's ends lie more than L beyond Q, and the winding
//    numbers over Q stay as they were.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolescope {

enum class RoundHitPaint { Polygon, Nothing, WholeBitmap };

RoundHitPaint PaintOfRoundHit(std::int32_t cx, std::int32_t cy, std::int32_t r, std::size_t n, std::int32_t width,
                              std::int32_t height);

}  // namespace tolescope
