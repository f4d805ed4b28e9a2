// The conversions to pixel integers: the same results as trunc and nearbyint, never overflow.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>

#include "render/pixel_math.h"

namespace tolescope {
namespace {

// Turns an already whole value into the expected pixel. NaN goes first because it fails both
// comparisons and would reach the cast, whose result is undefined for values outside the 32-bit
// range.
std::int32_t ReferenceSaturate(long double whole) {
    if (std::isnan(whole)) return kInvalidPixel;
    if (whole <= kMinPixel) return kMinPixel;
    if (whole >= kMaxPixel) return kMaxPixel;
    return static_cast<std::int32_t>(whole);
}

TEST(PixelMath, TruncAndRoundAgreeWithTheLibraryOnTrickyValues) {
    const long double justBelowOne = std::nextafter(1.0L, 0.0L);
    // Exact halves show that ties go to the even neighbour: 0.5 rounds to 0, but 1.5 and 2.5 both
    // round to 2. justBelowOne truncates to 0 yet rounds to 1.
    const long double values[] = {
        0, -0.0L, 0.5L, 1.5L, 2.5L, -0.5L, -1.5L, -2.5L, 0.49999999999999999999L, justBelowOne, -justBelowOne,
        609.5L, 609.99999999999999L, -1e-30L, 1e-30L, 2147483646.5L, 2147483647.5L, -2147483646.5L,
        -2147483647.5L, 2147483648.0L, -2147483648.0L, 1e300L, -1e300L, std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(), 4611686018427387904.5L};
    for (const long double v : values) {
        EXPECT_EQ(TruncToPixel(v), ReferenceSaturate(std::trunc(v))) << static_cast<double>(v);
        EXPECT_EQ(RoundToPixel(v), ReferenceSaturate(std::nearbyint(v))) << static_cast<double>(v);
    }
    EXPECT_EQ(TruncToPixel(std::numeric_limits<long double>::quiet_NaN()), kInvalidPixel);
    EXPECT_EQ(RoundToPixel(std::numeric_limits<long double>::quiet_NaN()), kInvalidPixel);
}

TEST(PixelMath, TruncAndRoundAgreeWithTheLibraryOnRandomValues) {
    // nearbyint follows the current rounding mode, so the reference means ties-to-even only in
    // this mode.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> small(-1000, 1000);
    // Halved below, these reach 2.5e9 either way, past the 32-bit range, so some draws also
    // exercise saturation.
    std::uniform_int_distribution<std::int64_t> halves(-5000000000, 5000000000);
    for (int i = 0; i < 100000; ++i) {
        // The long double factor gives the product bits that a double cannot hold, where long
        // double is wider.
        const long double a = small(random) * 1.0000000001L;
        const long double b = static_cast<long double>(halves(random)) / 2;  // many exact halves
        for (const long double v : {a, b}) {
            ASSERT_EQ(TruncToPixel(v), ReferenceSaturate(std::trunc(v))) << static_cast<double>(v);
            ASSERT_EQ(RoundToPixel(v), ReferenceSaturate(std::nearbyint(v))) << static_cast<double>(v);
        }
    }
}

TEST(PixelMath, ToDoubleSaturatesToInfinity) {
    // 1e4000 is finite in an extended long double but far above the largest double, about 1.8e308.
    EXPECT_EQ(ToDouble(1e4000L), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ToDouble(-1e4000L), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ToDouble(0.1L), 0.1);
    EXPECT_TRUE(std::isnan(ToDouble(std::numeric_limits<long double>::quiet_NaN())));
}

}  // namespace
}  // namespace tolescope
