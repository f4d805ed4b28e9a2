// Short decimals (every block field) are read by a quicker path than long or exponent texts;
// both must give the very value the standard conversion gives, to the last bit.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "files/number_reader.h"

namespace tolescope {
namespace {

long double StandardValue(const std::string& text) {
    long double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(ReadReal, ShortDecimalsGiveTheStandardConversionsValue) {
    std::mt19937_64 random(3);
    for (int k = 0; k < 200000; ++k) {
        // Up to 20 digits (past the quick path's 19), a point anywhere or none.
        const int digits = 1 + static_cast<int>(random() % 20);
        std::string text;
        for (int i = 0; i < digits; ++i) text.push_back(static_cast<char>('0' + random() % 10));
        const std::size_t point = random() % (text.size() + 2);
        if (point <= text.size()) text.insert(point, ".");
        const RealReading reading = ReadReal(text);
        ASSERT_TRUE(reading.ok) << text;
        ASSERT_TRUE(SameBits(reading.value, StandardValue(text))) << text;
        const RealReading negative = ReadReal("-" + text);
        ASSERT_TRUE(SameBits(negative.value, -StandardValue(text))) << "-" << text;
    }
}

TEST(ReadReal, ShortDecimalsOfTheMachinesFieldsAreExact) {
    EXPECT_EQ(ReadReal("100.").value, 100.0L);
    EXPECT_EQ(ReadReal("0.1").value, 0.1L);
    EXPECT_EQ(ReadReal("1234.56").value, 1234.56L);
    EXPECT_EQ(ReadReal("-12.5").value, -12.5L);
    EXPECT_EQ(ReadReal(".5").value, 0.5L);
    EXPECT_TRUE(std::signbit(ReadReal("-0").value));
    EXPECT_FALSE(ReadReal(".").ok);
}

}  // namespace
}  // namespace tolescope
