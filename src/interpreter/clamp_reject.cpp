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
    const long double reach = HitReach(hit);
    if (!std::isfinite(hit.X) || !std::isfinite(hit.Y) || !std::isfinite(reach) || !std::isfinite(margin))
        return false;
    // The centre is at least this far from the box along one axis, hence in the plane.
    const long double gap = std::max({box.MinX - hit.X, hit.X - box.MaxX, box.MinY - hit.Y, hit.Y - box.MaxY});
    // The exact test turns corners and takes roots: its error grows with the magnitudes it
    // works on, far below a billionth of them in long double.
    const long double scale = 1 + std::fabs(hit.X) + std::fabs(hit.Y) + reach + std::fabs(margin) +
                              std::fabs(box.MinX) + std::fabs(box.MaxX) + std::fabs(box.MinY) + std::fabs(box.MaxY);
    return gap > reach + margin + scale * 1e-9L;
}

}  // namespace tolescope
