/*
 * Converts angles and turns points; rotation by an angle computes its cosine and sine, then uses
 * the inline overload.
 */
#include "render/maths.h"

#include <cmath>
#include <limits>

namespace tolescope {

long double RadToDeg(long double radians) { return radians * 180 / kPi; }

long double ArcSin(long double x) {
    if (std::fabs(x) == 1) return x * kHalfPi;
    // Negated so that a NaN argument, for which < is false, also returns here.
    if (!(std::fabs(x) < 1)) return std::numeric_limits<long double>::quiet_NaN();
    return std::atan2(x / std::sqrt(1 - x * x), 1.0L);
}

Rotation RotationBy(long double radians) { return Rotation{std::cos(radians), std::sin(radians)}; }

WorldPoint RotatePoint(const WorldPoint& p, long double radians) { return RotatePoint(p, RotationBy(radians)); }

}  // namespace tolescope
