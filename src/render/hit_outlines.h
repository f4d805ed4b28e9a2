// The exact outlines of the straight-sided and obround hits, relative to their centre, in
// extended precision: the points every way of drawing these hits places (hit_reference.h
// gives their order and shape).
#pragma once

#include "render/hit_shape_cache.h"

#include <cstddef>
#include <vector>

#include "render/maths.h"

namespace tolescope::drawing_detail {

// Half sizes hx, hy; every corner turned by `radians`, also by 0.
std::vector<WorldPoint> RectOutline(long double hx, long double hy, long double radians);
// End radius h, end centres at (+-e, 0), n steps along each end; turned only by an angle
// other than 0.
std::vector<WorldPoint> ObroundOutline(long double h, long double e, std::size_t n, long double radians);
// The same from the ends' angles worked out once for n (ObroundArcAngles, quick_outlines.h):
// a tool turned anew at every hit makes its outline at every hit, and the cosines and sines
// of a huge one's 65,536 steps cost most of it.
std::vector<WorldPoint> ObroundOutline(long double h, long double e, std::size_t n, long double radians,
                                       const ArcAngles& arc);
// The first point of ObroundOutline, made the same way: where the polygon's MoveTo goes.
WorldPoint ObroundFirstPoint(long double h, long double radians);
// Point i of ObroundOutline(h, e, n, radians, arc), made the same way alone, `turn` being
// RotationBy(radians), or none for an angle of 0: a huge obround whose vertices are nearly all
// settled in doubles needs a few of its exact points only.
WorldPoint ObroundPoint(long double h, long double e, std::size_t n, const Rotation* turn, const ArcAngles& arc,
                        std::size_t i);

}  // namespace tolescope::drawing_detail
