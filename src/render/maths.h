// Geometry helpers in extended precision: points, angles, rotation.
#pragma once

namespace tolescope {

// X and Y in millimetres on the sheet (Y upwards).
struct WorldPoint {
    long double X = 0;
    long double Y = 0;
};

inline constexpr long double kPi = 3.1415926535897932385L;
inline constexpr long double kHalfPi = kPi / 2;
inline constexpr long double kTwoPi = kPi * 2;

// Inline, as RotatePoint and AddPoints: the patterns place every hit through them.
inline long double DegToRad(long double degrees) { return degrees * kPi / 180; }
long double RadToDeg(long double radians);
// Arc sine through the arc tangent; exactly ±π/2 at ±1. Outside [-1, 1]: NaN.
long double ArcSin(long double x);
// The cosine and sine of one angle, for turning many points by it at the cost of one.
struct Rotation {
    long double Cos = 1;
    long double Sin = 0;
};
Rotation RotationBy(long double radians);
// P turned counter-clockwise about the origin.
inline WorldPoint RotatePoint(const WorldPoint& p, const Rotation& rotation) {
    const long double c = rotation.Cos;
    const long double s = rotation.Sin;
    WorldPoint q;
    q.X = c * p.X - s * p.Y;
    q.Y = s * p.X + c * p.Y;
    return q;
}
WorldPoint RotatePoint(const WorldPoint& p, long double radians);
// result := p + q.
inline void AddPoints(const WorldPoint& p, const WorldPoint& q, WorldPoint& result) {
    result.X = p.X + q.X;
    result.Y = p.Y + q.Y;
}

}  // namespace tolescope
