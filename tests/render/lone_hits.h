// Test support: one hit at a time of every shape, size and angle, drawn alone on a picture of
// a colour no drawing paints, at a view of its own (zooms 1 to 200, origins about the sheet),
// for the tests of what a hit's boxes hold against the pixels it paints.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>

#include "render/drawing.h"

namespace tolescope::test {

inline constexpr Colour kUntouched = 0x123456;  // no drawing paints it

// Hit k of the sequence drawn alone on `ctx` (its list cleared, its picture kUntouched): its
// item is ctx.List.Items.back().
inline void DrawLoneHit(DrawingContext& ctx, std::mt19937& random, int k) {
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    ctx.View.ViewScale = (k % 5 == 0 ? 20 : k % 5 == 1 ? 1 : uniform(0.1, 20)) + 0.0L;
    ctx.View.ViewOriginX = k % 3 == 0 ? 0 : uniform(-100, 600);
    ctx.View.ViewOriginY = k % 3 == 0 ? 0 : uniform(-100, 600);
    const double scale = static_cast<double>(ctx.View.ViewScale);
    const double side = Canvas::kSize;
    // Centres over the picture and a little past each edge, on whole and half millimetres at
    // times (vertices on pixel edges); sizes from below a pixel to a few pictures.
    const double fx = uniform(-0.2, 1.2) * side / scale, fy = uniform(-0.2, 1.2) * side / scale;
    const WorldPoint centre{ctx.View.ViewOriginX + (k % 4 == 0 ? std::round(fx * 2) / 2 : fx),
                            ctx.View.ViewOriginY + (k % 4 == 0 ? std::round(fy * 2) / 2 : fy)};
    const double size = k % 7 == 0 ? uniform(0, 2000 / scale) : uniform(0, 60);
    const double width = k % 11 == 0 ? size : uniform(0, size);
    // Angles of a few turns, and huge ones, whose sine in doubles is another number.
    const long double angle = k % 4 == 0    ? 90.0L * (k / 4 % 5)
                              : k % 13 == 1 ? uniform(-1, 1) * 1e25L
                                            : uniform(-720, 720);
    ctx.List.Clear();
    NewDrawingBitmap(ctx.DrawingBitmap);
    Bitmap& pixels = ctx.DrawingBitmap.Pixels();
    std::fill(pixels.Data(), pixels.Data() + pixels.Width() * pixels.Height(), kUntouched);
    switch (k % 3) {
        case 0: DrawRoundHit(ctx, centre, kYellow, size); break;
        case 1: DrawRectHit(ctx, centre, kWhite, size, width, angle); break;
        default: DrawObroundHit(ctx, centre, kWhite, size, width, angle); break;
    }
}

}  // namespace tolescope::test
