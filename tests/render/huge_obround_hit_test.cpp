// Obround hits of more than 256 vertices an end (widths of hundreds of metres at the usual
// zooms, up to a corrupt 10^93 mm) decided from their centre, size and angle: each must paint
// exactly what its polygon paints, whole or in a band of rows, with the same colours and pen
// position, whichever of the three answers the quick way gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/bitmap.h"
#include "render/drawing.h"
#include "render/drawing_internal.h"
#include "render/hit_outlines.h"
#include "render/huge_obround_hit.h"

namespace tolescope {
namespace {

struct Shape {
    long double Length;
    long double Width;
};

struct Outcomes {
    int Nothing = 0;
    int Whole = 0;
    int Polygon = 0;
};

ObroundHitPaint QuickAnswer(DrawingContext& ctx, const WorldPoint& centre, const Shape& shape, long double angle) {
    const PlacementView& view = drawing_detail::PlacementViewOf(ctx);
    const long double h = shape.Width / 2;
    const std::size_t n = drawing_detail::ArcVertexCount(h, view.Mapping.Scale, ctx.DrawingBitmap.Height());
    return PaintOfObroundHit(view.Mapping, centre, {h, shape.Length / 2 - h, DegToRad(angle), n},
                             ctx.DrawingBitmap.Width(), ctx.DrawingBitmap.Height());
}

// The hit drawn with every fast path and by its reference, on the whole picture and, where the
// quick way answers, in bands of rows; false and a message on the first difference.
::testing::AssertionResult SameAsReference(long double scale, const WorldPoint& centre, const Shape& shape,
                                           long double angle, Outcomes& outcomes) {
    DrawingContext reference;
    reference.Fast = FastPaths::None();
    DrawingContext fast;
    for (DrawingContext* ctx : {&reference, &fast}) ctx->View.ViewScale = scale;
    const ObroundHitPaint answer = QuickAnswer(fast, centre, shape, angle);
    DrawObroundHit(reference, centre, kYellow, shape.Length, shape.Width, angle);
    DrawObroundHit(fast, centre, kYellow, shape.Length, shape.Width, angle);
    const std::string what = "length " + std::to_string(static_cast<double>(shape.Length)) + " width " +
                             std::to_string(static_cast<double>(shape.Width)) + " angle " +
                             std::to_string(static_cast<double>(angle)) + " centre " +
                             std::to_string(static_cast<double>(centre.X)) + ", " +
                             std::to_string(static_cast<double>(centre.Y)) + " scale " +
                             std::to_string(static_cast<double>(scale)) + " answer " +
                             std::to_string(static_cast<int>(answer));
    const Canvas& whole = reference.DrawingBitmap;
    if (!(fast.DrawingBitmap.Pixels() == whole.Pixels())) return ::testing::AssertionFailure() << "pixels: " << what;
    if (!(fast.DrawingBitmap.PenPosition() == whole.PenPosition())) {
        return ::testing::AssertionFailure() << "pen position: " << what;
    }
    if (fast.DrawingBitmap.PenColour != whole.PenColour || fast.DrawingBitmap.BrushColour != whole.BrushColour) {
        return ::testing::AssertionFailure() << "colours: " << what;
    }
    switch (answer) {
        case ObroundHitPaint::Nothing: ++outcomes.Nothing; break;
        case ObroundHitPaint::WholeBitmap: ++outcomes.Whole; break;
        case ObroundHitPaint::Polygon: ++outcomes.Polygon; return ::testing::AssertionSuccess();
    }
    for (const RowRange band : {RowRange{0, 1}, RowRange{100, 101}, RowRange{300, 610}, RowRange{609, 610}}) {
        DrawingContext banded;
        banded.View.ViewScale = scale;
        banded.DrawingBitmap.SetRowBand(band.Begin, band.End);
        DrawObroundHit(banded, centre, kYellow, shape.Length, shape.Width, angle);
        const Bitmap& pixels = banded.DrawingBitmap.Pixels();
        for (std::int32_t y = 0; y < pixels.Height(); ++y) {
            for (std::int32_t x = 0; x < pixels.Width(); ++x) {
                const Colour expected = y >= band.Begin && y < band.End ? whole.Pixels().Pixel(x, y) : kWhite;
                if (pixels.Pixel(x, y) != expected) {
                    return ::testing::AssertionFailure() << "band " << band.Begin << ": " << what;
                }
            }
        }
        if (!(banded.DrawingBitmap.PenPosition() == whole.PenPosition())) {
            return ::testing::AssertionFailure() << "band pen position: " << what;
        }
    }
    return ::testing::AssertionSuccess();
}

// Widths from just past 256 vertices an end (at 1 pixel a millimetre) to 10^93 mm, round,
// long, crossed (a length below the width) and a thin crossed one; centres over the picture,
// on its edges, far off it, and where an end's arc or a straight side passes close to it.
TEST(HugeObroundHit, PaintsWhatItsPolygonPaints) {
    const long double widths[] = {3.14e5L, 3e7L, 1e9L, 3.5e9L, 5e9L, 1e12L, 1e93L};
    const long double angles[] = {0, 90, 30, -45, 17.3L, 45, 1e5L + 0.3L, 180, 270.5L};
    Outcomes outcomes;
    int k = 0;
    for (const long double width : widths) {
        const long double h = width / 2;
        const Shape shapes[] = {{width, width}, {1.3L * width, width}, {3 * width, width}, {width / 2, width},
                                {30, width}, {width + 400, width}};
        for (const Shape& shape : shapes) {
            const long double e = shape.Length / 2 - h;
            const long double reach = std::fabs(e) + h;
            const WorldPoint centres[] = {{300, 300},     {0, 305},           {610, 0},
                                          {1e7L, 300},    {-3e6L, -3e6L},     {-reach + 5, 300},
                                          {-reach - 5, 300}, {300, -h + 200}, {300, h + 400},
                                          {reach + 600, 10}};
            for (const WorldPoint& centre : centres) {
                const long double angle = angles[k % 9];
                const long double scale = k % 5 == 0 ? 20 : k % 5 == 1 ? 0.1L : 1;
                ++k;
                ASSERT_TRUE(SameAsReference(scale, centre, shape, angle, outcomes));
            }
        }
    }
    // Each answer was given.
    EXPECT_GT(outcomes.Nothing, 10);
    EXPECT_GT(outcomes.Whole, 10);
    EXPECT_GT(outcomes.Polygon, 10);
}

// On a picture of 4000 x 4000 pixels an end of 262 vertices sags up to 19 pixels between its
// vertices: the far corner of the picture just inside the arc, in the middle of a chord, is
// outside the polygon until it lies deeper than that, and the quick way must not answer
// before.
TEST(HugeObroundHit, EndsSagBetweenTheirVertices) {
    constexpr std::int32_t kSide = 4000;
    constexpr long double kRadius = 1.05e6L;  // pixels at one pixel a millimetre
    DrawingContext reference;
    reference.Fast = FastPaths::None();
    DrawingContext fast;
    int whole = 0;
    int uncovered = 0;
    for (const long double length : {2 * kRadius, 2 * kRadius + 1000}) {
        const long double e = length / 2 - kRadius;
        for (int d = 0; d <= 190; d += d < 30 || d >= 160 ? 2 : 10) {
            // The grown picture's far corner (4001, -1) at kRadius - d from the right end's
            // centre, at 45 degrees: the middle of the chord between vertices 197 and 198.
            const long double t = (kRadius - d) / std::sqrt(2.0L);
            const WorldPoint endCentre{kSide + 1 - t, kSide - (t - 1)};
            const WorldPoint centre{endCentre.X - e, endCentre.Y};
            for (DrawingContext* ctx : {&reference, &fast}) {
                NewDrawingBitmap(ctx->DrawingBitmap, kSide, kSide);
                DrawObroundHit(*ctx, centre, kYellow, length, 2 * kRadius, 0);
            }
            ASSERT_EQ(fast.DrawingBitmap.Pixels(), reference.DrawingBitmap.Pixels()) << "depth " << d;
            ASSERT_EQ(fast.DrawingBitmap.PenPosition(), reference.DrawingBitmap.PenPosition());
            whole += QuickAnswer(fast, centre, {length, 2 * kRadius}, 0) == ObroundHitPaint::WholeBitmap;
            uncovered += reference.DrawingBitmap.Pixels().Pixel(kSide - 1, 0) != kYellow;
        }
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(uncovered, 10);  // the sag is real: the corner stays out well past the arc
}

// The first point of the outline, which the quick way moves the pen to, is the outline's own.
TEST(HugeObroundHit, FirstPointIsTheOutlines) {
    for (const long double radians : {0.0L, 0.3L, -2.0L, 1745.3L}) {
        const std::vector<WorldPoint> outline = drawing_detail::ObroundOutline(5e92L, -3e92L, 300, radians);
        const WorldPoint first = drawing_detail::ObroundFirstPoint(5e92L, radians);
        EXPECT_EQ(first.X, outline[0].X);
        EXPECT_EQ(first.Y, outline[0].Y);
    }
}

}  // namespace
}  // namespace tolescope
