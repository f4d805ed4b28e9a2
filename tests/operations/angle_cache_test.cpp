// The angle cache must give, for every angle, the very bits std::cos and std::sin give: a hit
// for the wrong angle (two angles sharing a slot, 0 against -0, values equal but for their
// last bit) would move hits without any test of the drawing noticing at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "operations/angle_cache.h"

namespace tolescope {
namespace {

bool SameBits(long double a, long double b) {
    constexpr std::size_t bytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
    return std::memcmp(&a, &b, bytes) == 0;
}

void ExpectStandardTurn(AngleCache& cache, long double radians) {
    const Rotation turn = cache.Turn(radians);
    EXPECT_TRUE(SameBits(turn.Cos, std::cos(radians))) << static_cast<double>(radians);
    EXPECT_TRUE(SameBits(turn.Sin, std::sin(radians))) << static_cast<double>(radians);
}

TEST(AngleCache, GivesTheStandardValuesForAnglesNewAndMetAgain) {
    std::mt19937_64 random(11);
    std::vector<long double> angles;
    for (int k = 0; k < 500; ++k) angles.push_back(static_cast<long double>(random() % 100000) / 997 - 50);
    AngleCache cache;
    // Far more angles than slots, each met several times in turn: entries are replaced and
    // found again, and two angles sharing a slot must never answer for each other.
    for (int pass = 0; pass < 3; ++pass) {
        for (const long double radians : angles) ExpectStandardTurn(cache, radians);
        for (std::size_t k = 0; k < 40; ++k) ExpectStandardTurn(cache, angles[k % 7]);
    }
}

TEST(AngleCache, TellsApartAnglesThatDifferInTheirLastBitOrSign) {
    AngleCache cache;
    const long double angle = 0.7853981633974483096L;
    const long double next = std::nextafter(angle, 1.0L);
    for (int pass = 0; pass < 2; ++pass) {
        ExpectStandardTurn(cache, angle);
        ExpectStandardTurn(cache, next);
        ExpectStandardTurn(cache, 0.0L);
        ExpectStandardTurn(cache, -0.0L);
        ExpectStandardTurn(cache, -angle);
    }
    EXPECT_TRUE(std::signbit(cache.Turn(-0.0L).Sin));
    EXPECT_FALSE(std::signbit(cache.Turn(0.0L).Sin));
}

TEST(AngleCache, NonFiniteAnglesGiveWhatTheStandardFunctionsGive) {
    AngleCache cache;
    for (const long double radians : {std::numeric_limits<long double>::infinity(),
                                      std::numeric_limits<long double>::quiet_NaN(), 1e4000L}) {
        for (int pass = 0; pass < 2; ++pass) {
            const Rotation turn = cache.Turn(radians);
            EXPECT_EQ(std::isnan(turn.Cos), std::isnan(std::cos(radians)));
            EXPECT_EQ(std::isnan(turn.Sin), std::isnan(std::sin(radians)));
            if (!std::isnan(turn.Cos)) ExpectStandardTurn(cache, radians);
        }
    }
}

void ExpectStandardSeriesTurn(AngleCache& cache, long double radians, std::size_t index) {
    const Rotation turn = cache.SeriesTurn(radians, index);
    EXPECT_TRUE(SameBits(turn.Cos, std::cos(radians))) << static_cast<double>(radians) << " at " << index;
    EXPECT_TRUE(SameBits(turn.Sin, std::sin(radians))) << static_cast<double>(radians) << " at " << index;
}

// Series met again, series that share their indices but not their angles (another first
// angle, a step one bit apart, a sign), and indices past the series' end, which take the sets.
TEST(AngleCache, SeriesGiveTheStandardValuesWhateverWasMetAtTheirIndices) {
    AngleCache cache;
    const long double step = kTwoPi / 9999;
    const long double nextStep = std::nextafter(step, 1.0L);
    struct Series {
        long double First;
        long double Step;
        std::size_t Count;
    };
    const Series series[] = {{0, step, 9999}, {0, step, 9999}, {0, nextStep, 9999}, {-0.0L, -step, 50},
                             {1.25L, step, 300}, {0, step, 20000}, {0, step, 9999}};
    for (const Series& s : series) {
        for (std::size_t i = 0; i < s.Count; ++i) {
            const long double radians = s.First + static_cast<long double>(i) * s.Step;
            ExpectStandardSeriesTurn(cache, radians, i);
            if (i % 1000 == 0) ExpectStandardTurn(cache, radians + 1);  // the sets between
        }
    }
}

}  // namespace
}  // namespace tolescope
