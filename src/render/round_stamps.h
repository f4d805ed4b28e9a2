// Round hits painted from stamps: what Canvas::Polygon paints for a round outline, worked out
// once and painted again at every centre where it applies.
//
// A round hit's vertices are Round(d + c) for the outline's offsets d (cos and sin times the
// radius, extended) and the centre's pixel c. For an offset more than 2^-24 from a half,
// Round(d + c) = Round(d) + c whatever c (|d|, |c| < 2^29: the extended sum is within 2^-33
// of the exact one, which has the same nearest whole number and no tie). An offset close to
// a half (r cos 60 degrees for an odd r) rounds to floor(d) + c or floor(d) + c + 1 depending
// on c; those few are worked out at each hit and make a pattern of bits. For one pattern the
// vertices are the same polygon moved by (cx, cy), and the even-odd fill and the pen lines of
// a polygon moved by whole pixels are the same pixels moved: one stamp per pattern. A stamp
// is painted only where the polygon lies wholly on the bitmap, where nothing is clipped.
#pragma once

#include <cstdint>
#include <vector>

#include "render/bitmap.h"
#include "render/polygon_stamps.h"

namespace tolescope {

struct RoundStamp {
    std::uint32_t Pattern = 0;
    PixelStamp Pixels;  // relative to the centre
};

struct RoundStamps {
    bool Prepared = false;  // PrepareRoundStamps was called
    bool Usable = false;
    std::vector<std::int32_t> Base;       // per coordinate x0, y0, x1, y1, ...: Round(d) or floor(d)
    std::vector<std::uint32_t> Varying;   // coordinates close to a half, by index
    std::vector<long double> VaryingOffset;
    std::uint32_t Uses = 0;
    std::vector<RoundStamp> Stamps;
};

// Sets up `stamps` for the offsets dx, dy of a round outline of radius r.
void PrepareRoundStamps(RoundStamps& stamps, std::int32_t r, const std::vector<long double>& dx,
                        const std::vector<long double>& dy);

// Paints the hit at (cx, cy) from a stamp with the canvas's brush and pen when one applies;
// false, painting nothing, when the polygon has to be drawn.
bool PaintRoundStamp(Canvas& canvas, RoundStamps& stamps, std::int32_t cx, std::int32_t cy);

}  // namespace tolescope
