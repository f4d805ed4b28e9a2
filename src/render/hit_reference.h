// The reference drawing of the three hit shapes: each outline made in extended precision,
// moved to the hit's centre, each vertex mapped by ToPixelX / ToPixelY, then one
// Canvas::Polygon. This is what a hit is; the accelerations of hit_fast_drawing.cpp give
// the same pixels, pen position and colours, and are tested against it.
//
// The calls are not recorded in the trace (the public Draw*Hit functions record), and leave
// the pen and brush as drawing.h lists. A figure with a vertex that has no pixel (not finite)
// draws nothing and only sets the colours.
#pragma once

#include "render/drawing.h"

namespace tolescope::drawing_detail {

// Centre pixel c, radius r = Round(diameter / 2 x scale) pixels, n = ArcVertexCount vertices
// Round(c + r (cos i s, sin i s)), s the double nearest 2 pi / n; MoveTo (c.x + r, c.y).
void DrawRoundHitReference(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter);
// Corners (l/2, w/2), (l/2, -w/2), (-l/2, -w/2), (-l/2, w/2), each turned by the angle (also
// by 0); MoveTo the first vertex.
void DrawRectHitReference(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                          long double width, long double angle);
// From (0, -h), h = w/2, up the right-hand end's arc of n steps about (e, 0), e = l/2 - h,
// then the mirror image of those n + 1 points about the Y axis in reverse order: 2n + 2
// vertices, turned only by an angle other than 0; MoveTo the first vertex.
void DrawObroundHitReference(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                             long double width, long double angle);

}  // namespace tolescope::drawing_detail
