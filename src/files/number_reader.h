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

RealReading ReadReal(std::string_view text);
IntegerReading ReadInteger(std::string_view text);

// Fixed point with `decimals` decimals (halves to even), "." as the point, right-aligned by
// spaces to at least `width` characters, never cut.
std::string FormatFixed(long double value, int decimals, int width);

}  // namespace tolescope
