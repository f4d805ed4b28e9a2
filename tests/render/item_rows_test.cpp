// The rows a hit may paint, for the bands: every row the hit paints lies in them, in both
// drawing modes, for hits of every shape, size and angle anywhere about the picture at zooms
// 1 to 200; and they are tight (a band meets few hits that paint nothing on it).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "drawing_modes.h"
#include "render/item_rows.h"

namespace tolescope {
namespace {

using test::InEachDrawingMode;

constexpr Colour kUntouched = 0x123456;  // no drawing paints it

class ItemRowsTest : public InEachDrawingMode {};

TEST_P(ItemRowsTest, HoldEveryRowAHitPaintsAndLittleMore) {
    std::mt19937 random(11);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    DrawingContext ctx = NewContext();
    for (int k = 0; k < 6000; ++k) {
        ctx.View.ViewScale = (k % 5 == 0 ? 20 : uniform(0.1, 20)) + 0.0L;
        ctx.View.ViewOriginX = k % 3 == 0 ? 0 : uniform(-100, 600);
        ctx.View.ViewOriginY = k % 3 == 0 ? 0 : uniform(-100, 600);
        const long double scale = ctx.View.ViewScale;
        // Centres over the picture and a little past each edge, sizes up to a few times it.
        const WorldPoint centre{ctx.View.ViewOriginX + uniform(-0.2, 1.2) * 610 / static_cast<double>(scale),
                                ctx.View.ViewOriginY + uniform(-0.2, 1.2) * 610 / static_cast<double>(scale)};
        const double size = k % 7 == 0 ? uniform(0, 2000 / static_cast<double>(scale)) : uniform(0, 60);
        const double width = uniform(0, size);
        // Angles of a few turns, and huge ones, whose sine in doubles is another number.
        const long double angle = k % 4 == 0    ? 90.0L * (k / 4 % 5)
                                  : k % 13 == 1 ? uniform(-1, 1) * 1e25L
                                                : uniform(-720, 720);
        ctx.List.Clear();
        NewDrawingBitmap(ctx.DrawingBitmap);
        Bitmap& pixels = ctx.DrawingBitmap.Pixels();
        std::fill(pixels.Data(), pixels.Data() + 610 * 610, kUntouched);
        switch (k % 3) {
            case 0: DrawRoundHit(ctx, centre, kYellow, size); break;
            case 1: DrawRectHit(ctx, centre, kWhite, size, width, angle); break;
            default: DrawObroundHit(ctx, centre, kWhite, size, width, angle); break;
        }
        ViewTransform transform = ctx.View;
        transform.Height = 610;
        const ViewMapping view(transform);
        const RowRange rows = ItemRows(ctx.List, view, 610).Of(ctx.List.Items.back());
        std::int32_t first = 610, last = -1;
        bool onEdge = false;  // clipped: fewer rows painted than the hit covers
        for (std::int32_t y = 0; y < 610; ++y) {
            const Colour* row = pixels.Row(y);
            if (std::any_of(row, row + 610, [](Colour c) { return c != kUntouched; })) {
                first = std::min(first, y);
                last = y;
                onEdge = onEdge || row[0] != kUntouched || row[609] != kUntouched;
            }
        }
        if (last < 0) continue;  // nothing painted
        ASSERT_LE(rows.Begin, first) << "hit " << k;
        ASSERT_GT(rows.End, last) << "hit " << k;
        // Two rows of slack each side, and one for the round hit's centre.
        if (!onEdge && first > 0 && last < 609) EXPECT_LE(rows.End - rows.Begin, last - first + 1 + 6) << "hit " << k;
    }
}

TOLESCOPE_IN_EACH_DRAWING_MODE(ItemRowsTest);

}  // namespace
}  // namespace tolescope
