// The true outline of a drawn hit (its shape, size and angle, not its pixels): how far it
// lies from an upright rectangle, and the box that holds it. Sizes are taken as their
// magnitudes; an obround is the band of half its width around the segment joining the
// centres of its two ends.
#pragma once

#include "interpreter/drawn_items.h"

namespace tolescope {

struct WorldBox {
    long double MinX = 0;
    long double MinY = 0;
    long double MaxX = 0;
    long double MaxY = 0;
};

// Shortest distance, mm, from the hit's outline to `box`; 0 when they overlap.
long double HitDistanceToBox(const DrawnItem& hit, const WorldBox& box);
// The smallest upright box holding the hit.
WorldBox HitBounds(const DrawnItem& hit);

}  // namespace tolescope
