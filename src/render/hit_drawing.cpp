// Tool hits in their three shapes, straight segments, the origin marker and the fill rule:
// each hit recorded, then painted by its reference or, with any FastPaths on, by the fast paths.
#include "render/drawing.h"
#include "render/drawing_internal.h"
#include "render/hit_fast_drawing.h"
#include "render/hit_reference.h"

namespace tolescope {

namespace {

// Records a hit of `op` at `centre` of shape `id`; the shape's slot in the list.
ShapeSlot RecordHit(DrawingContext& ctx, ItemOp op, const WorldPoint& centre, Colour fill, std::uint32_t id) {
    // The shape id is worked out before the item is added, and the item's reference is finished
    // with before the slot is looked up.
    DisplayItem& item = drawing_detail::NewItemAt(ctx, op, centre);
    item.Fill = ctx.List.ColourId(fill);
    item.Ref = id;
    return drawing_detail::SlotOf(ctx.List, id);
}

// Rectangles and obrounds share this step: `op` goes into both the shape id and the item, next to
// the same two sizes and angle.
ShapeSlot RecordTurnedHit(DrawingContext& ctx, ItemOp op, const WorldPoint& centre, Colour fill,
                          const long double& length, const long double& width, const long double& angle) {
    return RecordHit(ctx, op, centre, fill, ctx.List.TurnedShapeId(op, length, width, angle));
}

// One switch turned on is enough to leave the reference; the fast functions then test each switch
// for themselves and do without those that are off.
bool ReferenceOnly(const DrawingContext& ctx) { return ctx.Fast == FastPaths::None(); }

WorldPoint Point(long double x, long double y) { return WorldPoint{x, y}; }

}  // namespace

// Both ends are mapped before the pen moves, so a segment with an end that has no pixel leaves the
// pen where it was. The line takes whatever pen colour the caller has set.
void DrawSegment(DrawingContext& ctx, const WorldPoint& a, const WorldPoint& b) {
    const PixelPoint pa = drawing_detail::PointPixel(ctx, a);
    const PixelPoint pb = drawing_detail::PointPixel(ctx, b);
    if (pa.x == kNoPixel || pa.y == kNoPixel || pb.x == kNoPixel || pb.y == kNoPixel) return;
    ctx.DrawingBitmap.MoveTo(pa.x, pa.y);
    ctx.DrawingBitmap.LineTo(pb.x, pb.y);
}

// Recording comes first even when nothing is painted, and it yields the slot by which the fast
// path finds a kept outline. Without painting, only the colours are dealt with, from the op and
// the fill.
void DrawRoundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter) {
    const ShapeSlot slot = RecordHit(ctx, ItemOp::Round, centre, fill, ctx.List.RoundShapeId(diameter));
    if (!ctx.Painting) return drawing_detail::LeaveColoursOf(ctx.DrawingBitmap, ItemOp::Round, fill);
    drawing_detail::DrawRoundHitUnrecorded(ctx, centre, fill, diameter, slot);
}

// The angle is in degrees, and the length lies along X before the turn.
void DrawRectHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, const long double& length,
                 const long double& width, const long double& angle) {
    const ShapeSlot slot = RecordTurnedHit(ctx, ItemOp::Rect, centre, fill, length, width, angle);
    if (!ctx.Painting) return drawing_detail::LeaveColoursOf(ctx.DrawingBitmap, ItemOp::Rect, fill);
    drawing_detail::PaintRectHit(ctx, centre, fill, length, width, angle, slot);
}

// The width is also the diameter of the round ends: length 10 and width 4 give an end radius of 2
// and end centres 3 either side of the hit's centre.
void DrawObroundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, const long double& length,
                    const long double& width, const long double& angle) {
    const ShapeSlot slot = RecordTurnedHit(ctx, ItemOp::Obround, centre, fill, length, width, angle);
    if (!ctx.Painting) return drawing_detail::LeaveColoursOf(ctx.DrawingBitmap, ItemOp::Obround, fill);
    drawing_detail::PaintObroundHit(ctx, centre, fill, length, width, angle, slot);
}

// The marker is a single item: its circle and arms are drawn by functions that record nothing.
void DrawOriginMarker(DrawingContext& ctx, const WorldPoint& centre) {
    drawing_detail::NewItemAt(ctx, ItemOp::Origin, centre);
    if (!ctx.Painting) return drawing_detail::LeaveColoursOf(ctx.DrawingBitmap, ItemOp::Origin, kRed);
    drawing_detail::PaintOriginMarker(ctx, centre);
}

namespace drawing_detail {

void DrawRoundHitUnrecorded(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter,
                            const ShapeSlot& slot) {
    if (ReferenceOnly(ctx)) {
        DrawRoundHitReference(ctx, centre, fill, diameter);
    } else {
        DrawRoundHitFast(ctx, centre, fill, diameter, slot);
    }
}

// The slot serves the fast path only; the reference works from the sizes and angle.
void PaintRectHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                  long double width, long double angle, const ShapeSlot& slot) {
    if (ReferenceOnly(ctx)) {
        DrawRectHitReference(ctx, centre, fill, length, width, angle);
    } else {
        DrawRectHitFast(ctx, centre, fill, length, width, angle, slot);
    }
}

void PaintObroundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                     long double width, long double angle, const ShapeSlot& slot) {
    if (ReferenceOnly(ctx)) {
        DrawObroundHitReference(ctx, centre, fill, length, width, angle);
    } else {
        DrawObroundHitFast(ctx, centre, fill, length, width, angle, slot);
    }
}

void PaintOriginMarker(DrawingContext& ctx, const WorldPoint& centre) {
    constexpr long double kArm = 18;
    // The circle's radius is 6 and the arms reach 18, so 12 of each arm shows beyond it. These are
    // world lengths, which grow with the zoom.
    DrawRoundHitUnrecorded(ctx, centre, kRed, 12);
    // Red must be set after the circle, because a round hit leaves the pen black.
    ctx.DrawingBitmap.PenColour = kRed;
    DrawSegment(ctx, Point(centre.X - kArm, centre.Y), Point(centre.X + kArm, centre.Y));
    DrawSegment(ctx, Point(centre.X, centre.Y - kArm), Point(centre.X, centre.Y + kArm));
    // Black is what a plain round hit leaves too.
    ctx.DrawingBitmap.PenColour = kBlack;
}

}  // namespace drawing_detail

HitFillBounds HitFillBoundsOf(const DrawingContext& ctx) {
    // A hit a pattern's trigonometry places on a limit lands a few ulps either side of it.
    const long double slack = kHitLimitTolerance;
    // The box grows outwards on all four sides, so a centre beyond a limit by less than the
    // tolerance still lies within it.
    return {ctx.HitLimitMin.X - slack, ctx.HitLimitMin.Y - slack, ctx.HitLimitMax.X + slack,
            ctx.HitLimitMax.Y + slack};
}

// The bounds are worked out again at each call; a loop over many hits can take them once and use
// the other overload while the limits stand.
Colour HitFillColour(const DrawingContext& ctx, const WorldPoint& centre) {
    return HitFillColour(HitFillBoundsOf(ctx), centre);
}

}  // namespace tolescope
