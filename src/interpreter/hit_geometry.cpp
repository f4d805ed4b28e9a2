/*
 * Measures a hit as an exact shape: a centre with a radius, a segment with a radius, or four
 * turned corners. HitDistanceToBox reduces each shape to distances between points, segments and
 * the box, takes off the radius where there is one and stops at zero. HitBounds builds its shapes
 * with the same helpers and spreads them into an upright box, so both agree on size and angle.
 * Boxes must come with Min not above Max, as nothing here swaps them.
 */
#include "interpreter/hit_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tolescope {

namespace {

struct Point2 {
    long double X = 0;
    long double Y = 0;
};

long double PointBoxDistance(const Point2& p, const WorldBox& box) {
    const long double dx = std::max({box.MinX - p.X, 0.0L, p.X - box.MaxX});
    const long double dy = std::max({box.MinY - p.Y, 0.0L, p.Y - box.MaxY});
    return std::hypot(dx, dy);
}

long double PointSegmentDistance(const Point2& p, const Point2& a, const Point2& b) {
    const long double dx = b.X - a.X;
    const long double dy = b.Y - a.Y;
    const long double squared = dx * dx + dy * dy;
    // A segment of no length, as in an obround as long as it is wide, would divide by zero; t = 0
    // then measures to a. The clamp below keeps the nearest point on the segment, not on the line
    // beyond its ends.
    long double t = squared > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / squared : 0;
    t = std::clamp(t, 0.0L, 1.0L);
    return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// Whether segment a-b meets the box (Liang-Barsky clipping).
bool SegmentMeetsBox(const Point2& a, const Point2& b, const WorldBox& box) {
    long double t0 = 0;
    long double t1 = 1;
    const long double dx = b.X - a.X;
    const long double dy = b.Y - a.Y;
    // Cuts the part t0..t1 of the segment against one side: p < 0 enters through it and raises t0,
    // p > 0 leaves and lowers t1. Parallel to the side, only its position q decides, and touching
    // counts. From (-5, 2) to (15, 2), a box 0..10 by 0..5 leaves 0.25..0.75.
    const auto clip = [&](long double p, long double q) {
        if (p == 0) return q >= 0;
        const long double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    return clip(-dx, a.X - box.MinX) && clip(dx, box.MaxX - a.X) && clip(-dy, a.Y - box.MinY) &&
           clip(dy, box.MaxY - a.Y) && t0 <= t1;
}

std::array<Point2, 4> Corners(const WorldBox& box) {
    return {{{box.MinX, box.MinY}, {box.MaxX, box.MinY}, {box.MaxX, box.MaxY}, {box.MinX, box.MaxY}}};
}

// Two convex sets apart are nearest at a vertex of one of them.
long double SegmentBoxDistance(const Point2& a, const Point2& b, const WorldBox& box) {
    // This has to come first: a segment passing right through the box has its ends and the box's
    // corners all at some distance.
    if (SegmentMeetsBox(a, b, box)) return 0;
    long double nearest = std::min(PointBoxDistance(a, box), PointBoxDistance(b, box));
    for (const Point2& corner : Corners(box)) nearest = std::min(nearest, PointSegmentDistance(corner, a, b));
    return nearest;
}

// x and y are offsets from the hit's centre: they are turned first, then moved to it.
Point2 Turned(long double x, long double y, const DrawnItem& hit, const Rotation& rotation) {
    const WorldPoint p = RotatePoint(WorldPoint{x, y}, rotation);
    return {hit.X + p.X, hit.Y + p.Y};
}

// The corners go round the outline, so neighbours in the array, and the last with the first, are
// the sides. InsideConvex and HitDistanceToBox depend on that order.
std::array<Point2, 4> RectCorners(const DrawnItem& hit) {
    const long double hx = std::fabs(hit.Length) / 2;
    const long double hy = std::fabs(hit.Width) / 2;
    const Rotation rotation = RotationBy(DegToRad(hit.Angle));
    return {{Turned(hx, hy, hit, rotation), Turned(hx, -hy, hit, rotation), Turned(-hx, -hy, hit, rotation),
             Turned(-hx, hy, hit, rotation)}};
}

// The segment between the centres of an obround's ends, and their radius.
struct Capsule {
    Point2 A, B;
    long double Radius = 0;
};

Capsule ObroundCapsule(const DrawnItem& hit) {
    const long double radius = std::fabs(hit.Width) / 2;
    // Length 30 and width 10 give radius 5 and reach 10: the end centres lie 10 either side of the
    // hit's centre.
    const long double reach = std::fabs(std::fabs(hit.Length) / 2 - radius);
    const Rotation rotation = RotationBy(DegToRad(hit.Angle));
    return {Turned(reach, 0, hit, rotation), Turned(-reach, 0, hit, rotation), radius};
}

// A point inside is on the same side of every edge. Either direction of the corners will do, and a
// point on an edge counts as inside.
bool InsideConvex(const std::array<Point2, 4>& polygon, const Point2& p) {
    bool positive = false;
    bool negative = false;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const Point2& a = polygon[k];
        const Point2& b = polygon[(k + 1) % polygon.size()];
        const long double cross = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
        positive = positive || cross > 0;
        negative = negative || cross < 0;
    }
    return !(positive && negative);
}

}  // namespace

long double HitDistanceToBox(const DrawnItem& hit, const WorldBox& box) {
    switch (hit.Shape) {
        case DrawnShape::Round:
            // With the centre 8 from the box, a width of 10 leaves 3; a width of 20 reaches into
            // it and gives 0.
            return std::max(PointBoxDistance({hit.X, hit.Y}, box) - std::fabs(hit.Width) / 2, 0.0L);
        case DrawnShape::Obround: {
            const Capsule capsule = ObroundCapsule(hit);
            return std::max(SegmentBoxDistance(capsule.A, capsule.B, box) - capsule.Radius, 0.0L);
        }
        case DrawnShape::Rect: {
            const std::array<Point2, 4> corners = RectCorners(hit);
            // One corner is enough: a box only partly inside is met by a side of the hit, which
            // the distances below turn into 0.
            if (InsideConvex(corners, Corners(box)[0])) return 0;  // the box lies within the hit
            // The closing side, from the last corner to the first, is taken here because the loop
            // stops at the last pair.
            long double nearest = SegmentBoxDistance(corners[3], corners[0], box);
            for (std::size_t k = 0; k + 1 < corners.size(); ++k)
                nearest = std::min(nearest, SegmentBoxDistance(corners[k], corners[k + 1], box));
            return nearest;
        }
    }
    return 0;
}

WorldBox HitBounds(const DrawnItem& hit) {
    const auto around = [](const Point2& a, const Point2& b, long double radius) {
        return WorldBox{std::min(a.X, b.X) - radius, std::min(a.Y, b.Y) - radius, std::max(a.X, b.X) + radius,
                        std::max(a.Y, b.Y) + radius};
    };
    switch (hit.Shape) {
        case DrawnShape::Round: return around({hit.X, hit.Y}, {hit.X, hit.Y}, std::fabs(hit.Width) / 2);
        case DrawnShape::Obround: {
            const Capsule capsule = ObroundCapsule(hit);
            return around(capsule.A, capsule.B, capsule.Radius);
        }
        case DrawnShape::Rect: {
            const std::array<Point2, 4> corners = RectCorners(hit);
            // Starts from a corner, since the zeros of a default WorldBox would stretch the bounds
            // to the origin.
            WorldBox box = around(corners[0], corners[0], 0);
            for (const Point2& c : corners) {
                box.MinX = std::min(box.MinX, c.X);
                box.MinY = std::min(box.MinY, c.Y);
                box.MaxX = std::max(box.MaxX, c.X);
                box.MaxY = std::max(box.MaxY, c.Y);
            }
            return box;
        }
    }
    return {};
}

}  // namespace tolescope
