/*
 * Turns hit outlines into arrays of doubles and gives each a Reach, a bound on the size of its
 * coordinates, and a Slack, a bound on their error against the exact points. The doubles come from
 * rounding exact points or, for obrounds, from computing the shape with a table of arc angles kept
 * between calls and then turning it. QuickPlacementAt widens its pixel bounds by both numbers, so
 * a Slack set too small could settle a vertex on the wrong pixel.
 */
#include "render/quick_outlines.h"

#include <algorithm>
#include <cmath>

namespace tolescope::drawing_detail {

void QuickFromExact(const std::vector<WorldPoint>& points, QuickOutline& quick) {
    quick.X.resize(points.size());
    quick.Y.resize(points.size());
    double reach = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        quick.X[i] = ToDouble(points[i].X);
        quick.Y[i] = ToDouble(points[i].Y);
        reach = std::max({reach, std::fabs(quick.X[i]), std::fabs(quick.Y[i])});
    }
    quick.Reach = reach;
    // A reach of 8 gives 2^-50, half the spacing of doubles from 8 to 16.
    quick.Slack = reach * 0x1p-53;  // each double within half a unit of its exact point
}

// The table holds one step count at a time, so a call with another n also changes what earlier
// returned references show. Entry 0 is not written here.
const ArcAngles& ObroundArcAngles(ArcAngles& arc, std::size_t n) {
    if (arc.Count == n) return arc;
    arc.Cos.resize(n + 1);
    arc.Sin.resize(n + 1);
    arc.ExactCos.resize(n + 1);
    arc.ExactSin.resize(n + 1);
    // The angles of ObroundOutline (hit_outlines.cpp), made the same way.
    const long double step = kPi / static_cast<long double>(n);
    long double theta = -kHalfPi;
    for (std::size_t k = 1; k <= n; ++k) {
        arc.ExactCos[k] = std::cos(theta);
        arc.ExactSin[k] = std::sin(theta);
        arc.Cos[k] = static_cast<double>(arc.ExactCos[k]);  // within [-1, 1]
        arc.Sin[k] = static_cast<double>(arc.ExactSin[k]);
        theta += step;
    }
    arc.Count = n;
    return arc;
}

QuickTurn QuickTurnBy(long double radians) {
    const double qa = ToDouble(radians);
    return {std::cos(qa), std::sin(qa)};
}

void TurnQuickPoint(const QuickTurn& turn, double& x, double& y) {
    const double px = x;
    const double py = y;
    x = turn.Cos * px - turn.Sin * py;
    y = turn.Sin * px + turn.Cos * py;
}

// With B = |e| + |h|: Reach 2 B and Slack (2^-48 + 4 t) B, t = 2^-50 + 2^-52 |radians| for a
// turned outline (docs/rendering-exactness.md, quick outlines).
QuickReach QuickTurnedReach(long double h, long double e, long double radians) {
    // Zero matches MakeQuickObroundOutline, which skips the turn on the same test and so adds no
    // turning error.
    const double turnError = radians != 0 ? 0x1p-50 + 0x1p-52 * std::fabs(ToDouble(radians)) : 0;
    const double extent = std::fabs(ToDouble(e)) + std::fabs(ToDouble(h));
    return {2 * extent, extent * (0x1p-48 + 4 * turnError)};
}

void MakeQuickObroundOutline(long double h, long double e, std::size_t n, long double radians, ArcAngles& arcCache,
                             QuickOutline& quick) {
    const ArcAngles& arc = ObroundArcAngles(arcCache, n);
    const double qh = ToDouble(h);
    const double qe = ToDouble(e);
    const std::size_t count = 2 * n + 2;
    quick.X.resize(count);
    quick.Y.resize(count);
    double* x = quick.X.data();
    double* y = quick.Y.data();
    x[0] = 0;
    y[0] = -qh;
    for (std::size_t k = 1; k <= n; ++k) {
        x[k] = qe + qh * arc.Cos[k];
        y[k] = qh * arc.Sin[k];
    }
    // Mirrors the first half in x, in reverse order: with n = 2, points 3, 4 and 5 come from 2, 1
    // and 0.
    for (std::size_t k = 0; k <= n; ++k) {
        x[n + 1 + k] = -x[n - k];
        y[n + 1 + k] = y[n - k];
    }
    if (radians != 0) {
        const QuickTurn turn = QuickTurnBy(radians);
        for (std::size_t i = 0; i < count; ++i) TurnQuickPoint(turn, x[i], y[i]);
    }
    const QuickReach reach = QuickTurnedReach(h, e, radians);
    quick.Reach = reach.Reach;
    quick.Slack = reach.Slack;
}

}  // namespace tolescope::drawing_detail
