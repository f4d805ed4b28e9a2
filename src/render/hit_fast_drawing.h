// The hit shapes drawn with the accelerations the context's FastPaths switch on: the same
// pixels, pen position and colours as the reference (hit_reference.h), each
// acceleration in its own file (quick_placement.h, hit_shape_cache.h, round_stamps.h,
// polygon_stamps.h, huge_round_hit.h). Not recorded in the trace.
#pragma once

#include "render/drawing.h"

namespace tolescope::drawing_detail {

// `slot` names the hit's shape in its display list, for the outlines kept by shape.
void DrawRoundHitFast(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter,
                      const ShapeSlot& slot);
void DrawRectHitFast(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                     long double width, long double angle, const ShapeSlot& slot);
void DrawObroundHitFast(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                        long double width, long double angle, const ShapeSlot& slot);

}  // namespace tolescope::drawing_detail
