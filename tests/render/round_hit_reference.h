// The round hit as its definition draws it, vertex by vertex, as one polygon: the reference
// that the quick ways of painting round hits (stamps, huge discs) are compared with.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/bitmap.h"
#include "render/drawing.h"
#include "render/maths.h"
#include "render/pixel_math.h"
#include "render/view.h"

namespace tolescope::test {

inline void DrawRoundHitByItsVertices(Canvas& canvas, const ViewTransform& view, const WorldPoint& centre,
                                      double diameter) {
    const std::int32_t cx = ToPixelX(view, static_cast<double>(centre.X));
    const std::int32_t cy = ToPixelY(view, static_cast<double>(centre.Y));
    const std::int32_t r = RoundToPixel(static_cast<long double>(diameter) / 2 * view.ViewScale);
    // Round(r x scale / H) vertices, at least 24 and at most 65,536.
    const long double count = std::nearbyint(r * view.ViewScale / canvas.Height());
    const std::size_t n = !(count >= 24) ? 24 : count > 65536 ? 65536 : static_cast<std::size_t>(count);
    const double step = static_cast<double>(kTwoPi / static_cast<long double>(n));
    std::vector<PixelPoint> vertices;
    for (std::size_t i = 0; i < n; ++i) {
        const long double angle = static_cast<long double>(i) * step;
        vertices.push_back({RoundToPixel(std::cos(angle) * r + cx), RoundToPixel(std::sin(angle) * r + cy)});
    }
    canvas.PenColour = kBlack;
    canvas.BrushColour = kYellow;
    canvas.MoveTo(SaturateToPixel(std::int64_t{cx} + r), cy);
    canvas.Polygon(vertices);
}

}  // namespace tolescope::test
