#include "files/number_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace tolescope {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// The first position from `i` on that holds no digit. Many bytes at a time: a number can be a
// gigabyte long.
std::size_t SkipDigits(std::string_view s, std::size_t i) {
    constexpr std::size_t kBlock = 64;
    while (i + kBlock <= s.size()) {
        // Written so that the compiler tests the block in vector registers.
        unsigned char other = 0;
        for (std::size_t k = 0; k < kBlock; ++k)
            other |= static_cast<unsigned char>(static_cast<unsigned char>(s[i + k] - '0') > 9);
        if (other != 0) break;
        i += kBlock;
    }
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// The failure value: every digit met before position `stop`, read as one whole number.
long double DigitsAsWholeNumber(std::string_view text, std::size_t stop) {
    long double value = 0;
    for (std::size_t i = 0; i < stop; ++i)
        if (IsDigit(text[i])) value = value * 10 + (text[i] - '0');
    return value;
}

// Length of the longest valid real at the start of `s` (after blanks and sign), or the
// position of the first character that cannot be taken; `complete` tells whether the
// whole text forms a number.
struct RealScan {
    std::size_t stop = 0;   // first position not taken
    bool complete = false;  // the text is one valid number
};

RealScan ScanReal(std::string_view s, std::size_t i) {
    RealScan scan;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    const std::size_t integerStart = i;
    i = SkipDigits(s, i);
    mantissaDigits += i - integerStart;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fractionStart = ++i;
        i = SkipDigits(s, i);
        mantissaDigits += i - fractionStart;
    }
    if (mantissaDigits == 0) {
        scan.stop = i;
        return scan;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) {
            scan.stop = i;
            return scan;
        }
    }
    scan.stop = i;
    scan.complete = i == s.size();
    return scan;
}

// The exponent of a valid real text whose mantissa ends at `i` (0 when none follows), held to
// a billion either way: past that, any exponent makes a number too large or too small.
long long ExponentAt(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    ++i;  // the E
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    long long exponent = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), 1'000'000'000LL);
    return negative ? -exponent : exponent;
}

// Power of ten of the first significant digit of a valid, unsigned, non-zero real text.
long long DecimalOrder(std::string_view s) {
    std::size_t i = 0;
    long long order = 0;
    bool found = false;
    long long integerDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        if (found || s[i] != '0') {
            found = true;
            ++integerDigits;
        }
    }
    if (found) {
        order = integerDigits - 1;
    } else if (i < s.size() && s[i] == '.') {
        long long zeros = 0;
        for (++i; i < s.size() && s[i] == '0'; ++i) ++zeros;
        order = -(zeros + 1);
    }
    while (i < s.size() && s[i] != 'e' && s[i] != 'E') ++i;
    return order + ExponentAt(s, i);
}

// No long double needs more significant digits than this to be rounded right: a halfway point
// between two of them has at most about 11,500.
constexpr std::size_t kMostSignificantDigits = 25'000;

// Whether every byte of `s` is `c`; many bytes at a time.
bool AllAre(std::string_view s, char c) {
    unsigned char other = 0;
    for (const char b : s) other |= static_cast<unsigned char>(b != c);
    return other == 0;
}

// A valid unsigned real text (ScanReal) of more than kMostSignificantDigits bytes written
// again with as many significant digits at most, and a 1 after them for any other digit
// that is not zero: the same nearest long double, the same overflow, read without copying and
// reading a number of a gigabyte whole. Empty for a shorter text.
std::string ShortenedReal(std::string_view s) {
    if (s.size() <= kMostSignificantDigits) return {};
    const std::size_t point = SkipDigits(s, 0);
    const std::string_view integer = s.substr(0, point);
    const bool hasPoint = point < s.size() && s[point] == '.';
    const std::size_t fractionEnd = hasPoint ? SkipDigits(s, point + 1) : point;
    const std::string_view fraction = hasPoint ? s.substr(point + 1, fractionEnd - point - 1) : std::string_view();

    // The significant digits, from the first one that is not zero, and the power of ten of that one.
    long long order = 0;
    std::string_view first;
    std::string_view second;
    const std::size_t integerStart = integer.find_first_not_of('0');
    if (integerStart != std::string_view::npos) {
        first = integer.substr(integerStart);
        second = fraction;
        order = static_cast<long long>(first.size()) - 1;
    } else {
        const std::size_t fractionStart = fraction.find_first_not_of('0');
        if (fractionStart == std::string_view::npos) return "0";
        first = fraction.substr(fractionStart);
        order = -static_cast<long long>(fractionStart) - 1;
    }
    std::string digits = "0.";
    digits.append(first.substr(0, kMostSignificantDigits));
    const std::size_t more = kMostSignificantDigits - (digits.size() - 2);
    digits.append(second.substr(0, more));
    const bool sticky = (first.size() > kMostSignificantDigits && !AllAre(first.substr(kMostSignificantDigits), '0')) ||
                        (second.size() > more && !AllAre(second.substr(more), '0'));
    if (sticky) digits += '1';

    return digits + "e" + std::to_string(order + 1 + ExponentAt(s, fractionEnd));
}

}  // namespace

namespace number_reader_detail {

RealReading ReadRealInFull(std::string_view text) {
    RealReading reading;
    const std::size_t start = SkipBlanks(text);
    if (start == text.size()) return reading;  // empty: failure, 0

    const RealScan scan = ScanReal(text, start);
    if (!scan.complete) {
        reading.value = DigitsAsWholeNumber(text, scan.stop);
        return reading;
    }

    std::size_t from = start;
    const bool negative = text[from] == '-';
    if (text[from] == '+' || text[from] == '-') ++from;
    long double magnitude = 0;
    if (ReadUnsignedDecimal(text.substr(from), magnitude)) {
        reading.ok = true;
        reading.value = negative ? -magnitude : magnitude;
        return reading;
    }
    const char* first = text.data() + from;
    const char* last = text.data() + text.size();
    const std::string shortened = ShortenedReal(std::string_view(first, static_cast<std::size_t>(last - first)));
    if (!shortened.empty()) {
        first = shortened.data();
        last = first + shortened.size();
    }
    const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large: infinity, reported as a failure. Too small: zero, a valid reading.
        const bool tooLarge = DecimalOrder(std::string_view(first, last - first)) > 0;
        magnitude = tooLarge ? std::numeric_limits<long double>::infinity() : 0.0L;
        reading.ok = !tooLarge;
    } else {
        reading.ok = result.ec == std::errc() && result.ptr == last;
    }
    reading.value = negative ? -magnitude : magnitude;
    return reading;
}

}  // namespace number_reader_detail

IntegerReading ReadInteger(std::string_view text) {
    IntegerReading reading;
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digitsStart = i;
    std::int64_t magnitude = 0;
    bool overflow = false;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > kLimit) {
            magnitude = kLimit;
            overflow = true;
        }
    }
    const bool complete = i == text.size() && i > digitsStart;
    if (!complete) {
        // The digits read before the bad character, without sign.
        reading.value = static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
        return reading;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    const std::int64_t low = std::numeric_limits<std::int32_t>::min();
    const std::int64_t high = std::numeric_limits<std::int32_t>::max();
    reading.value = static_cast<std::int32_t>(std::clamp(signedValue, low, high));
    reading.ok = !overflow && signedValue >= low && signedValue <= high;
    return reading;
}

namespace {

// A whole number of moderate size (the sheet sizes a G92 writes at every turn of a loop): the
// nearest integer, halves to even as rint rounds by default, written without the general
// formatting of a long double, which costs a hundred times more.
bool FormatWhole(long double value, std::string& digits) {
    if (!(std::fabs(value) < 0x1p62L)) return false;  // NaN too
    const auto whole = static_cast<std::int64_t>(std::rint(value));
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, whole);
    digits.assign(buffer, result.ptr);
    return true;
}

}  // namespace

std::string FormatFixed(long double value, int decimals, int width) {
    std::string digits;
    if (decimals <= 0 && FormatWhole(value, digits)) {
        // -0 and the values that round to it are written 0, as below.
    } else if (std::isnan(value)) {
        digits = "NAN";
    } else if (std::isinf(value)) {
        digits = value < 0 ? "-INF" : "INF";
    } else {
        if (decimals < 0) decimals = 0;
        decimals = std::min(decimals, 5000);
        // Room for the largest long double (4933 integer digits), its sign, point and decimals.
        digits.resize(static_cast<std::size_t>(4940 + decimals));
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                          std::chars_format::fixed, decimals);
        digits.resize(result.ec == std::errc{} ? static_cast<std::size_t>(result.ptr - digits.data()) : 0);
        // A value that rounds to zero is written without a sign.
        if (!digits.empty() && digits[0] == '-' && digits.find_first_not_of("-0.") == std::string::npos)
            digits.erase(0, 1);
    }
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits;
}

}  // namespace tolescope
