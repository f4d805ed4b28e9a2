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

// Digits with at most one point and no sign, making a whole number m below 10^19 with f <= 19
// digits after the point: m and 10^f are then exact extended reals, so m / 10^f is the text's
// correctly rounded value, the very value from_chars gives, at a fraction of its cost. False
// for anything else (a sign, an exponent, more digits), which the general path reads.
// whole / 10^fractionDigits, for fractionDigits <= 19: the one division every plain decimal is
// read with, here and where readings are kept packed (field_number.h).
inline long double DecimalValue(std::uint64_t whole, std::size_t fractionDigits) {
    static constexpr long double kPowersOfTen[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                                   1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                                   1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
    return static_cast<long double>(whole) / kPowersOfTen[fractionDigits];
}

// The digits of a plain decimal: digits with at most one point.
struct DecimalDigits {
    std::uint64_t Whole = 0;  // may have wrapped past the 19th digit
    std::size_t Digits = 0;
    bool HasPoint = false;
    std::size_t FractionDigits = 0;
};

// False at any byte other than a digit or a first point.
inline bool ScanDecimalDigits(std::string_view text, DecimalDigits& scanned) {
    std::size_t point = text.size();  // none met yet
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit < 10) {
            scanned.Whole = scanned.Whole * 10 + digit;
            ++scanned.Digits;
        } else if (text[i] == '.' && point == text.size()) {
            point = i;
        } else {
            return false;
        }
    }
    scanned.HasPoint = point != text.size();
    scanned.FractionDigits = scanned.HasPoint ? text.size() - point - 1 : 0;
    return true;
}

inline bool ReadUnsignedDecimal(std::string_view text, long double& value) {
    // Digits past the 19th may wrap the whole part: the text is then refused, whatever it holds,
    // and a text longer than 19 digits and a point holds more.
    if (text.size() > 20) return false;
    DecimalDigits scanned;
    if (!ScanDecimalDigits(text, scanned) || scanned.Digits == 0 || scanned.Digits > 19) return false;
    value = DecimalValue(scanned.Whole, scanned.FractionDigits);
    return true;
}

inline constexpr std::size_t kQuickDigits = 16;

// A sign and at most sixteen characters in all, read inline: nearly every text read (block fields
// at decoding, header and tool lines) is such a decimal. False for anything else.
inline bool ReadQuickDecimal(std::string_view text, RealReading& reading) {
    if (text.empty() || text.size() > kQuickDigits) return false;
    const bool negative = text[0] == '-';
    const std::size_t from = negative || text[0] == '+' ? 1 : 0;
    long double magnitude = 0;
    if (!ReadUnsignedDecimal(text.substr(from), magnitude)) return false;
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
