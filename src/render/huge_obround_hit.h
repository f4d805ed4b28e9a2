// What an obround hit of many vertices paints (FastPaths::HugeObroundHit), decided from its
// centre, end radius, half-length, angle and vertex count without making its vertices:
// nothing (its box misses the bitmap, or the bitmap lies outside it with no edge near), the
// whole bitmap in the brush (its polygon certainly covers it with its outline, straight sides
// included, outside), or only its polygon can tell. Both decisions are conservative and hold
// for any band of rows (docs/rendering-exactness.md, huge obround hits).
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/maths.h"
#include "render/view_mapping.h"

namespace tolescope {

enum class ObroundHitPaint { Polygon, Nothing, WholeBitmap };

// The outline of the obround reference (hit_reference.h): end radius H, end centres at
// (+-E, 0) (E may be negative: crossed ends), N steps an end, turned by Radians.
struct ObroundHitShape {
    long double H = 0;
    long double E = 0;
    long double Radians = 0;
    std::size_t N = 0;
};

// `view` maps onto a bitmap of width x height (its HeightOverScale made for that height).
ObroundHitPaint PaintOfObroundHit(const ViewMapping& view, const WorldPoint& centre, const ObroundHitShape& shape,
                                  std::int32_t width, std::int32_t height);

}  // namespace tolescope
