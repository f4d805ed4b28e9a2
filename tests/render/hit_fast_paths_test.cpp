// The quick ways of painting a hit give the pixels of the general ones: the few-row polygon
// fill against the general scanline fill, and round hits painted from stamps against their
// reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "render/bitmap.h"
#include "render/drawing.h"
#include "render/hit_shape_cache.h"
#include "render/pixel_math.h"
#include "render/polygon_fill.h"

namespace tolescope {
namespace {

// Fills `points` moved by (dx, dy) on a bitmap too wide for the few-row fill, and returns the
// window of it at (dx, dy) of the size of `like`.
Bitmap FilledByGeneralPath(const std::vector<PixelPoint>& points, const Bitmap& like) {
    constexpr std::int32_t kShift = 100;
    Bitmap wide(5000, like.Height() + 2 * kShift, kWhite);
    std::vector<PixelPoint> moved;
    for (const PixelPoint& p : points) moved.push_back({p.x + kShift, p.y + kShift});
    PolygonScratch scratch;
    FillPolygonEvenOdd(wide, {0, wide.Height()}, kRed, moved, scratch);
    Bitmap window(like.Width(), like.Height(), kWhite);
    for (std::int32_t y = 0; y < like.Height(); ++y) {
        for (std::int32_t x = 0; x < like.Width(); ++x) window.SetPixel(x, y, wide.Pixel(x + kShift, y + kShift));
    }
    return window;
}

TEST(FewRowFill, EqualsTheGeneralFill) {
    std::mt19937 random(5);
    for (int k = 0; k < 3000; ++k) {
        const int size = 1 + static_cast<int>(random() % 120);
        const int n = 3 + static_cast<int>(random() % 40);
        std::vector<PixelPoint> points;
        if (k % 3 == 0) {  // upright rectangles, the most common hit
            const int x = static_cast<int>(random() % 60), y = static_cast<int>(random() % 60);
            points = {{x + size, y}, {x + size, y + size / 2}, {x, y + size / 2}, {x, y}};
        } else {
            for (int i = 0; i < n; ++i) {
                points.push_back({static_cast<int>(random() % (size + 1)), static_cast<int>(random() % (size + 1))});
            }
        }
        Bitmap small(200, 200, kWhite);
        PolygonScratch scratch;
        FillPolygonEvenOdd(small, {0, small.Height()}, kRed, points, scratch);
        ASSERT_EQ(small, FilledByGeneralPath(points, small)) << "polygon " << k;
    }
}

// Odd radii have offsets a hair from a half, whose rounding follows the centre's column;
// centres of every parity, near and across the edges, at several zooms, each size many times.
TEST(RoundStamps, HitsEqualTheirPolygon) {
    std::mt19937 random(11);
    for (const long double scale : {1.0L, 0.7L, 2.0L, 3.3L, 20.0L}) {
        for (const double diameter : {0.0, 1.0, 3.0, 5.0, 7.0, 10.0, 11.0, 15.0, 20.0, 33.0, 50.0}) {
            DrawingContext stamped;
            DrawingContext reference;
            reference.Fast = FastPaths::None();
            stamped.View.ViewScale = reference.View.ViewScale = scale;
            for (int k = 0; k < 60; ++k) {
                const WorldPoint centre{(static_cast<int>(random() % 70000) - 5000) / 100.0L,
                                        (static_cast<int>(random() % 70000) - 5000) / 100.0L};
                DrawRoundHit(stamped, centre, kYellow, diameter);
                DrawRoundHit(reference, centre, kYellow, diameter);
            }
            EXPECT_EQ(stamped.DrawingBitmap.Pixels(), reference.DrawingBitmap.Pixels())
                << "diameter " << diameter << " at scale " << static_cast<double>(scale);
        }
    }
}

// Shapes used in turn, each kept by its id, and more of them than the cache keeps by id (those
// share one entry, made again as the shape changes): every hit equals the hit drawn with an
// empty cache.
TEST(ShapeCache, KeptAndSharedEntriesGiveTheHitsDrawnAfresh) {
    constexpr std::size_t kShapes = HitShapeCache::kKeptShapes / 3 + 40;
    DrawingContext cached;
    DrawingContext fresh;
    for (std::size_t i = 0; i < 2 * kShapes; ++i) {
        const long double size = 3 + static_cast<long double>(i % kShapes) / 64;
        const long double angle = static_cast<long double>(i % kShapes) * 7.5L;
        const WorldPoint centre{20 + 13.7L * static_cast<long double>(i % 40), 30 + 11.3L * static_cast<long double>(i % 37)};
        fresh.ShapeCache = HitShapeCache{};
        for (DrawingContext* ctx : {&cached, &fresh}) {
            DrawRoundHit(*ctx, centre, kWhite, static_cast<double>(size));
            DrawRectHit(*ctx, WorldPoint{centre.X, centre.Y + 100}, kYellow, size * 3, size, angle);
            DrawObroundHit(*ctx, WorldPoint{centre.X, centre.Y + 200}, kWhite, size * 4, size, angle);
        }
    }
    EXPECT_EQ(cached.DrawingBitmap.Pixels(), fresh.DrawingBitmap.Pixels());
}

// Stamps hold their rows as offsets for one bitmap width: a context that goes on drawing on a
// bitmap of another width paints what a fresh context paints there.
TEST(RoundStamps, ABitmapOfAnotherWidthGetsItsOwnStamps) {
    DrawingContext reused;
    DrawingContext fresh;
    fresh.DrawingBitmap = Canvas(401, 300);
    const auto hits = [](DrawingContext& ctx) {
        for (int k = 0; k < 30; ++k) {
            const WorldPoint centre{40 + 9.3L * k, 30 + 7.1L * k};
            DrawRoundHit(ctx, centre, kYellow, 10);
            DrawRectHit(ctx, WorldPoint{centre.X, centre.Y + 60}, kWhite, 30, 10, 30);
        }
    };
    hits(reused);
    reused.DrawingBitmap = Canvas(401, 300);
    hits(reused);
    hits(fresh);
    EXPECT_EQ(reused.DrawingBitmap.Pixels(), fresh.DrawingBitmap.Pixels());
}

}  // namespace
}  // namespace tolescope
