// Conversions from extended reals to pixel integers that can never overflow.
//
// A float-to-int conversion outside the target's range is undefined behaviour, and a long
// double beyond the double range is too; every conversion of the rendering layer goes
// through these helpers instead. Saturation keeps kNoPixel (INT32_MIN) free for "no pixel".
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tolescope {

inline constexpr std::int32_t kMinPixel = std::numeric_limits<std::int32_t>::min() + 1;
inline constexpr std::int32_t kMaxPixel = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kInvalidPixel = std::numeric_limits<std::int32_t>::min();

// v, already whole, clamped to kMinPixel..kMaxPixel; NaN gives kInvalidPixel.
inline std::int32_t SaturateToPixel(long double v) {
    if (std::isnan(v)) return kInvalidPixel;
    if (v <= static_cast<long double>(kMinPixel)) return kMinPixel;
    if (v >= static_cast<long double>(kMaxPixel)) return kMaxPixel;
    return static_cast<std::int32_t>(v);
}

inline std::int32_t SaturateToPixel(std::int64_t v) {
    if (v <= kMinPixel) return kMinPixel;
    if (v >= kMaxPixel) return kMaxPixel;
    return static_cast<std::int32_t>(v);
}

namespace pixel_math_detail {

constexpr long double RoundingShift() {
    // 1.5 x 2^(digits - 1): a sum of this and any |v| < 2^62 has no fraction bits left.
    long double shift = 1.5L;
    for (int i = 1; i < std::numeric_limits<long double>::digits; ++i) shift *= 2;
    return shift;
}

// v rounded to the nearest whole number in the current mode (halves to even by default),
// as nearbyint gives it, for |v| < 2^62. Inlined arithmetic: no call, no change of the x87
// rounding mode (a float-to-int conversion of a long double switches it twice per value,
// which stalls the pipeline at every vertex).
inline long double NearestWhole(long double v) {
    constexpr long double kShift = RoundingShift();
    return (v + kShift) - kShift;
}

// A whole number below 2^31 in magnitude, converted exactly through double (an SSE
// conversion, no x87 mode switch).
inline std::int32_t WholeToInt(long double whole) { return static_cast<std::int32_t>(static_cast<double>(whole)); }

inline bool WellInsideInt32(long double v) { return v > -2147483647.0L && v < 2147483647.0L; }

}  // namespace pixel_math_detail

// Toward zero, then saturated.
inline std::int32_t TruncToPixel(long double v) {
    using namespace pixel_math_detail;
    if (!WellInsideInt32(v)) return SaturateToPixel(std::trunc(v));
    long double whole = NearestWhole(v);
    if (v >= 0) {
        if (whole > v) whole -= 1;
    } else if (whole < v) {
        whole += 1;
    }
    return WholeToInt(whole);
}

// To the nearest whole number, halves to the even neighbour (std::nearbyint's rule in the
// default mode), then saturated.
inline std::int32_t RoundToPixel(long double v) {
    using namespace pixel_math_detail;
    if (!WellInsideInt32(v)) return SaturateToPixel(std::nearbyint(v));
    return WholeToInt(NearestWhole(v));
}

// A long double as a double, with values past the double range going to infinity.
inline double ToDouble(long double v) {
    constexpr long double kMax = std::numeric_limits<double>::max();
    if (v > kMax) return std::numeric_limits<double>::infinity();
    if (v < -kMax) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(v);
}

}  // namespace tolescope
