/*
 * Builds each hit's vertices anew and paints them as one polygon. The round hit is laid out in
 * pixels about its mapped centre, while the rectangle and obround are turned about the origin in
 * world units, then moved, mapped and drawn by one helper. Pen and brush are set ahead of the
 * tests that can end a drawing early.
 */
#include "render/hit_reference.h"

#include <cmath>
#include <vector>

#include "render/drawing_internal.h"
#include "render/hit_outlines.h"

namespace tolescope::drawing_detail {

namespace {

// Pen blue, brush `fill`, then each point moved by the centre and mapped to its pixel; MoveTo
// the first vertex and the polygon, unless a vertex has no pixel.
void DrawTurnedOutline(DrawingContext& ctx, const std::vector<WorldPoint>& outline, const WorldPoint& centre,
                       Colour fill) {
    Canvas& canvas = ctx.DrawingBitmap;
    canvas.PenColour = kBlue;
    canvas.BrushColour = fill;
    const ViewMapping view = ViewOf(ctx);
    std::vector<PixelPoint> vertices(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        vertices[i] = {PixelX(view, outline[i].X + centre.X), PixelY(view, outline[i].Y + centre.Y)};
    }
    // The empty test comes first because vertices[0] is read below; one vertex without a pixel
    // drops the whole figure.
    if (vertices.empty() || !AllHavePixels(vertices)) return;
    canvas.MoveTo(vertices[0].x, vertices[0].y);
    canvas.Polygon(vertices);
}

}  // namespace

void DrawRoundHitReference(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter) {
    const ViewMapping view = ViewOf(ctx);
    Canvas& canvas = ctx.DrawingBitmap;
    const std::int32_t cx = PixelX(view, centre.X);
    const std::int32_t cy = PixelY(view, centre.Y);
    const long double exactRadius = static_cast<long double>(diameter) / 2 * view.Scale;
    canvas.BrushColour = fill;
    canvas.PenColour = kBlack;
    // Tested before the rounding, so only a finite radius reaches RoundToPixel and the vertex
    // count.
    if (cx == kNoPixel || cy == kNoPixel || !std::isfinite(exactRadius)) return;
    // The circle uses this whole radius: diameter 3 at scale 1.5 gives 2.25, so r is 2.
    const std::int32_t r = RoundToPixel(exactRadius);
    const std::size_t n = ArcVertexCount(r, view.Scale, canvas.Height());
    canvas.MoveTo(AddPixels(cx, r), cy);
    // MakeRoundOutline rounds its step the same way; an extended step here could put a vertex in a
    // different pixel.
    const double step = static_cast<double>(kTwoPi / static_cast<long double>(n));  // held as a double
    std::vector<PixelPoint> vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        const long double angle = static_cast<long double>(i) * step;
        vertices[i] = {RoundToPixel(std::cos(angle) * r + cx), RoundToPixel(std::sin(angle) * r + cy)};
    }
    canvas.Polygon(vertices);
}

void DrawRectHitReference(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                          long double width, long double angle) {
    DrawTurnedOutline(ctx, RectOutline(length / 2, width / 2, DegToRad(angle)), centre, fill);
}

void DrawObroundHitReference(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                             long double width, long double angle) {
    const long double h = width / 2;
    // Unlike the round hit, the count comes from the end radius in millimetres.
    const std::size_t n = ArcVertexCount(h, ctx.View.ViewScale, ctx.DrawingBitmap.Height());
    // A width above the length is accepted: length 4 and width 10 give h = 5 and end centre -3, so
    // the ends cross.
    DrawTurnedOutline(ctx, ObroundOutline(h, length / 2 - h, n, DegToRad(angle)), centre, fill);
}

}  // namespace tolescope::drawing_detail
