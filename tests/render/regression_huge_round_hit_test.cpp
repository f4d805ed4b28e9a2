// Found by fuzzing: a round hit of a huge diameter costs 65,536 vertices, in view or not.
//
// The vertex count of a round hit grows with its radius in pixels (capped at 65,536), so a
// tool table line of 1099999999999999999999. (any diameter past a few hundred metres at the
// largest zoom) makes every hit a polygon of 65,536 edges whose outline lies far outside the
// picture: about a millisecond a hit, on the picture or panned away from it. Under the
// 2,000,000-hit budget, the program of huge_round_tool_loop.nc draws for hours. The picture
// of such a hit is all brush, or nothing, or the one arc that crosses the view: its cost must
// follow what it paints: a hit whose box misses the picture paints nothing, one whose polygon
// certainly covers it with its outline outside paints the whole picture in the brush, and only
// the others make their polygon.
#include <gtest/gtest.h>

#include "render/bitmap.h"
#include "render/drawing.h"
#include "render/drawing_internal.h"
#include "render/huge_round_hit.h"
#include "render/pixel_math.h"

namespace tolescope {
namespace {

constexpr double kHugeDiameter = 1099999999999999999999.;

// Their time is measured in bench/ (part/huge_round_hit).
TEST(RegressionHugeRoundHit, HitsCoveringThePicturePaintItInTheBrush) {
    DrawingContext inView;
    DrawingContext panned;
    panned.View.ViewOriginX = 3000;  // the centre far left of the view, the disc still over it
    const int hits = 3;
    for (int k = 0; k < hits; ++k) {
        DrawRoundHit(inView, {300, 300}, kYellow, kHugeDiameter);
        DrawRoundHit(panned, {300, 300}, kWhite, kHugeDiameter);
    }
    // The disc covers the whole picture: every pixel is brush, the outline lies outside.
    for (const Canvas* canvas : {&inView.DrawingBitmap, &panned.DrawingBitmap}) {
        const Colour fill = canvas == &inView.DrawingBitmap ? kYellow : kWhite;
        for (std::int32_t y = 0; y < canvas->Height(); y += 61)
            for (std::int32_t x = 0; x < canvas->Width(); x += 61) ASSERT_EQ(canvas->Pixels().Pixel(x, y), fill);
    }
}

// Centres around the edges of both quick ways, at scale 1 (a centre at whole millimetres is
// that pixel): boxes that just miss or just touch the picture, and circles whose polygon just
// covers its farthest corner or just fails to, for radii of 328 to 65,536 vertices, the last
// saturated to the 32-bit range.
TEST(RegressionHugeRoundHit, QuickWaysPaintWhatThePolygonPaints) {
    const std::int32_t side = Canvas::kSize;
    int nothing = 0, whole = 0, polygon = 0;
    for (const double radius : {200000.0, 1000000.0, 40000000.0, 2147483647.0}) {
        std::vector<PixelPoint> centres;  // pixels (cx, cy)
        const std::int64_t R = static_cast<std::int64_t>(radius);
        for (const std::int64_t d : {-1, 0, 1, 2}) {
            centres.push_back({SaturateToPixel(-R - d), 300});
            centres.push_back({SaturateToPixel(side - 1 + R + d), 200});
            centres.push_back({100, SaturateToPixel(-R - d)});
            centres.push_back({-5, SaturateToPixel(side - 1 + R + d)});
        }
        // The far corner (611, 611) of the grown picture at distance R - d from a centre below
        // and left of it, in the middle of an edge's angle: where the polygon starts to cover
        // the corner (its edges sag by R g^2 / 8 below the circle, g the angle between
        // vertices) and where the quick way starts.
        const std::int32_t r = RoundToPixel(static_cast<long double>(radius));
        const std::size_t n = drawing_detail::ArcVertexCount(r, 1, side);
        const double g = 2 * std::acos(-1.0) / static_cast<double>(n);
        const double midEdge = (static_cast<double>(n / 8) + 0.5) * g;
        for (const double edge : {radius * g * g / 8, 4 + radius * g * g / 5}) {
            for (double d = std::floor(edge) - 4; d <= edge + 4; d += 1) {
                centres.push_back({static_cast<std::int32_t>(611 - std::llround((radius - d) * std::cos(midEdge))),
                                   static_cast<std::int32_t>(611 - std::llround((radius - d) * std::sin(midEdge)))});
            }
        }
        // The near edge of a disc panned to one side.
        for (std::int64_t d = -6; d <= 6; d += 2) centres.push_back({SaturateToPixel(613 - R + d), 305});
        for (const PixelPoint& c : centres) {
            // A world point at scale 1 and no pan: column x, row 610 - y.
            const WorldPoint centre{static_cast<long double>(c.x), static_cast<long double>(side) - c.y};
            DrawingContext quick;
            DrawingContext reference;
            reference.Fast = FastPaths::None();
            DrawRoundHit(quick, centre, kYellow, 2 * radius);
            DrawRoundHit(reference, centre, kYellow, 2 * radius);
            const Canvas& full = reference.DrawingBitmap;
            ASSERT_EQ(quick.DrawingBitmap.Pixels(), full.Pixels()) << "radius " << radius << " centre " << c.x << ", "
                                                                   << c.y;
            ASSERT_EQ(quick.DrawingBitmap.PenPosition(), full.PenPosition());
            switch (PaintOfRoundHit(c.x, c.y, r, drawing_detail::ArcVertexCount(r, 1, side), side, side)) {
                case RoundHitPaint::Nothing: ++nothing; break;
                case RoundHitPaint::WholeBitmap: ++whole; break;
                case RoundHitPaint::Polygon: ++polygon; break;
            }
        }
    }
    // Each way was taken, near its edge.
    EXPECT_GT(nothing, 0);
    EXPECT_GT(whole, 0);
    EXPECT_GT(polygon, 0);
}

}  // namespace
}  // namespace tolescope
