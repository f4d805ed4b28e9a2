#include "render/maths.h"

#include <cmath>
#include <limits>

namespace tolescope {

long double DegToRad(long double degrees) { return degrees * kPi / 180; }

long double RadToDeg(long double radians) { return radians * 180 / kPi; }

long double ArcSin(long double x) {
    if (std::fabs(x) == 1) return x * kHalfPi;
    if (!(std::fabs(x) < 1)) return std::numeric_limits<long double>::quiet_NaN();
    return std::atan2(x / std::sqrt(1 - x * x), 1.0L);
}

Rotation RotationBy(long double radians) { return Rotation{std::cos(radians), std::sin(radians)}; }

WorldPoint RotatePoint(const WorldPoint& p, long double radians) { return RotatePoint(p, RotationBy(radians)); }

WorldPoint RotatePoint(const WorldPoint& p, const Rotation& rotation) {
    const long double c = rotation.Cos;
    const long double s = rotation.Sin;
    WorldPoint q;
    q.X = c * p.X - s * p.Y;
    q.Y = s * p.X + c * p.Y;
    q.Z = p.Z;
    q.Spare = 0;
    return q;
}

void AddPoints(const WorldPoint& p, const WorldPoint& q, WorldPoint& result) {
    result.X = p.X + q.X;
    result.Y = p.Y + q.Y;
    result.Z = p.Z + q.Z;
}

}  // namespace tolescope
