#include "render/hit_fast_drawing.h"

#include <cmath>
#include <optional>
#include <vector>

#include "render/drawing_internal.h"
#include "render/hit_outlines.h"
#include "render/huge_obround_hit.h"
#include "render/huge_round_hit.h"
#include "render/quick_outlines.h"

namespace tolescope::drawing_detail {

namespace {

// Round hits of more vertices than this (radii of kilometres at the usual zooms, only ever
// from a corrupt tool size) are painted by what they cover where that is certain: their
// polygons of 65,536 vertices would cost as much in view or not.
constexpr std::size_t kHugeRoundVertices = 256;
// The same for an obround's ends (its polygon has twice as many and two straight sides).
constexpr std::size_t kHugeObroundVertices = 256;
// An outline's points made one by one up to this many, then all at once.
constexpr std::size_t kExactPointsAlone = 64;

// The whole bitmap in the brush: the rectangle one pixel beyond each edge, its border in the
// pen off the bitmap, its pixels counted as the canvas counts them.
void PaintWholeBitmap(Canvas& canvas) { canvas.Rectangle(-1, -1, canvas.Width() + 1, canvas.Height() + 1); }

// Pen blue, brush `fill`, then the outline placed at the centre; MoveTo its first vertex and
// the polygon, unless a vertex has no pixel. `exactPoints()` gives the exact outline,
// `exactPoint(i)` its point i.
template <typename ExactPoints, typename ExactPoint>
void DrawTurnedHit(DrawingContext& ctx, const PlacementView& view, const TurnedOutline& outline, std::size_t count,
                   const WorldPoint& centre, Colour fill, ExactPoints&& exactPoints, ExactPoint&& exactPoint) {
    Canvas& canvas = ctx.DrawingBitmap;
    canvas.PenColour = kBlue;
    canvas.BrushColour = fill;
    VertexList vertices(count);
    if (ctx.Fast.QuickPlacement && outline.QuickMade) {
        if (!PlaceOutline(view, outline.Quick, centre, exactPoint, vertices)) return;
    } else {
        const std::vector<WorldPoint>& points = exactPoints();
        for (std::size_t i = 0; i < count; ++i) {
            vertices[i] = {PixelX(view.Mapping, points[i].X + centre.X), PixelY(view.Mapping, points[i].Y + centre.Y)};
        }
        if (!AllHavePixels(vertices.Items())) return;
    }
    canvas.MoveTo(vertices[0].x, vertices[0].y);
    PaintPolygon(ctx, vertices.Items());
}

// An obround of many vertices painted by what it covers where that is certain (false: its
// polygon must be made), with the colours and the MoveTo of its first vertex that the polygon's
// drawing leaves: every vertex has its pixel there.
bool PaintHugeObroundHit(DrawingContext& ctx, const PlacementView& view, const WorldPoint& centre, Colour fill,
                         const ObroundHitShape& shape) {
    Canvas& canvas = ctx.DrawingBitmap;
    const ObroundHitPaint paint = PaintOfObroundHit(view.Mapping, centre, shape, canvas.Width(), canvas.Height());
    if (paint == ObroundHitPaint::Polygon) return false;
    canvas.PenColour = kBlue;
    canvas.BrushColour = fill;
    const WorldPoint first = ObroundFirstPoint(shape.H, shape.Radians);
    canvas.MoveTo(PixelX(view.Mapping, first.X + centre.X), PixelY(view.Mapping, first.Y + centre.Y));
    if (paint == ObroundHitPaint::WholeBitmap) PaintWholeBitmap(canvas);
    return true;
}

}  // namespace

void DrawRoundHitFast(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter,
                      const ShapeSlot& slot) {
    const FastPaths& fast = ctx.Fast;
    const PlacementView& placement = PlacementViewOf(ctx);
    const ViewMapping& view = placement.Mapping;
    Canvas& canvas = ctx.DrawingBitmap;
    const PixelPoint centrePixel = PointPixel(ctx, centre);
    const std::int32_t cx = centrePixel.x;
    const std::int32_t cy = centrePixel.y;
    const long double exactRadius = static_cast<long double>(diameter) / 2 * view.Scale;
    canvas.BrushColour = fill;
    canvas.PenColour = kBlack;
    if (cx == kNoPixel || cy == kNoPixel || !std::isfinite(exactRadius)) return;

    const std::int32_t r = RoundToPixel(exactRadius);
    const std::size_t n = ArcVertexCount(r, view.Scale, canvas.Height());
    canvas.MoveTo(AddPixels(cx, r), cy);
    if (fast.HugeRoundHit && n > kHugeRoundVertices) {
        switch (PaintOfRoundHit(cx, cy, r, n, canvas.Width(), canvas.Height())) {
            case RoundHitPaint::Nothing:
                return;
            case RoundHitPaint::WholeBitmap:
                PaintWholeBitmap(canvas);
                return;
            case RoundHitPaint::Polygon:
                break;
        }
    }
    RoundOutline fresh;
    if (!fast.ShapeCache) MakeRoundOutline(fresh, r, n, false);
    RoundOutline& outline = fast.ShapeCache ? RoundOutlineFor(ctx.ShapeCache, slot, r, n, fast.Stamps) : fresh;
    if (fast.Stamps && PaintRoundStamp(canvas, outline.Stamps, cx, cy)) return;
    VertexList vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        vertices[i] = {RoundToPixel(outline.Dx[i] + cx), RoundToPixel(outline.Dy[i] + cy)};
    }
    PaintPolygon(ctx, vertices.Items());
}

void DrawRectHitFast(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                     long double width, long double angle, const ShapeSlot& slot) {
    const FastPaths& fast = ctx.Fast;
    TurnedOutline fresh;
    TurnedOutline& outline = fast.ShapeCache ? TurnedOutlineFor(ctx.ShapeCache, slot, {length, width, angle}, 4) : fresh;
    const PlacementView& view = PlacementViewOf(ctx);
    if (!outline.Valid) {
        outline.Points = RectOutline(length / 2, width / 2, DegToRad(angle));
        outline.ExactMade = true;
        outline.Valid = true;
    }
    if (fast.QuickPlacement && !outline.QuickMade) {
        QuickFromExact(outline.Points, outline.Quick);
        outline.QuickMade = true;
    }
    DrawTurnedHit(
        ctx, view, outline, 4, centre, fill, [&outline]() -> const std::vector<WorldPoint>& { return outline.Points; },
        [&outline](std::size_t i) { return outline.Points[i]; });
}

void DrawObroundHitFast(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                        long double width, long double angle, const ShapeSlot& slot) {
    const FastPaths& fast = ctx.Fast;
    const PlacementView& view = PlacementViewOf(ctx);
    const long double h = width / 2;
    // Unlike the round hit, the count comes from the end radius in millimetres.
    const std::size_t n = ArcVertexCount(h, view.Mapping.Scale, ctx.DrawingBitmap.Height());
    const long double e = length / 2 - h;
    const long double radians = DegToRad(angle);
    if (fast.HugeObroundHit && n > kHugeObroundVertices && PaintHugeObroundHit(ctx, view, centre, fill, {h, e, radians, n})) {
        return;
    }
    TurnedOutline fresh;
    TurnedOutline& outline = fast.ShapeCache ? TurnedOutlineFor(ctx.ShapeCache, slot, {length, width, angle}, n) : fresh;
    outline.Valid = true;
    if (fast.QuickPlacement && !outline.QuickMade) {
        // A tool turned anew at every hit makes its outline at every hit: the exact points wait
        // until a vertex needs them.
        MakeQuickObroundOutline(h, e, n, radians, ctx.ShapeCache.ObroundArc, outline.Quick);
        outline.QuickMade = true;
    }
    const auto exactPoints = [&]() -> const std::vector<WorldPoint>& {
        if (!outline.ExactMade) {
            outline.Points = fast.ShapeCache ? ObroundOutline(h, e, n, radians, ObroundArcAngles(ctx.ShapeCache.ObroundArc, n))
                                             : ObroundOutline(h, e, n, radians);
            outline.ExactMade = true;
        }
        return outline.Points;
    };
    // A huge obround's far vertices are settled as saturated, its few near ones need their
    // exact points alone; past a few, or for the usual sizes, the whole outline, kept for the
    // shape's next hits.
    std::size_t alone = 0;
    std::optional<Rotation> turn;
    const auto exactPoint = [&](std::size_t i) -> WorldPoint {
        if (outline.ExactMade || n <= kHugeObroundVertices || ++alone > kExactPointsAlone) return exactPoints()[i];
        if (radians != 0 && !turn) turn = RotationBy(radians);
        return ObroundPoint(h, e, n, turn ? &*turn : nullptr, ObroundArcAngles(ctx.ShapeCache.ObroundArc, n), i);
    };
    DrawTurnedHit(ctx, view, outline, 2 * n + 2, centre, fill, exactPoints, exactPoint);
}

}  // namespace tolescope::drawing_detail
