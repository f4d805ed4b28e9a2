/*
 * Tests the hit's box against the bitmap, then a circle that no edge cuts into, and leaves the
 * answer to the polygon whenever a margin is too thin.
 */
#include "render/huge_round_hit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/maths.h"
#include "render/pixel_math.h"

namespace tolescope {

RoundHitPaint PaintOfRoundHit(std::int32_t cx, std::int32_t cy, std::int32_t r, std::size_t n, std::int32_t width,
                              std::int32_t height) {
    // Widened first, because the lowest int32 has no positive counterpart and centre plus radius
    // can overflow.
    const std::int64_t radius = std::llabs(static_cast<std::int64_t>(r));
    if (std::int64_t{cx} + radius < 0 || std::int64_t{cx} - radius > std::int64_t{width} - 1 ||
        std::int64_t{cy} + radius < 0 || std::int64_t{cy} - radius > std::int64_t{height} - 1) {
        return RoundHitPaint::Nothing;
    }
    if (n == 0) return RoundHitPaint::Polygon;
    // Doubles hold these values to well under a pixel; each test below keeps pixels to spare.
    const double R = static_cast<double>(radius);
    const double gap = static_cast<double>(kTwoPi) / static_cast<double>(n);
    if (R * gap < 16) return RoundHitPaint::Polygon;
    const double longestEdge = 1.1 * R * gap + 2;
    const double grownSide = static_cast<double>(std::max(width, height)) + 1;
    // An edge from a vertex saturated at kMaxPixel can reach back by longestEdge, and must still
    // miss the bitmap.
    if (static_cast<double>(kMaxPixel) - longestEdge <= grownSide + 2) return RoundHitPaint::Polygon;
    // A chord dips about R gap² / 8 inside the circle, so a fifth is ample: R = 100000 and n =
    // 1000 dip 0.49 pixels, with 0.79 allowed.
    const double inner = R - 2 - R * gap * gap / 5;
    const double left = -1.0 - cx, right = width + 1.0 - cx;
    const double top = -1.0 - cy, bottom = height + 1.0 - cy;
    const double farX = std::max(std::fabs(left), std::fabs(right));
    const double farY = std::max(std::fabs(top), std::fabs(bottom));
    const double farthest = std::sqrt(farX * farX + farY * farY);
    return inner > farthest + 2 ? RoundHitPaint::WholeBitmap : RoundHitPaint::Polygon;
}

}  // namespace tolescope
