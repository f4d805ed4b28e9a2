#include "render/huge_obround_hit.h"

#include <algorithm>
#include <cmath>

#include "render/pixel_math.h"

namespace tolescope {

namespace {

// Every vertex coordinate is saturated to [-kEnd, kEnd] (kMinPixel is -kMaxPixel).
constexpr double kEnd = kMaxPixel;
constexpr double kPiDouble = static_cast<double>(kPi);

struct Point2 {
    double X = 0;
    double Y = 0;
};

// The obround in pixels (columns right, rows down): centre C, its own axes U (the length) and
// V (across), end radius R, end centres at C +- E U.
struct PixelObround {
    Point2 C;
    Point2 U;
    Point2 V;
    double R = 0;
    double E = 0;

    Point2 At(double x, double y) const { return {C.X + x * U.X + y * V.X, C.Y + x * U.Y + y * V.Y}; }
    Point2 Local(const Point2& p) const {
        const double dx = p.X - C.X;
        const double dy = p.Y - C.Y;
        return {dx * U.X + dy * U.Y, dx * V.X + dy * V.Y};
    }
};

// The distance from a point (in the obround's axes) to its ideal outline: the straight sides
// y = +-r for |x| <= |e|, the half circle x >= e about (e, 0) and its mirror image.
double DistanceToOutline(const Point2& p, double e, double r) {
    const double along = std::max(std::fabs(p.X) - std::fabs(e), 0.0);
    double d = std::min(std::hypot(along, p.Y - r), std::hypot(along, p.Y + r));
    for (const double x : {p.X - e, -p.X - e}) {
        // On the far side of its diameter, a half circle's nearest point is one of its ends.
        const double toEnd = x >= 0 ? std::fabs(std::hypot(x, p.Y) - r)
                                    : std::min(std::hypot(x, p.Y - r), std::hypot(x, p.Y + r));
        d = std::min(d, toEnd);
    }
    return d;
}

// Whether the ideal outline winds an odd number of times round a point off it: a ray along
// the axis from it crosses each end once where |y| < r, at x = +-(e + sqrt(r^2 - y^2)).
bool InsideOutline(const Point2& p, double e, double r) {
    const double y = std::fabs(p.Y);
    if (!(y < r)) return false;
    return std::fabs(p.X) < std::fabs(e + std::sqrt((r - y) * (r + y)));
}

// The signed angle from a to b as seen from the pixel origin.
double Turn(const Point2& a, const Point2& b) {
    return std::atan2(a.X * b.Y - a.Y * b.X, a.X * b.X + a.Y * b.Y);
}

// The corner of the pixel range that a point within `delta` of q is saturated to, when
// certain.
bool CornerOf(const Point2& q, double delta, Point2& corner) {
    const double beyond = kEnd + delta + 2;
    if (!(std::fabs(q.X) > beyond && std::fabs(q.Y) > beyond)) return false;
    corner = {std::copysign(kEnd, q.X), std::copysign(kEnd, q.Y)};
    return true;
}

// A straight side whose ends lie within `delta` of a and b, all of them far outside the pixel
// range: true when its saturated form keeps far from the origin and turns round it as the
// side itself does. Either the side spans less than a right angle there, or both ends go to
// corners that are not opposite and the turn is the same.
bool StraightSideClear(const Point2& a, const Point2& b, double delta) {
    const double na = std::hypot(a.X, a.Y);
    const double nb = std::hypot(b.X, b.Y);
    if (a.X * b.X + a.Y * b.Y > delta * (na + nb + delta) + 0x1p-40 * na * nb) return true;
    Point2 ka;
    Point2 kb;
    if (!CornerOf(a, delta, ka) || !CornerOf(b, delta, kb)) return false;
    if (ka.X == -kb.X && ka.Y == -kb.Y) return false;
    const double turn = Turn(a, b);
    if (!(std::fabs(turn) < 2.5)) return false;
    return std::fabs(Turn(ka, kb) - turn - Turn(b, kb) + Turn(a, ka)) < 1;
}

}  // namespace

ObroundHitPaint PaintOfObroundHit(const ViewMapping& view, const WorldPoint& centre, const ObroundHitShape& shape,
                                  std::int32_t width, std::int32_t height) {
    using Paint = ObroundHitPaint;
    const long double scale = view.Scale;
    if (!(scale >= 0x1p-900L && scale <= 0x1p900L) || shape.N == 0 || !(shape.H > 0) || !std::isfinite(shape.E) ||
        !(std::fabs(shape.Radians) <= 0x1p20L)) {
        return Paint::Polygon;
    }
    // Every vertex a finite double once moved by the centre: each has its pixel, so the plain
    // way makes its MoveTo and its polygon.
    const long double extent = std::fabs(shape.E) + shape.H;
    if (!(std::fabs(centre.X) + 2 * extent < 1e300L && std::fabs(centre.Y) + 2 * extent < 1e300L)) return Paint::Polygon;
    const long double magnitude = scale * (std::fabs(centre.X) + std::fabs(centre.Y) + std::fabs(view.OriginX) +
                                           std::fabs(view.OriginY) + std::fabs(view.HeightOverScale) + extent);
    if (!(magnitude < 1e140L)) return Paint::Polygon;  // squares of pixel values stay finite

    // Twice the distance of any vertex before saturation from its point on the ideal outline,
    // the roundings of this function's own doubles included.
    const double turnRadians = static_cast<double>(shape.Radians);
    const double delta = 0x1p-40 * (1 + std::fabs(turnRadians)) * static_cast<double>(magnitude) + 4;
    const double cosA = std::cos(turnRadians);
    const double sinA = std::sin(turnRadians);
    PixelObround o;
    o.C = {static_cast<double>((centre.X - view.OriginX) * scale),
           static_cast<double>(((view.HeightOverScale - centre.Y) + view.OriginY) * scale)};
    o.U = {cosA, -sinA};
    o.V = {-sinA, -cosA};
    o.R = static_cast<double>(shape.H * scale);
    o.E = static_cast<double>(shape.E * scale);

    const double reachX = std::fabs(o.E * cosA) + o.R + delta;
    const double reachY = std::fabs(o.E * sinA) + o.R + delta;
    if (o.C.X + reachX <= -1 || o.C.X - reachX >= width || o.C.Y + reachY <= -1 || o.C.Y - reachY >= height) {
        return Paint::Nothing;
    }

    // The deepest an edge lies inside the ideal outline: a chord of an end, or the top side.
    const double gap = kPiDouble / static_cast<double>(shape.N);
    const double sag = o.R * gap * gap;
    if (std::fabs(o.C.X) + reachX < kEnd - 2 && std::fabs(o.C.Y) + reachY < kEnd - 2) {
        // No vertex saturated: the grown bitmap (within `half` of its middle) far from every edge.
        const Point2 middle = o.Local({width / 2.0, height / 2.0});
        const double half = std::hypot(width + 2.0, height + 2.0) / 2;
        if (!(DistanceToOutline(middle, o.E, o.R) - half > sag + 2 * delta + 2)) return Paint::Polygon;
        return InsideOutline(middle, o.E, o.R) ? Paint::WholeBitmap : Paint::Nothing;
    }

    // Every vertex saturated to the border of the pixel range, each edge spanning less than a
    // right angle seen from the origin, or a straight side going from corner to corner.
    const double grown = std::hypot(width + 1.0, height + 1.0);
    if (!(kEnd / std::sqrt(5.0) > grown + 4)) return Paint::Polygon;
    const Point2 origin = o.Local({0, 0});
    const double clear = DistanceToOutline(origin, o.E, o.R) - sag - 2 * delta;
    if (!(clear > std::sqrt(2.0) * kEnd + 4) || !(8 * delta < clear)) return Paint::Polygon;
    if (!(1.01 * o.R * gap + 2 * delta < 1.4 * clear)) return Paint::Polygon;
    const double topX = o.E + o.R * std::sin(gap);
    const double topY = o.R * std::cos(gap);
    const Point2 bottomMiddle = o.At(0, -o.R);
    if (!StraightSideClear(o.At(topX, topY), o.At(-topX, topY), delta) ||
        !StraightSideClear(o.At(-o.E, -o.R), bottomMiddle, delta) ||
        !StraightSideClear(bottomMiddle, o.At(o.E, -o.R), delta)) {
        return Paint::Polygon;
    }
    return InsideOutline(origin, o.E, o.R) ? Paint::WholeBitmap : Paint::Nothing;
}

}  // namespace tolescope
