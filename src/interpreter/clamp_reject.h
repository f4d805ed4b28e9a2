// The quick answers before the exact clamp-zone distance: nearly every hit of a program lies far
// from both clamps, and a circle around its centre that holds its whole outline tells so
// without turning its corners. A program whose hits all fall on a clamp has its millions told
// the other way, by a circle around the centre that the outline holds. Each answers only when
// it is certain; a hit neither can tell goes to HitDistanceToBox, so the findings are those of
// the exact test alone.
#pragma once

#include <cstdint>

#include "interpreter/drawn_items.h"
#include "interpreter/hit_geometry.h"

namespace tolescope {

// How far the hit's outline reaches from its centre at most, mm (sizes as magnitudes).
long double HitReach(const DrawnItem& hit);
// How far the hit's outline reaches from its centre at least, mm: every shape holds the disc of
// half its smaller side.
long double HitInnerReach(const DrawnItem& hit);

enum class QuickAnswer : std::uint8_t { Farther, Within, Unsure };
// Farther only when every point of the hit is farther than `margin` from `box`, Within only when
// some point of it surely is within, each with room left for the exact test's rounding; Unsure
// otherwise (and when a value is not finite or the box is empty).
QuickAnswer QuickClampAnswer(const DrawnItem& hit, const WorldBox& box, long double margin);
bool HitSurelyFartherThan(const DrawnItem& hit, const WorldBox& box, long double margin);
bool HitSurelyWithin(const DrawnItem& hit, const WorldBox& box, long double margin);

}  // namespace tolescope
