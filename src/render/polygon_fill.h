// Even-odd filling of a polygon of whole-pixel vertices.
//
// A pixel is filled when its centre (x + 1/2, y + 1/2) is inside by the even-odd rule; a centre
// lying exactly on an edge counts as inside on the edge's left-hand crossing and outside on its
// right-hand one, so two polygons sharing an edge never both fill a pixel of it. Rows and spans
// are clipped before any loop, so vertices anywhere in the 32-bit range are safe; the work is
// proportional to the visible rows and the edges that cross them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/colour.h"
#include "render/pixel_point.h"

namespace tolescope {

class Bitmap;

// One polygon edge, advanced row by row by exact integer steps.
struct FillEdge {
    std::int32_t firstRow = 0;  // visible rows firstRow .. endRow - 1
    std::int32_t endRow = 0;
    std::int64_t column = 0;     // first column whose centre lies at or right of the crossing
    std::int64_t remainder = 0;  // column * denominator - numerator, in [0, denominator)
    std::int64_t denominator = 0;
    std::int64_t stepQuotient = 0;  // the numerator's step per row, divided by the denominator
    std::int64_t stepRemainder = 0;
};

// Buffers kept between calls so that filling allocates nothing once they have grown.
struct PolygonScratch {
    std::vector<FillEdge> edges;
    std::vector<std::int32_t> active;
    std::vector<std::int32_t> crossings;
};

// Fills rows `rows` of the bitmap alone (within 0 .. Height()).
void FillPolygonEvenOdd(Bitmap& bitmap, RowRange rows, Colour colour, std::span<const PixelPoint> points,
                        PolygonScratch& scratch);

}  // namespace tolescope
