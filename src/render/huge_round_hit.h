// What a round hit of many vertices paints (FastPaths::HugeRoundHit), decided from its
// centre and radius without making its vertices: nothing (its box misses the bitmap), the
// whole bitmap in the brush (its polygon certainly covers it with its outline outside), or
// only its polygon can tell. Both decisions are conservative and hold for any band of rows
// (docs/rendering-exactness.md, huge round hits).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolescope {

enum class RoundHitPaint { Polygon, Nothing, WholeBitmap };

RoundHitPaint PaintOfRoundHit(std::int32_t cx, std::int32_t cy, std::int32_t r, std::size_t n, std::int32_t width,
                              std::int32_t height);

}  // namespace tolescope
