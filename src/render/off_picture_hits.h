// Rectangles and obrounds wholly off the picture (FastPaths::OffPictureSkip): they paint
// nothing, so only what the drawing leaves behind is done: the colours, MoveTo the first
// vertex, and the work of a polygon of their vertex count. The test of "wholly off" is
// conservative (docs/rendering-exactness.md, off-picture hits): a hit it cannot decide takes
// the general path.
#pragma once

#include <cstddef>

#include "render/drawing_internal.h"

namespace tolescope::drawing_detail {

// An obround of end radius h, end centres +-e, n steps an end, turned by `radians`: true when
// it was wholly off the picture and has been skipped; false, having done nothing, otherwise.
bool SkipOffPictureObround(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                           long double h, long double e, std::size_t n, long double radians);
// A rectangle of half sizes hx, hy turned by `radians`, likewise.
bool SkipOffPictureRect(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                        long double hx, long double hy, long double radians);

}  // namespace tolescope::drawing_detail
