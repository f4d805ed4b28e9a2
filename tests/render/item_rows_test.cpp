// The rows a hit may paint, for the bands: every row the hit paints lies in them, in both
// drawing modes, for hits of every shape, size and angle anywhere about the picture at zooms
// 1 to 200; and they are tight (a band meets few hits that paint nothing on it).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "drawing_modes.h"
#include "lone_hits.h"
#include "render/item_rows.h"

namespace tolescope {
namespace {

using test::InEachDrawingMode;

using test::kUntouched;

class ItemRowsTest : public InEachDrawingMode {};

TEST_P(ItemRowsTest, HoldEveryRowAHitPaintsAndLittleMore) {
    std::mt19937 random(11);
    DrawingContext ctx = NewContext();
    const Bitmap& pixels = ctx.DrawingBitmap.Pixels();
    for (int k = 0; k < 6000; ++k) {
        test::DrawLoneHit(ctx, random, k);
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
