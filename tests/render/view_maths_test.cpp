// The world-to-pixel transform and the geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/maths.h"
#include "render/view.h"

namespace tolescope {
namespace {

// Sets the scale and pan and leaves every other field of the transform at its default.
ViewTransform View(long double scale, std::int32_t originX, std::int32_t originY) {
    ViewTransform v;
    v.ViewScale = scale;
    v.ViewOriginX = originX;
    v.ViewOriginY = originY;
    return v;
}

// One row of the table: a view, a world point and the pixel it must land on. The name becomes the
// suffix of the test's name, so it must be unique and hold only letters and digits.
struct PixelCase {
    const char* name;
    long double scale;
    std::int32_t originX, originY;
    double x, y;
    std::int32_t column, row;
};

class ViewTransformCases : public testing::TestWithParam<PixelCase> {};

// Columns grow with x from the pan, while rows count down from 610 as y grows. PannedPointAtScale2
// gives column (150 - 100) x 2 = 100 and row (610 / 2 - 100 + 50) x 2 = 510.
TEST_P(ViewTransformCases, MapsWorldToPixel) {
    const PixelCase& c = GetParam();
    const ViewTransform v = View(c.scale, c.originX, c.originY);
    EXPECT_EQ(ToPixelX(v, c.x), c.column);
    EXPECT_EQ(ToPixelY(v, c.y), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ViewTransformCases,
    testing::Values(PixelCase{"OriginAtScale1", 1, 0, 0, 0, 0, 0, 610},
                    PixelCase{"LastPixelAtScale1", 1, 0, 0, 609.5, 0.5, 609, 609},
                    PixelCase{"PanOriginAtScale2", 2, 100, 50, 100, 50, 0, 610},
                    PixelCase{"PannedPointAtScale2", 2, 100, 50, 150, 100, 100, 510},
                    // Truncation goes toward zero: up to a pixel left of the pan still column 0.
                    PixelCase{"JustLeftOfPan", 2, 100, 50, 99.6, 50, 0, 610},
                    PixelCase{"OnePixelLeftOfPan", 2, 100, 50, 99.4, 50, -1, 610},
                    PixelCase{"AboveTheTopEdge", 1, 0, 0, -0.5, 610.5, 0, 0},
                    PixelCase{"FarAboveTheTopEdge", 1, 0, 0, -1.5, 611.5, -1, -1},
                    // 610 / 0.1 - 0 + 0 = 6100, times 0.1: the lower edge still falls on row 610.
                    PixelCase{"SmallestZoom", 0.1L, 0, 0, 1000, 0, 100, 610},
                    PixelCase{"LargestZoom", 20, 3000, 1500, 3001.25, 1501, 25, 590}),
    [](const auto& row) { return std::string(row.param.name); });

// A product too large for 32 bits stops at a limit instead of wrapping. The low limit is one above
// the smallest integer, and a NaN gives kNoPixel. Since y is flipped, a hugely negative y ends at
// the largest row.
TEST(ViewTransform, SaturatesAndMapsNaNToNoPixel) {
    const ViewTransform v = View(20, 0, 0);
    EXPECT_EQ(ToPixelX(v, 1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ToPixelX(v, -1e300), std::numeric_limits<std::int32_t>::min() + 1);
    EXPECT_EQ(ToPixelY(v, -1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ToPixelX(v, std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ToPixelX(v, std::nan("")), kNoPixel);
    EXPECT_EQ(ToPixelY(v, std::nan("")), kNoPixel);
}

// Pixel 101 at scale 2 is 100 + 101 / 2 = 150.5, so the half must survive: an integer division
// would give 150. Row 509 lies 101 pixels above row 610, hence 50 + 50.5.
TEST(ViewTransform, InverseGivesWorldCoordinatesWithoutRounding) {
    const ViewTransform v = View(2, 100, 50);
    EXPECT_EQ(ToWorldX(v, 0), 100);
    EXPECT_EQ(ToWorldX(v, 101), 150.5L);
    EXPECT_EQ(ToWorldY(v, 610), 50);
    EXPECT_EQ(ToWorldY(v, 509), 100.5L);
}

// The ends of the arc sine's range must be exact, and an argument just past 1 gives NaN rather
// than being clamped to a right angle.
TEST(Maths, AnglesAndArcSin) {
    EXPECT_EQ(DegToRad(180), kPi);
    EXPECT_EQ(RadToDeg(kPi), 180);
    EXPECT_EQ(ArcSin(1), kHalfPi);
    EXPECT_EQ(ArcSin(-1), -kHalfPi);
    EXPECT_NEAR(static_cast<double>(ArcSin(0.5L)), static_cast<double>(kPi / 6), 1e-15);
    EXPECT_TRUE(std::isnan(ArcSin(1.0000001L)));
    EXPECT_EQ(kPi, 3.1415926535897932385L);
}

// The tolerance is needed because kHalfPi is a rounded value, whose cosine is not exactly 0.
TEST(Maths, RotateTurnsCounterClockwise) {
    const WorldPoint q = RotatePoint(WorldPoint{10, 0}, kHalfPi);
    EXPECT_NEAR(static_cast<double>(q.X), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(q.Y), 10, 1e-15);
}

// Outlines and patterns turn all their points by one Rotation: each must come out exactly as
// if it were turned by its angle alone, huge and non-finite angles and coordinates included.
TEST(Maths, OneRotationTurnsEveryPointAsItsAngleWould) {
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double angles[] = {0, -0.0L, kHalfPi, 0.5235987755982988731L, -2.5L, 1e-30L, 1e6L, 1e300L, 1e4000L, inf, nan};
    const WorldPoint points[] = {{15, 5},      {-15, -5},          {0, -4},   {1e-300L, 3},
                                 {1e4000L, -7}, {-1e4000L, 1e4000L}, {inf, 1}, {nan, 0}};
    // Plain equality would fail on two NaNs and would pass 0 against -0, so NaNs are matched apart
    // and signs are compared.
    const auto same = [](long double a, long double b) {
        return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
    };
    for (const long double a : angles) {
        const Rotation rotation = RotationBy(a);
        for (const WorldPoint& p : points) {
            const WorldPoint once = RotatePoint(p, rotation);
            const WorldPoint alone = RotatePoint(p, a);
            EXPECT_TRUE(same(once.X, alone.X) && same(once.Y, alone.Y))
                << "angle " << static_cast<double>(a) << ", point " << static_cast<double>(p.X) << " "
                << static_cast<double>(p.Y);
        }
    }
}

// The four inputs differ so that mixed axes show: 1 + 20 would give 21, not 11.
TEST(Maths, AddAddsEachAxis) {
    WorldPoint r;
    AddPoints(WorldPoint{1, 2}, WorldPoint{10, 20}, r);
    EXPECT_EQ(r.X, 11);
    EXPECT_EQ(r.Y, 22);
}

}  // namespace
}  // namespace tolescope
