// Round hits painted from stamps (FastPaths::Stamps): what Canvas::Polygon paints for a round
// outline, worked out once and painted again at every centre where it applies. The vertices
// are Round(d + c) for the outline's offsets d and the centre's pixel c; the few offsets close
// to a half round one way or the other with c and make a pattern of bits, one stamp per
// pattern. Painted where the polygon lies wholly on the canvas's columns, on the rows of the
// canvas's band alone (docs/rendering-exactness.md, round stamps).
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
