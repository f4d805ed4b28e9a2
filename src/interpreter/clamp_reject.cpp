#include "interpreter/clamp_reject.h"

#include <algorithm>
#include <cmath>

namespace tolescope {

long double HitReach(const DrawnItem& hit) {
    const long double halfLength = std::fabs(hit.Length) / 2;
    const long double halfWidth = std::fabs(hit.Width) / 2;
    switch (hit.Shape) {
        case DrawnShape::Round: return halfWidth;
        // The half diagonal is at most the sum of the half sides, and needs no root.
        case DrawnShape::Rect: return halfLength + halfWidth;
        // The centres of the ends lie |L/2 - r| from the middle, the outline r beyond.
        case DrawnShape::Obround: return std::fabs(halfLength - halfWidth) + halfWidth;
    }
    return halfLength + halfWidth;
}

bool HitSurelyFartherThan(const DrawnItem& hit, const WorldBox& box, long double margin) {
    // In double: a long double past its range becomes infinite and is left to the exact test,
    // and double's rounding is far below the room kept for the exact test's below.
    const double x = static_cast<double>(hit.X);
    const double y = static_cast<double>(hit.Y);
    const double reach = static_cast<double>(HitReach(hit));
    const double within = static_cast<double>(margin);
    const double minX = static_cast<double>(box.MinX);
    const double maxX = static_cast<double>(box.MaxX);
    const double minY = static_cast<double>(box.MinY);
    const double maxY = static_cast<double>(box.MaxY);
    // Any value not finite makes the sum not finite.
    if (!std::isfinite(x + y + reach + within + minX + maxX + minY + maxY)) return false;
    // The centre is at least this far from the box along one axis, hence in the plane.
    const double gap = std::max({minX - x, x - maxX, minY - y, y - maxY});
    // The exact test turns corners and takes roots: its error grows with the magnitudes it
    // works on, far below a billionth of them.
    const double scale = 1 + std::fabs(x) + std::fabs(y) + reach + std::fabs(within) + std::fabs(minX) +
                         std::fabs(maxX) + std::fabs(minY) + std::fabs(maxY);
    return gap > reach + within + scale * 1e-9;
}

}  // namespace tolescope
