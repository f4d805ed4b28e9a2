// The number reader shared by every part of the system, and fixed-point formatting.
//
// ReadReal: leading blanks skipped, optional sign, digits with an optional fraction after ".",
// optional exponent (E or e, optional sign, digits). The whole text must be taken.
// On failure `ok` is false and `value` is what the contract gives: 0 for an empty text, else
// the digits met before the bad character read as one whole number, without sign, point or
// exponent ("1.2.3" gives 12). A value too large for long double gives infinity (ok false);
// one too small gives 0 (ok true). Locale-independent.
// ReadInteger: leading blanks, optional sign, digits; at a bad character the value is that of
// the digits read before it, without sign, as for ReadReal ("6." gives 6, ok false).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolescope {

struct RealReading {
    long double value = 0;
    bool ok = false;
};

struct IntegerReading {
    std::int32_t value = 0;  // saturates at the 32-bit range
    bool ok = false;
};

IntegerReading ReadInteger(std::string_view text);

namespace number_reader_detail {

// ReadReal without its quick path below.
RealReading ReadRealInFull(std::string_view text);

inline constexpr std::size_t kQuickDigits = 16;
inline constexpr long double kQuickPowersOfTen[kQuickDigits + 1] = {
    1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L};

// A sign and at most sixteen digits with at most one point: the whole text, read where it is
// asked for, since the interpreter reads its blocks' fields on every run of a block. The digits
// without the point make an exact whole number m and 10^f is exact, so m / 10^f is the text's
// correctly rounded value, the same as the full reading gives. False for anything else.
inline bool ReadQuickDecimal(std::string_view text, RealReading& reading) {
    if (text.empty() || text.size() > kQuickDigits) return false;
    const bool negative = text[0] == '-';
    std::size_t i = negative || text[0] == '+' ? 1 : 0;
    std::int64_t whole = 0;
    std::size_t digits = 0;
    std::size_t point = text.size();  // none met yet
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit < 10) {
            whole = whole * 10 + digit;
            ++digits;
        } else if (text[i] == '.' && point == text.size()) {
            point = i;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    const std::size_t fractionDigits = point == text.size() ? 0 : text.size() - point - 1;
    const long double magnitude = static_cast<long double>(whole) / kQuickPowersOfTen[fractionDigits];
    reading.value = negative ? -magnitude : magnitude;
    reading.ok = true;
    return true;
}

}  // namespace number_reader_detail

// The reading described at the top.
inline RealReading ReadReal(std::string_view text) {
    RealReading reading;
    if (number_reader_detail::ReadQuickDecimal(text, reading)) return reading;
    return number_reader_detail::ReadRealInFull(text);
}

// Fixed point with `decimals` decimals (halves to even), "." as the point, right-aligned by
// spaces to at least `width` characters, never cut.
std::string FormatFixed(long double value, int decimals, int width);

}  // namespace tolescope
