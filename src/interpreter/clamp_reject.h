// The quick answer before the exact clamp-zone distance: nearly every hit of a program lies far
// from both clamps, and a circle around its centre that holds its whole outline tells so
// without turning its corners. Only ever says "farther"; a hit it cannot clear goes to
// HitDistanceToBox, so the findings are those of the exact test alone.
#pragma once

#include "interpreter/drawn_items.h"
#include "interpreter/hit_geometry.h"

namespace tolescope {

// How far the hit's outline reaches from its centre at most, mm (sizes as magnitudes).
long double HitReach(const DrawnItem& hit);
// True only when every point of the hit is farther than `margin` from `box`, with room left for
// the exact test's rounding; false when that is not certain (or a value is not finite).
bool HitSurelyFartherThan(const DrawnItem& hit, const WorldBox& box, long double margin);

}  // namespace tolescope
