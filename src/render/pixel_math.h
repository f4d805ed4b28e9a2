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

// Toward zero, then saturated.
inline std::int32_t TruncToPixel(long double v) { return SaturateToPixel(std::trunc(v)); }

// To the nearest whole number, halves to the even neighbour, then saturated.
inline std::int32_t RoundToPixel(long double v) { return SaturateToPixel(std::nearbyint(v)); }

// A long double as a double, with values past the double range going to infinity.
inline double ToDouble(long double v) {
    constexpr long double kMax = std::numeric_limits<double>::max();
    if (v > kMax) return std::numeric_limits<double>::infinity();
    if (v < -kMax) return -std::numeric_limits<double>::infinity();
    return static_cast<double>(v);
}

}  // namespace tolescope
