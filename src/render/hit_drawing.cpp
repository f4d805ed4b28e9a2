// Tool hits in their three shapes, straight segments, the origin marker and the fill rule.
#include <array>
#include <cmath>

#include "render/drawing.h"
#include "render/drawing_internal.h"

namespace tolescope {

using drawing_detail::AddPixels;
using drawing_detail::ArcVertexCount;
using drawing_detail::PixelX;
using drawing_detail::PixelY;
using drawing_detail::AllHavePixels;
using drawing_detail::VertexList;
using drawing_detail::WorldPointList;
using drawing_detail::ViewOf;

namespace {

TraceRecord HitRecord(const DrawingContext& ctx, TraceOp op, const WorldPoint& centre, Colour fill) {
    TraceRecord record;
    record.Block = ctx.CurrentBlock;
    record.Op = op;
    record.Fill = fill;
    record.X = ToDouble(centre.X);
    record.Y = ToDouble(centre.Y);
    return record;
}

void ShapeRecord(DrawingContext& ctx, TraceOp op, const WorldPoint& centre, Colour fill, long double length,
                 long double width, long double angle) {
    TraceRecord record = HitRecord(ctx, op, centre, fill);
    record.Length = ToDouble(length);
    record.Width = ToDouble(width);
    record.Angle = ToDouble(angle);
    ctx.Trace.Add(record);
}

// Pixel vertices of world points, in order.
template <typename Points>
void ToPixelVertices(const ViewTransform& view, const Points& world, VertexList& vertices) {
    for (std::size_t i = 0; i < vertices.Size(); ++i) {
        vertices[i] = {PixelX(view, world[i].X), PixelY(view, world[i].Y)};
    }
}

// Pen blue, MoveTo the first vertex, brush `fill`, the polygon: the end of both straight-sided
// and obround hits. A figure with a vertex that has no pixel is not drawn at all.
void OutlineHit(Canvas& canvas, const VertexList& vertices, Colour fill) {
    canvas.PenColour = kBlue;
    canvas.BrushColour = fill;
    if (!AllHavePixels(vertices.Items())) return;
    canvas.MoveTo(vertices[0].x, vertices[0].y);
    canvas.Polygon(vertices.Items());
}

WorldPoint Point(long double x, long double y) { return WorldPoint{x, y, 0, 0}; }

// An obround's outline relative to its centre: from the bottom of the right-hand end up its
// arc, then the mirror image of all that about the tool's Y axis, 2n + 2 points in all.
void ObroundOutline(long double halfWidth, long double endOffset, std::size_t n, WorldPointList& points) {
    points[0] = Point(0, -halfWidth);
    const long double step = kPi / static_cast<long double>(n);
    long double theta = -kHalfPi;
    for (std::size_t k = 1; k <= n; ++k) {
        points[k] = Point(endOffset + halfWidth * std::cos(theta), halfWidth * std::sin(theta));
        theta += step;
    }
    for (std::size_t k = 0; k <= n; ++k) {
        const WorldPoint& source = points[n - k];
        points[n + 1 + k] = Point(-source.X, source.Y);
    }
}

}  // namespace

namespace drawing_detail {

void DrawRoundHitUnrecorded(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter) {
    const ViewTransform view = ViewOf(ctx);
    Canvas& canvas = ctx.DrawingBitmap;
    const std::int32_t cx = PixelX(view, centre.X);
    const std::int32_t cy = PixelY(view, centre.Y);
    const long double exactRadius = static_cast<long double>(diameter) / 2 * view.ViewScale;
    canvas.BrushColour = fill;
    canvas.PenColour = kBlack;
    if (cx == kNoPixel || cy == kNoPixel || !std::isfinite(exactRadius)) return;

    const std::int32_t r = RoundToPixel(exactRadius);
    const std::size_t n = ArcVertexCount(r, view.ViewScale, canvas.Height());
    const double step = static_cast<double>(kTwoPi / static_cast<long double>(n));
    canvas.MoveTo(AddPixels(cx, r), cy);
    VertexList vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        const long double angle = static_cast<long double>(i) * step;
        vertices[i] = {RoundToPixel(std::cos(angle) * r + cx), RoundToPixel(std::sin(angle) * r + cy)};
    }
    canvas.Polygon(vertices.Items());
}

}  // namespace drawing_detail

void DrawSegment(DrawingContext& ctx, const WorldPoint& a, const WorldPoint& b) {
    const ViewTransform view = ViewOf(ctx);
    const std::int32_t ax = PixelX(view, a.X);
    const std::int32_t ay = PixelY(view, a.Y);
    const std::int32_t bx = PixelX(view, b.X);
    const std::int32_t by = PixelY(view, b.Y);
    if (ax == kNoPixel || ay == kNoPixel || bx == kNoPixel || by == kNoPixel) return;
    ctx.DrawingBitmap.MoveTo(ax, ay);
    ctx.DrawingBitmap.LineTo(bx, by);
}

void DrawRoundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter) {
    TraceRecord record = HitRecord(ctx, TraceOp::Round, centre, fill);
    record.Diameter = diameter;
    ctx.Trace.Add(record);
    drawing_detail::DrawRoundHitUnrecorded(ctx, centre, fill, diameter);
}

void DrawRectHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                 long double width, long double angle) {
    ShapeRecord(ctx, TraceOp::Rect, centre, fill, length, width, angle);
    const long double a = DegToRad(angle);
    const long double hx = length / 2;
    const long double hy = width / 2;
    std::array<WorldPoint, 4> corners{Point(hx, hy), Point(hx, -hy), Point(-hx, -hy), Point(-hx, hy)};
    for (WorldPoint& corner : corners) {
        corner = RotatePoint(corner, a);
        AddPoints(corner, centre, corner);
    }
    VertexList vertices(corners.size());
    ToPixelVertices(ViewOf(ctx), corners, vertices);
    OutlineHit(ctx.DrawingBitmap, vertices, fill);
}

void DrawObroundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                    long double width, long double angle) {
    ShapeRecord(ctx, TraceOp::Obround, centre, fill, length, width, angle);
    const ViewTransform view = ViewOf(ctx);
    const long double a = DegToRad(angle);
    const long double h = width / 2;
    const long double e = length / 2 - h;
    // Unlike the round hit, the count comes from the end radius in millimetres.
    const std::size_t n = ArcVertexCount(h, view.ViewScale, ctx.DrawingBitmap.Height());
    WorldPointList outline(2 * n + 2);
    ObroundOutline(h, e, n, outline);
    for (WorldPoint& p : outline.Items()) {
        if (a != 0) p = RotatePoint(p, a);
        AddPoints(p, centre, p);
    }
    VertexList vertices(outline.Size());
    ToPixelVertices(view, outline, vertices);
    OutlineHit(ctx.DrawingBitmap, vertices, fill);
}

void DrawOriginMarker(DrawingContext& ctx, const WorldPoint& centre) {
    TraceRecord record;
    record.Block = ctx.CurrentBlock;
    record.Op = TraceOp::Origin;
    record.X = ToDouble(centre.X);
    record.Y = ToDouble(centre.Y);
    ctx.Trace.Add(record);
    constexpr long double kArm = 18;
    drawing_detail::DrawRoundHitUnrecorded(ctx, centre, kRed, 12);
    ctx.DrawingBitmap.PenColour = kRed;
    DrawSegment(ctx, Point(centre.X - kArm, centre.Y), Point(centre.X + kArm, centre.Y));
    DrawSegment(ctx, Point(centre.X, centre.Y - kArm), Point(centre.X, centre.Y + kArm));
    ctx.DrawingBitmap.PenColour = kBlack;
}

Colour HitFillColour(const DrawingContext& ctx, const WorldPoint& centre) {
    const bool outside = centre.X < ctx.HitLimitMin.X || centre.X > ctx.HitLimitMax.X ||
                         centre.Y < ctx.HitLimitMin.Y || centre.Y > ctx.HitLimitMax.Y;
    return outside ? kYellow : kWhite;
}

}  // namespace tolescope
