/*
 * Makes the points of rectangles and obrounds about the origin, leaving the caller to add a hit's
 * centre. An obround is one end and its mirror image, turned last, with its arc taken from a
 * running angle or from a table. Single points follow the table's arithmetic, so they can stand in
 * for those of a whole outline.
 */
#include "render/hit_outlines.h"

#include <cmath>

namespace tolescope::drawing_detail {

namespace {

WorldPoint Point(long double x, long double y) { return WorldPoint{x, y}; }

}  // namespace

std::vector<WorldPoint> RectOutline(long double hx, long double hy, long double radians) {
    std::vector<WorldPoint> points{Point(hx, hy), Point(hx, -hy), Point(-hx, -hy), Point(-hx, hy)};
    const Rotation rotation = RotationBy(radians);
    for (WorldPoint& corner : points) corner = RotatePoint(corner, rotation);
    return points;
}

namespace {

// The outline's second end and its turn, its first end made.
void FinishObround(std::vector<WorldPoint>& points, std::size_t n, long double radians) {
    // With n = 24, point 25 mirrors point 24 and point 49 mirrors point 0. The mirror is about the
    // unturned Y axis, so the turn has to wait until both ends are made.
    for (std::size_t k = 0; k <= n; ++k) {
        const WorldPoint& source = points[n - k];
        points[n + 1 + k] = Point(-source.X, source.Y);
    }
    if (radians != 0) {
        const Rotation rotation = RotationBy(radians);
        for (WorldPoint& p : points) p = RotatePoint(p, rotation);
    }
}

}  // namespace

WorldPoint ObroundFirstPoint(long double h, long double radians) {
    const WorldPoint first = Point(0, -h);
    return radians != 0 ? RotatePoint(first, RotationBy(radians)) : first;
}

WorldPoint ObroundPoint(long double h, long double e, std::size_t n, const Rotation* turn, const ArcAngles& arc,
                        std::size_t i) {
    // Points n + 1 to 2n + 1 mirror points n down to 0.
    const std::size_t k = i <= n ? i : 2 * n + 1 - i;
    // Point 0 is the middle of a straight side, not on the arc, so the table's entry 0 is not
    // read.
    WorldPoint p = k == 0 ? Point(0, -h) : Point(e + h * arc.ExactCos[k], h * arc.ExactSin[k]);
    if (i > n) p = Point(-p.X, p.Y);
    return turn != nullptr ? RotatePoint(p, *turn) : p;
}

std::vector<WorldPoint> ObroundOutline(long double h, long double e, std::size_t n, long double radians) {
    std::vector<WorldPoint> points(2 * n + 2);
    points[0] = Point(0, -h);
    // The angle advances by one step at a time from -pi/2: the top point (pi/2) is not made.
    const long double step = kPi / static_cast<long double>(n);
    // With n = 24 the step is 7.5 degrees: point 1 stands at -90 and point 24 at 82.5.
    long double theta = -kHalfPi;
    for (std::size_t k = 1; k <= n; ++k) {
        points[k] = Point(e + h * std::cos(theta), h * std::sin(theta));
        // Adding the step repeatedly rounds differently from multiplying it by k, which could
        // change a point's last bits.
        theta += step;
    }
    FinishObround(points, n, radians);
    return points;
}

std::vector<WorldPoint> ObroundOutline(long double h, long double e, std::size_t n, long double radians,
                                       const ArcAngles& arc) {
    std::vector<WorldPoint> points(2 * n + 2);
    points[0] = Point(0, -h);
    // The table must reach index n.
    for (std::size_t k = 1; k <= n; ++k) points[k] = Point(e + h * arc.ExactCos[k], h * arc.ExactSin[k]);
    FinishObround(points, n, radians);
    return points;
}

}  // namespace tolescope::drawing_detail
