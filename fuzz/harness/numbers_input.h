// fuzz_numbers' input: the number reader and FormatFixed against their contracts.
//
// The first byte gives the decimals, the second the width, the rest is the text read by
// ReadReal and ReadInteger, and packed as a decoded block's field (field_number.h). The value
// formatted is the one read, and, when the text holds ten bytes or more, also those bytes
// taken as an 80-bit real (infinities, NaNs, denormals).
//
// The reference for a reading is written here from the contract alone, with the C library's
// correctly rounded strtold for the value of a valid text:
//   ReadReal: blanks, optional sign, digits with an optional fraction after ".", at least one
//   digit in all, optional exponent (E or e, optional sign, digits). Too large is infinity and
//   a failure. Any other text fails with the digits met before the first character that
//   cannot be taken, as one whole number.
//   ReadInteger: blanks, optional sign, digits; the whole text, within the 32-bit range.
//   Failure: the digits before the bad character, without sign, saturated.
//   FormatFixed: the value rounded to `decimals` decimals, halves to even on its exact binary
//   value (what printf's %.*Lf writes), no "-" on a value that rounds to zero, right-aligned
//   by spaces to `width`, never cut; read back, it gives the rounded value.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "files/decoded_block_check.h"
#include "files/field_number.h"
#include "files/number_reader.h"

namespace tolescope::fuzz {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsReaderBlank(char c) { return c == ' ' || c == '\t'; }

struct ReferenceScan {
    std::size_t Stop = 0;  // the first character that cannot be taken
    bool Complete = false;
};

inline ReferenceScan ScanRealText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsReaderBlank(s[i])) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDecimalDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && IsDecimalDigit(s[i]); ++i) ++digits;
    if (digits == 0) return {i, false};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && IsDecimalDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return {i, false};
    }
    return {i, i == s.size()};
}

// The digits of s[0, stop) as one whole number, correctly rounded.
inline long double DigitsBefore(std::string_view s, std::size_t stop) {
    std::string digits;
    for (std::size_t i = 0; i < stop; ++i)
        if (IsDecimalDigit(s[i])) digits.push_back(s[i]);
    if (digits.empty()) return 0;
    return std::strtold(digits.c_str(), nullptr);
}

// Equal, or within a few units in the last place (the failure value adds up many digits).
inline bool NearlyEqual(long double a, long double b) {
    if (a == b) return true;
    if (std::isinf(a) || std::isinf(b)) return std::isinf(a) && std::isinf(b) && (a > 0) == (b > 0);
    return std::fabs(a - b) <= 1e-15L * std::fmax(std::fabs(a), std::fabs(b));
}

inline std::string Shown(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + "\"";
}

inline std::string Number(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg", v);
    return text;
}

inline std::string CheckReadReal(std::string_view text) {
    const RealReading reading = ReadReal(text);
    const ReferenceScan scan = ScanRealText(text);
    if (!scan.Complete) {
        const long double expected = DigitsBefore(text, scan.Stop);
        if (reading.ok) return "ReadReal accepts " + Shown(text);
        if (!NearlyEqual(reading.value, expected))
            return "ReadReal(" + Shown(text) + ") fails with " + Number(reading.value) + ", not " + Number(expected);
        return {};
    }
    const std::string copy(text);
    const long double expected = std::strtold(copy.c_str(), nullptr);
    // Below the smallest normal number the reader may give zero in place of a denormal.
    const bool flushed = reading.value == 0 && std::fabs(expected) < std::numeric_limits<long double>::min();
    if (reading.value != expected && !flushed)
        return "ReadReal(" + Shown(text) + ") gives " + Number(reading.value) + ", not " + Number(expected);
    if (reading.ok == std::isinf(expected))
        return "ReadReal(" + Shown(text) + ") ok is " + (reading.ok ? "true" : "false");
    return {};
}

inline std::string CheckReadInteger(std::string_view text) {
    const IntegerReading reading = ReadInteger(text);
    std::size_t i = 0;
    while (i < text.size() && IsReaderBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t first = i;
    long double magnitude = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i) magnitude = std::fmin(magnitude * 10 + (text[i] - '0'), 1e12L);
    const bool complete = i == text.size() && i > first;
    constexpr long double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr long double kMin = std::numeric_limits<std::int32_t>::min();
    const long double signedValue = negative ? -magnitude : magnitude;
    const bool ok = complete && signedValue >= kMin && signedValue <= kMax;
    const long double expected = complete ? std::fmax(kMin, std::fmin(kMax, signedValue)) : std::fmin(kMax, magnitude);
    if (reading.ok != ok) return "ReadInteger(" + Shown(text) + ") ok is " + (reading.ok ? "true" : "false");
    if (reading.value != expected)
        return "ReadInteger(" + Shown(text) + ") gives " + std::to_string(reading.value) + ", not " + Number(expected);
    return {};
}

// The digits printf writes, with the sign of a value that rounds to zero dropped.
inline std::string ReferenceFixed(long double value, int decimals) {
    const int length = std::snprintf(nullptr, 0, "%.*Lf", decimals, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", decimals, value);
    text.pop_back();
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

inline std::string CheckFormatFixed(long double value, int decimals, int width) {
    const std::string text = FormatFixed(value, decimals, width);
    const std::string where = "FormatFixed(" + Number(value) + ", " + std::to_string(decimals) + ", " +
                              std::to_string(width) + ") = " + Shown(text);
    if (width > 0 && text.size() < static_cast<std::size_t>(width)) return where + ": narrower than its width";
    if (!std::isfinite(value) || decimals < 0) return {};  // no contract beyond the width

    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return where + ": blank";
    const std::string_view digits = std::string_view(text).substr(start);
    if (start > 0 && text.size() != static_cast<std::size_t>(width)) return where + ": padded past its width";
    const std::string expected = ReferenceFixed(value, decimals);
    if (digits != expected) return where + ", not " + Shown(expected);

    const RealReading back = ReadReal(text);
    if (!back.ok) return where + ": does not read back";
    const long double unit = std::pow(10.0L, -decimals);
    if (!(std::fabs(back.value - value) <= unit / 2 * (1 + 1e-15L) + std::fabs(value) * 1e-18L))
        return where + ": reads back as " + Number(back.value) + ", further than half a unit";
    return {};
}

// The readings a decoded block keeps of a field text, cut to each field width and whole, are the
// number reader's.
inline std::string CheckFieldNumber(std::string_view text) {
    for (const std::size_t width : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{7},
                                    text.size()}) {
        const std::string_view field = text.substr(0, width);
        FieldReadingPool pool;
        const FieldNumber number = FieldNumber::Read(field, pool);
        if (!SameReading(number.Real(pool), ReadReal(field))) return "FieldNumber real reading of " + Shown(field);
        if (!SameReading(number.Integer(pool), ReadInteger(field)))
            return "FieldNumber integer reading of " + Shown(field);
    }
    return {};
}

inline std::string CheckNumbersInput(std::string_view bytes) {
    if (bytes.size() < 2) return {};
    const int decimals = static_cast<signed char>(bytes[0]) % 41;  // -40 .. 40
    const int width = static_cast<signed char>(bytes[1]);
    const std::string_view text = bytes.substr(2);

    if (std::string fault = CheckReadReal(text); !fault.empty()) return fault;
    if (std::string fault = CheckReadInteger(text); !fault.empty()) return fault;
    if (std::string fault = CheckFieldNumber(text); !fault.empty()) return fault;
    if (std::string fault = CheckFormatFixed(ReadReal(text).value, decimals, width); !fault.empty()) return fault;
    if (text.size() >= 10) {
        long double raw = 0;
        std::memcpy(&raw, text.data(), 10);
        if (std::string fault = CheckFormatFixed(raw, decimals, width); !fault.empty()) return fault;
    }
    return {};
}

}  // namespace tolescope::fuzz
