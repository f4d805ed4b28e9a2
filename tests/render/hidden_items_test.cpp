// Leaving out the items that later items paint over: a hit's outer box holds every pixel it
// paints and its inner box only pixels it paints, in both drawing modes, for hits of every
// shape, size and angle about the picture at zooms 1 to 200; the coverage mask answers as a
// plain grid of pixels; and only items wholly under later inner boxes are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "drawing_modes.h"
#include "lone_hits.h"
#include "render/hidden_items.h"

namespace tolescope {
namespace {

using test::InEachDrawingMode;

using test::kUntouched;
constexpr std::int32_t kSide = Canvas::kSize;

ViewMapping MappingOf(const DrawingContext& ctx) {
    ViewTransform transform = ctx.View;
    transform.Height = kSide;
    return ViewMapping(transform);
}

bool Inside(const CoverBox& box, std::int32_t x, std::int32_t y) {
    return x >= box.Left && x < box.Right && y >= box.Top && y < box.Bottom;
}

class HiddenItemsTest : public InEachDrawingMode {};

TEST_P(HiddenItemsTest, OuterBoxHoldsEveryPixelAHitPaintsAndInnerBoxOnlyThose) {
    std::mt19937 random(23);
    DrawingContext ctx = NewContext();
    const Bitmap& pixels = ctx.DrawingBitmap.Pixels();
    int withInner = 0;
    for (int k = 0; k < 6000; ++k) {
        test::DrawLoneHit(ctx, random, k);
        const ViewMapping view = MappingOf(ctx);
        const ItemExtents extents(ctx.List, view, kSide, kSide);
        const CoverBox outer = extents.Outer(ctx.List.Items.back());
        const CoverBox inner = extents.Inner(ctx.List.Items.back());
        if (!inner.Empty()) ++withInner;
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                const bool painted = pixels.Pixel(x, y) != kUntouched;
                if (painted) { ASSERT_TRUE(Inside(outer, x, y)) << "hit " << k << " paints " << x << ", " << y; }
                if (Inside(inner, x, y)) { ASSERT_TRUE(painted) << "hit " << k << " leaves " << x << ", " << y; }
            }
        }
    }
    EXPECT_GT(withInner, 1500);
}

TOLESCOPE_IN_EACH_DRAWING_MODE(HiddenItemsTest);

// Boxes across word edges, clipped by the band and the picture, against a grid of booleans.
TEST(CoverageMask, AnswersAsAGridOfPixels) {
    std::mt19937 random(5);
    const auto below = [&](int n) { return static_cast<std::int32_t>(random() % static_cast<unsigned>(n)); };
    for (const std::int32_t width : {1, 63, 64, 65, 130, 610, 4160}) {  // past 4096: tiles of two words a row
        const RowRange band{below(20), 20 + below(30)};
        CoverageMask mask;
        mask.Reset(width, band);
        std::vector<std::vector<bool>> grid(50, std::vector<bool>(static_cast<std::size_t>(width), false));
        for (int k = 0; k < 400; ++k) {
            const std::int32_t x = below(width + 20) - 10, y = below(60) - 5;
            const CoverBox box{x, y, x + below(width / 2 + 3), y + below(12)};
            bool covered = true;
            for (std::int32_t r = std::max(box.Top, band.Begin); r < std::min(box.Bottom, band.End); ++r) {
                for (std::int32_t c = std::max(box.Left, 0); c < std::min(box.Right, width); ++c) {
                    covered = covered && grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                }
            }
            ASSERT_EQ(mask.Covers(box), covered) << "width " << width << ", box " << k;
            if (k % 3 == 0) continue;
            mask.Add(box);
            for (std::int32_t r = std::max(box.Top, band.Begin); r < std::min(box.Bottom, band.End); ++r) {
                for (std::int32_t c = std::max(box.Left, 0); c < std::min(box.Right, width); ++c) {
                    grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
                }
            }
        }
    }
}

// A small hit under a large square drawn later is left out, in the band it lies in; one that
// peeks out from under it, one drawn after it and the last item are kept.
TEST(HiddenItems, OnlyItemsWhollyUnderLaterOnesAreLeftOut) {
    DrawingContext ctx;
    ctx.Painting = false;
    DrawRoundHit(ctx, {100, 100}, kWhite, 10);   // 0: under the square
    DrawRoundHit(ctx, {100, 130}, kWhite, 10);   // 1: peeks out above it
    DrawRectHit(ctx, {105, 100}, kWhite, 8, 4, 30);  // 2: under the square
    DrawRectHit(ctx, {100, 100}, kWhite, 60, 60, 0);  // 3: the square, 60 x 60 at 1 px/mm
    DrawRoundHit(ctx, {100, 100}, kYellow, 10);  // 4: on top of it
    DrawRoundHit(ctx, {400, 400}, kWhite, 2);    // 5: the last, too small to cover anything
    const ItemExtents extents(ctx.List, MappingOf(ctx), kSide, kSide);
    std::vector<std::uint32_t> items, positions;
    std::vector<PackedBox> outer;
    for (std::uint32_t k = 0; k < ctx.List.Items.size(); ++k) {
        items.push_back(k);
        positions.push_back(k);
        outer.push_back(Packed(extents.Outer(ctx.List.Items[k])));
    }
    CoverageMask mask;
    std::vector<std::uint32_t> kept;
    KeepUnhiddenItems(ctx.List, extents, {0, kSide}, items, positions, outer, mask, kept);
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{1, 3, 4, 5}));
    // In a band of rows through the top of the first hit alone, the square hides it too.
    KeepUnhiddenItems(ctx.List, extents, {505, 510}, items, positions, outer, mask, kept);
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{3, 4, 5}));
    // Some positions only: the items between them are not looked at.
    KeepUnhiddenItems(ctx.List, extents, {0, kSide}, items, std::vector<std::uint32_t>{0, 2, 4}, outer, mask, kept);
    EXPECT_EQ(kept, (std::vector<std::uint32_t>{0, 2, 4}));
}

}  // namespace
}  // namespace tolescope
