/*
 * Checks the conversions between text and numbers: ReadReal and ReadInteger turn text into a value
 * with an ok flag, and FormatFixed turns a value into padded text. Tables of cases fix the
 * results, including the value handed back when reading fails, which callers can see and which is
 * therefore part of the contract. Very long numbers and whole-number formatting are compared with
 * the standard library's own conversions instead, using fixed random seeds so that each run tests
 * the same inputs.
 */
#include "files/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>
#include <string>
#include <random>
#include <charconv>
#include <limits>

namespace tolescope {
namespace {

// The value is checked even where ok is false, since a failed reading still returns a defined
// number.
struct RealCase {
    const char* text;
    long double value;
    bool ok;
};

// On failure the digits read so far are joined into one whole number, without sign, point or
// exponent mark: "-1.5x" gives 15 and "1e5.3" gives 15 as well. Blanks and tabs are skipped in
// front only, so "5 " fails with 5.
TEST(ReadReal, ReadsValidNumbersAndGivesTheContractsValueOnFailure) {
    const RealCase cases[] = {
        // valid
        {"100.", 100.0L, true},
        {"100.5", 100.5L, true},
        {".5", 0.5L, true},
        {"-12.25", -12.25L, true},
        {"+3", 3.0L, true},
        {"   7.5", 7.5L, true},
        {"1.5E2", 150.0L, true},
        {"25e-1", 2.5L, true},
        {"-2.5e+1", -25.0L, true},
        {"0", 0.0L, true},
        {"+.5", 0.5L, true},
        {"-5.", -5.0L, true},
        {"\t-2.5", -2.5L, true},
        // failures: the digits met before the bad character, as one whole number
        {"", 0.0L, false},
        {"   ", 0.0L, false},
        {"1.2.3", 12.0L, false},
        {"-1.5x", 15.0L, false},
        {"12,5", 12.0L, false},
        {"5 ", 5.0L, false},
        {"1e5.3", 15.0L, false},
        {"1.5e", 15.0L, false},
        {"3e+", 3.0L, false},
        {"-", 0.0L, false},
        {"+", 0.0L, false},
        {"+-5", 0.0L, false},
        {"--5", 0.0L, false},
        {"5-", 5.0L, false},
        {"1.5.", 15.0L, false},
        {"-1.5 ", 15.0L, false},
        {".", 0.0L, false},
        {"5.N3", 5.0L, false},
        {"abc", 0.0L, false},
        {"X12", 0.0L, false},
    };
    for (const RealCase& c : cases) {
        const RealReading r = ReadReal(c.text);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    }
}

TEST(ReadReal, ReadsToTheNearestLongDoubleWhateverTheLocale) {
    // 0.1 has no exact binary form. Reading it through a narrower type such as double would lose
    // bits and miss the long double literal.
    EXPECT_EQ(ReadReal("0.1").value, 0.1L);
    EXPECT_EQ(ReadReal("1234.56").value, 1234.56L);
    EXPECT_EQ(ReadReal("-0.3").value, -0.3L);
}

// The two ends differ on purpose: overflow gives infinity with ok false, while a number too small
// to hold becomes zero and still counts as read.
TEST(ReadReal, OutOfRangeNumbersSaturateOrVanish) {
    const RealReading huge = ReadReal("1e99999");
    EXPECT_TRUE(std::isinf(huge.value));
    EXPECT_FALSE(huge.ok);
    const RealReading tiny = ReadReal("1e-99999");
    EXPECT_EQ(tiny.value, 0.0L);
    EXPECT_TRUE(tiny.ok);
}

// Numbers of more digits than any long double needs are read to the same value as the
// library's reading of the whole text: halfway points decided by a digit far behind them,
// leading and trailing zeros, exponents, and the limits of the range.
TEST(ReadReal, ReadsNumbersOfAnyLengthToTheirNearestLongDouble) {
    // The reference reading. It also checks that the library consumed the whole text, since a
    // partial reading would make the comparison worthless. EXPECT is used because ASSERT returns
    // without a value and can't stand in a lambda that returns one.
    const auto whole = [](const std::string& text) {
        long double value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        EXPECT_TRUE(result.ec == std::errc() && result.ptr == text.data() + text.size());
        return value;
    };
    const std::string zeros(30'000, '0');
    // 1 + 2^-64, halfway between 1 and the next long double: even, unless any digit after it is not zero.
    const std::string halfway = "1.0000000000000000000542101086242752217003726400434970855712890625";
    EXPECT_EQ(ReadReal(halfway + zeros).value, 1.0L);
    // The deciding 1 stands behind 30,000 zeros. A reader that keeps only the leading digits must
    // still remember that a nonzero digit was dropped, or this rounds down to 1.
    EXPECT_EQ(ReadReal(halfway + zeros + "1").value, std::nextafter(1.0L, 2.0L));
    EXPECT_EQ(ReadReal("-" + halfway + zeros + "1e0").value, -std::nextafter(1.0L, 2.0L));

    std::mt19937 random(2612);
    std::string digits;
    for (int k = 0; k < 40'000; ++k) digits += static_cast<char>('0' + random() % 10);
    // Digit count and exponent have to be combined before scaling. "1" with 30,000 zeros and
    // e-30000 is simply 1, although the digits alone are far beyond the largest long double.
    const std::vector<std::string> texts = {
        zeros + "1.5",
        "1" + zeros + "e-30000",
        digits.substr(0, 4'000) + "." + digits.substr(4'000),
        digits + "e-39990",
        "0." + std::string(4'900, '0') + digits,  // near the smallest normal ones
        "." + digits + "E+12",
        digits.substr(0, 100) + zeros + "e-30050",
    };
    for (const std::string& text : texts) {
        const RealReading r = ReadReal(text);
        EXPECT_TRUE(r.ok) << text.substr(0, 40);
        EXPECT_EQ(r.value, whole(text)) << text.substr(0, 40);
    }

    // Out of the range: as the short numbers, infinity refused and zero taken.
    const RealReading huge = ReadReal("1" + zeros);
    EXPECT_TRUE(std::isinf(huge.value));
    EXPECT_FALSE(huge.ok);
    const RealReading tiny = ReadReal("0." + zeros + "5");
    EXPECT_EQ(tiny.value, 0.0L);
    EXPECT_TRUE(tiny.ok);
    // The exponent itself is too large for a signed 64-bit integer, so it must be limited while it
    // is read, not wrapped round to a small or negative one.
    EXPECT_TRUE(std::isinf(ReadReal(digits + "e99999999999999999999").value));
    // No digit here is significant, yet the text is a valid zero, unlike an empty one.
    EXPECT_EQ(ReadReal(zeros).value, 0.0L);
    EXPECT_TRUE(ReadReal(zeros).ok);
}

struct IntegerCase {
    const char* text;
    std::int32_t value;
    bool ok;
};

// Unlike ReadReal, a failed reading keeps its sign: "-6." gives -6. Numbers outside the 32-bit
// range give the nearest limit with ok false, while the two limits themselves are read as valid.
TEST(ReadInteger, ReadsWholeNumbersAndKeepsTheDigitsBeforeABadCharacter) {
    const IntegerCase cases[] = {
        {"60000", 60000, true},
        {"  -45", -45, true},
        {"+12", 12, true},
        {"2147483647", 2147483647, true},
        {"-2147483648", std::numeric_limits<std::int32_t>::min(), true},
        {"6.", 6, false},
        {"-6.", 6, false},
        {"12a3", 12, false},
        {"", 0, false},
        {"-", 0, false},
        {"1.5", 1, false},
        {"99999999999", 2147483647, false},
        {"-99999999999", std::numeric_limits<std::int32_t>::min(), false},
    };
    for (const IntegerCase& c : cases) {
        const IntegerReading r = ReadInteger(c.text);
        EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    }
}

// The width is a minimum: shorter texts are padded on the left and longer ones stay whole.
struct FixedCase {
    long double value;
    int decimals;
    int width;
    const char* text;
};

// The halves used here are exact in binary, so they are true ties: 0.125 goes to 0.12 and 0.375 to
// 0.38. A result that rounds to zero loses its minus sign, so -0.001 with two decimals in width 5
// is " 0.00".
TEST(FormatFixed, RoundsHalvesToEvenPadsAndNeverCuts) {
    const FixedCase cases[] = {
        {2.5L, 0, 0, "2"},
        {3.5L, 0, 0, "4"},
        {0.125L, 2, 0, "0.12"},
        {0.375L, 2, 0, "0.38"},
        {1250.0L, 2, 10, "   1250.00"},
        {-3.25L, 1, 6, "  -3.2"},
        {123456.0L, 0, 3, "123456"},
        {-0.001L, 2, 5, " 0.00"},
        {600.0L, 0, 0, "600"},
    };
    for (const FixedCase& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width), c.text) << c.text;
}

// Whole numbers take a quicker way than the general formatting: the same texts, halves,
// negative halves, values rounding to -0 and the ends of its range included.
TEST(FormatFixed, WholeNumbersAsTheGeneralFormatting) {
    const auto general = [](long double value) {
        // Room for the longest case: the largest long double has fewer than 5,000 digits before
        // the point.
        std::string digits(5000, '\0');
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 0).ptr;
        digits.resize(static_cast<std::size_t>(end - digits.data()));
        // The library writes "-0" for values such as -0.4, but FormatFixed gives no signed zero,
        // so the reference drops the sign too.
        if (digits.find_first_not_of("-0") == std::string::npos) digits = "0";
        return digits;
    };
    std::vector<long double> values{0.0L, -0.0L, 0.5L, -0.5L, 1.5L, -1.5L, -0.4L, 2.5000000000000000001L,
                                     60000.0L, 59999.999999999999L, 0x1p62L, -0x1p62L, 0x1p62L - 0.5L,
                                     std::nextafter(0x1p62L, 0.0L), 1e30L, -1e30L};
    std::mt19937_64 random(92);
    for (int k = 0; k < 2000; ++k) {
        // A fraction of at most 1 scaled by up to 2^69 gives sizes from below 1 to well past 2^62,
        // so both ways of formatting are reached.
        const long double magnitude = std::ldexp(static_cast<long double>(random()) / 0x1p64L, static_cast<int>(random() % 70));
        values.push_back((k % 2 ? -1 : 1) * magnitude);
        // Adds a tie beside each random value, since random fractions would hardly ever land on an
        // exact half.
        values.push_back(std::floor(magnitude) + 0.5L);
    }
    for (const long double v : values) {
        EXPECT_EQ(FormatFixed(v, 0, 0), general(v)) << static_cast<double>(v);
        EXPECT_EQ(FormatFixed(v, 0, 8), std::string(general(v).size() < 8 ? 8 - general(v).size() : 0, ' ') + general(v));
    }
}

}  // namespace
}  // namespace tolescope
