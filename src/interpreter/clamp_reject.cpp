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

long double HitInnerReach(const DrawnItem& hit) {
    return std::min(std::fabs(hit.Length), std::fabs(hit.Width)) / 2;
}

namespace {

// The box and the hit in double, for the quick tests; false when a value is not finite.
struct QuickTerms {
    double X, Y, Within, MinX, MaxX, MinY, MaxY;
};

bool ToQuickTerms(const DrawnItem& hit, const WorldBox& box, long double margin, QuickTerms& t) {
    // In double: a long double past its range becomes infinite and is left to the exact test,
    // and double's rounding is far below the room kept for the exact test's below.
    t = {static_cast<double>(hit.X),      static_cast<double>(hit.Y),    static_cast<double>(margin),
         static_cast<double>(box.MinX),   static_cast<double>(box.MaxX), static_cast<double>(box.MinY),
         static_cast<double>(box.MaxY)};
    // Any value not finite makes the sum not finite.
    return std::isfinite(t.X + t.Y + t.Within + t.MinX + t.MaxX + t.MinY + t.MaxY);
}

// The exact test turns corners and takes roots: its error grows with the magnitudes it works
// on, far below a billionth of them.
double ExactTestRoom(const QuickTerms& t, double reach) {
    const double scale = 1 + std::fabs(t.X) + std::fabs(t.Y) + reach + std::fabs(t.Within) + std::fabs(t.MinX) +
                         std::fabs(t.MaxX) + std::fabs(t.MinY) + std::fabs(t.MaxY);
    return scale * 1e-9;
}

}  // namespace

QuickAnswer QuickClampAnswer(const DrawnItem& hit, const WorldBox& box, long double margin) {
    QuickTerms t;
    const double reach = static_cast<double>(HitReach(hit));
    const double inner = static_cast<double>(HitInnerReach(hit));
    if (!ToQuickTerms(hit, box, margin, t) || !std::isfinite(reach + inner) || !(t.MinX <= t.MaxX && t.MinY <= t.MaxY))
        return QuickAnswer::Unsure;
    const double room = ExactTestRoom(t, reach);
    // The centre is at least the largest of its gaps along the axes from the box, and at most
    // their sum.
    const double gapX = std::max(t.MinX - t.X, t.X - t.MaxX);
    const double gapY = std::max(t.MinY - t.Y, t.Y - t.MaxY);
    if (std::max(gapX, gapY) > reach + t.Within + room) return QuickAnswer::Farther;
    if (std::max(gapX, 0.0) + std::max(gapY, 0.0) + room < inner + t.Within) return QuickAnswer::Within;
    return QuickAnswer::Unsure;
}

bool HitSurelyFartherThan(const DrawnItem& hit, const WorldBox& box, long double margin) {
    return QuickClampAnswer(hit, box, margin) == QuickAnswer::Farther;
}

bool HitSurelyWithin(const DrawnItem& hit, const WorldBox& box, long double margin) {
    return QuickClampAnswer(hit, box, margin) == QuickAnswer::Within;
}

}  // namespace tolescope
