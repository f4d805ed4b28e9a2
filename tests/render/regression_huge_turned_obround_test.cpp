// Found by fuzzing: a tool table whose obround has a width of 10^93 (a line of digits with
// junk in it, read as its digits), hit by a 9999-hit bolt circle, each hit turned its own way.
//
// Each hit's outline has 65,536 vertices an end. The shape cache kept every turned shape, up
// to 4096 of them, with no bound on their size: rendering the program took 24 GB before it
// was killed, and its outline, worked out again at every hit with a cosine and a sine for
// each vertex, 45 ms a hit. The cache now keeps shapes by their own entry only up to a budget
// of vertices, and an obround end's angles are worked out once for its vertex count.
#include <gtest/gtest.h>

#include "render/bitmap.h"
#include "render/drawing.h"
#include "render/hit_outlines.h"
#include "render/hit_shape_cache.h"
#include "render/quick_outlines.h"

namespace tolescope {
namespace {

// Tools of a huge size, each turned its own way: the cache keeps them by shape only up to its
// vertex budget, and the hits are still those drawn afresh.
TEST(RegressionHugeTurnedObround, TheShapeCacheKeepsNoMoreVerticesThanItsBudget) {
    constexpr int kShapes = 10;  // at 65,536 vertices an end, past the budget
    DrawingContext cached;
    DrawingContext fresh;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < kShapes; ++i) {
            fresh.ShapeCache = HitShapeCache{};
            for (DrawingContext* ctx : {&cached, &fresh}) {
                DrawObroundHit(*ctx, WorldPoint{300, 300}, i % 2 ? kWhite : kYellow, 30, 1e12L, 10.0L * i + 1);
                DrawRoundHit(*ctx, WorldPoint{100, 100}, kYellow, 1e12 + i);
            }
        }
    EXPECT_EQ(cached.DrawingBitmap.Pixels(), fresh.DrawingBitmap.Pixels());
    const HitShapeCache& cache = cached.ShapeCache;
    EXPECT_LE(cache.KeptVertices, HitShapeCache::kMostKeptVertices);
    std::size_t held = 0;
    for (const TurnedOutline& e : cache.Turned) held += e.Quick.X.size() + e.Points.size();
    for (const RoundOutline& e : cache.Round) held += e.Dx.size();
    EXPECT_LE(held, 4 * (HitShapeCache::kMostKeptVertices + kShapes));  // each end twice, quick and exact
    EXPECT_GT(held, 0u);
}

// The outline from the angles worked out once is the outline worked out at each hit, point for
// point, whatever vertex count the cached angles were made for before; and so is each point
// made alone (the few exact points a huge obround's placement needs).
TEST(RegressionHugeTurnedObround, AnglesWorkedOutOnceGiveTheSameOutline) {
    using namespace drawing_detail;
    ArcAngles arc;
    for (const std::size_t n : {24, 25, 1000, 65536, 24}) {
        for (const long double radians : {0.0L, 0.3L, -2.0L, 1e5L}) {
            const std::vector<WorldPoint> plain = ObroundOutline(5e92L, -3e92L, n, radians);
            const std::vector<WorldPoint> cached = ObroundOutline(5e92L, -3e92L, n, radians, ObroundArcAngles(arc, n));
            const Rotation turn = RotationBy(radians);
            ASSERT_EQ(plain.size(), cached.size());
            for (std::size_t k = 0; k < plain.size(); ++k) {
                ASSERT_EQ(plain[k].X, cached[k].X) << n << " " << k;
                ASSERT_EQ(plain[k].Y, cached[k].Y) << n << " " << k;
                const WorldPoint alone = ObroundPoint(5e92L, -3e92L, n, radians != 0 ? &turn : nullptr, arc, k);
                ASSERT_EQ(plain[k].X, alone.X) << n << " " << k;
                ASSERT_EQ(plain[k].Y, alone.Y) << n << " " << k;
            }
        }
    }
}

}  // namespace
}  // namespace tolescope
