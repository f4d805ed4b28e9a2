// Tool hits in their three shapes, straight segments, the origin marker and the fill rule.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "render/drawing.h"
#include "render/drawing_internal.h"
#include "render/huge_round_hit.h"

namespace tolescope {

using drawing_detail::AddPixels;
using drawing_detail::AllHavePixels;
using drawing_detail::ArcVertexCount;
using drawing_detail::PixelOf;
using drawing_detail::PixelX;
using drawing_detail::PixelY;
using drawing_detail::PlacementViewOf;
using drawing_detail::VertexList;

namespace {

// Records a hit of `op` at `centre` with its shape.
void RecordHit(DrawingContext& ctx, ItemOp op, const WorldPoint& centre, Colour fill, const ItemShape& shape) {
    DisplayItem item = drawing_detail::NewItem(ctx, op);
    item.Fill = ctx.List.ColourId(fill);
    item.X = centre.X;
    item.Y = centre.Y;
    item.Ref = ctx.List.ShapeId(shape);
    ctx.List.Add(item);
}

void RecordTurnedHit(DrawingContext& ctx, ItemOp op, const WorldPoint& centre, Colour fill, long double length,
                     long double width, long double angle) {
    ItemShape shape;
    shape.Op = op;
    shape.A = length;
    shape.B = width;
    shape.C = angle;
    RecordHit(ctx, op, centre, fill, shape);
}

WorldPoint Point(long double x, long double y) { return WorldPoint{x, y, 0, 0}; }

// The round outline of radius r on n vertices, from the cache or made now.
RoundOutline& RoundOutlineFor(HitShapeCache& cache, std::int32_t r, std::size_t n) {
    for (RoundOutline& e : cache.Round.Entries) {
        if (e.Count == n && e.Radius == r) return e;
    }
    RoundOutline& e = cache.Round.Replace();
    e.Radius = r;
    e.Count = n;
    e.Dx.resize(n);
    e.Dy.resize(n);
    const double step = static_cast<double>(kTwoPi / static_cast<long double>(n));  // held as a double
    for (std::size_t i = 0; i < n; ++i) {
        const long double angle = static_cast<long double>(i) * step;
        e.Dx[i] = std::cos(angle) * r;
        e.Dy[i] = std::sin(angle) * r;
    }
    PrepareRoundStamps(e.Stamps, r, e.Dx, e.Dy);
    return e;
}

// A slot of the ring's index for `key` and `count`, from the bytes that hold their values (an
// x86 extended real fills ten of its sixteen, the rest being padding of any content). Keys
// equal in value but not in bits (0 and -0) may take two slots: a miss only makes the outline
// afresh, which gives the very values a hit would.
std::size_t OutlineIndexSlot(const std::array<long double, 3>& key, std::size_t count) {
    constexpr std::size_t kValueBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
    std::uint64_t mixed = count;
    for (const long double value : key) {
        std::array<unsigned char, sizeof(long double)> bytes{};
        std::memcpy(bytes.data(), &value, kValueBytes);
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, bytes.data(), sizeof low);
        std::memcpy(&high, bytes.data() + sizeof low, sizeof bytes - sizeof low);
        mixed = (mixed ^ low ^ (high << 48)) * 0x9E3779B97F4A7C15ull;
    }
    return static_cast<std::size_t>(mixed >> 58) % OutlineRing<TurnedOutline>::kIndexSize;
}

// A cached turned outline for `key`, or the entry to fill (Valid false) when there is none:
// the entry found last, else the one the index gives for the key.
TurnedOutline& TurnedOutlineFor(OutlineRing<TurnedOutline>& ring, const std::array<long double, 3>& key,
                                std::size_t count) {
    const auto matches = [&](const TurnedOutline& e) { return e.Valid && e.Key == key && e.Count == count; };
    if (matches(ring.Entries[ring.Last])) return ring.Entries[ring.Last];
    std::uint8_t& slot = ring.Index[OutlineIndexSlot(key, count)];
    if (matches(ring.Entries[slot])) {
        ring.Last = slot;
        return ring.Entries[slot];
    }
    ring.Last = ring.Next;
    slot = static_cast<std::uint8_t>(ring.Next);
    TurnedOutline& e = ring.Replace();
    e.Valid = false;
    e.Key = key;
    e.Count = count;
    return e;
}

// Corners relative to the centre, in this order, each turned (also by an angle of 0).
void MakeRectOutline(long double hx, long double hy, long double a, std::vector<WorldPoint>& points) {
    points = {Point(hx, hy), Point(hx, -hy), Point(-hx, -hy), Point(-hx, hy)};
    const Rotation rotation = RotationBy(a);
    for (WorldPoint& corner : points) corner = RotatePoint(corner, rotation);
}

// The quick outline of exact points: each the double nearest it (within 2^-53 of its
// magnitude, which the placement's bound already allows for; see quick_placement.h).
void QuickFromExact(const std::vector<WorldPoint>& points, QuickOutline& quick) {
    quick.X.resize(points.size());
    quick.Y.resize(points.size());
    double reach = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        quick.X[i] = ToDouble(points[i].X);
        quick.Y[i] = ToDouble(points[i].Y);
        reach = std::max({reach, std::fabs(quick.X[i]), std::fabs(quick.Y[i])});
    }
    quick.Reach = reach;
    quick.Slack = reach * 0x1p-53;
}

// An obround's outline relative to its centre: from the bottom of the right-hand end up its
// arc (its top point itself not made), then the mirror image of all that about the tool's Y
// axis, 2n + 2 points in all; turned only by an angle other than 0.
const ArcAngles& ObroundArcAngles(ArcAngles& arc, std::size_t n) {
    if (arc.Count == n) return arc;
    arc.Cos.resize(n + 1);
    arc.Sin.resize(n + 1);
    arc.QuickCos.resize(n + 1);
    arc.QuickSin.resize(n + 1);
    const long double step = kPi / static_cast<long double>(n);
    long double theta = -kHalfPi;
    for (std::size_t k = 1; k <= n; ++k) {
        arc.Cos[k] = std::cos(theta);
        arc.Sin[k] = std::sin(theta);
        arc.QuickCos[k] = static_cast<double>(arc.Cos[k]);  // within [-1, 1]
        arc.QuickSin[k] = static_cast<double>(arc.Sin[k]);
        theta += step;
    }
    arc.Count = n;
    return arc;
}

void MakeObroundOutline(long double h, long double e, std::size_t n, long double a, ArcAngles& arcCache,
                        std::vector<WorldPoint>& points) {
    const ArcAngles& arc = ObroundArcAngles(arcCache, n);
    points.resize(2 * n + 2);
    points[0] = Point(0, -h);
    for (std::size_t k = 1; k <= n; ++k) points[k] = Point(e + h * arc.Cos[k], h * arc.Sin[k]);
    for (std::size_t k = 0; k <= n; ++k) {
        const WorldPoint& source = points[n - k];
        points[n + 1 + k] = Point(-source.X, source.Y);
    }
    if (a != 0) {
        const Rotation rotation = RotationBy(a);
        for (WorldPoint& p : points) p = RotatePoint(p, rotation);
    }
}

// MakeObroundOutline's points computed in doubles, in the same steps. With B = |e| + |h|, an
// exact point has |X|, |Y| <= sqrt(2) B (|cos|, |sin| <= 1), and its double differs from it by
// the roundings of both sides: the end's point by at most 4.01 u B, u = 2^-53, then turned by
// at most 11 u B + 2 t B, t bounding the distance between the double cosine and sine used here
// and the extended ones of the exact points: the library's functions of either width lie
// within a few units of their last place of the true values (glibc documents 1 or 2), and
// double(a) within u |a| of a, so t = 2^-50 + 2^-52 |a| leaves ample room. Reach and Slack
// below are 2 B and (2^-48 + 4 t) B.
struct QuickTurn {
    double Cos = 1;
    double Sin = 0;
};

QuickTurn QuickTurnBy(long double a) {
    const double qa = ToDouble(a);
    return {std::cos(qa), std::sin(qa)};
}

void TurnQuickPoint(const QuickTurn& turn, double& x, double& y) {
    const double px = x;
    const double py = y;
    x = turn.Cos * px - turn.Sin * py;
    y = turn.Sin * px + turn.Cos * py;
}

struct QuickReach {
    double Reach = 0;
    double Slack = 0;
};

// Reach and Slack of the quick obround outline, which its size and angle alone fix.
QuickReach QuickTurnedReach(long double h, long double e, long double a) {
    const double turnError = a != 0 ? 0x1p-50 + 0x1p-52 * std::fabs(ToDouble(a)) : 0;
    const double extent = std::fabs(ToDouble(e)) + std::fabs(ToDouble(h));
    return {2 * extent, extent * (0x1p-48 + 4 * turnError)};
}

void MakeQuickObroundOutline(long double h, long double e, std::size_t n, long double a, ArcAngles& arcCache,
                             QuickOutline& quick) {
    const ArcAngles& arc = ObroundArcAngles(arcCache, n);
    const double qh = ToDouble(h);
    const double qe = ToDouble(e);
    const std::size_t count = 2 * n + 2;
    quick.X.resize(count);
    quick.Y.resize(count);
    double* x = quick.X.data();
    double* y = quick.Y.data();
    x[0] = 0;
    y[0] = -qh;
    for (std::size_t k = 1; k <= n; ++k) {
        x[k] = qe + qh * arc.QuickCos[k];
        y[k] = qh * arc.QuickSin[k];
    }
    for (std::size_t k = 0; k <= n; ++k) {
        x[n + 1 + k] = -x[n - k];
        y[n + 1 + k] = y[n - k];
    }
    if (a != 0) {
        const QuickTurn turn = QuickTurnBy(a);
        for (std::size_t i = 0; i < count; ++i) TurnQuickPoint(turn, x[i], y[i]);
    }
    const QuickReach reach = QuickTurnedReach(h, e, a);
    quick.Reach = reach.Reach;
    quick.Slack = reach.Slack;
}

// Each relative point moved by the centre, then to its pixel: in doubles where that settles the
// pixel, else from the exact point (`exactPoints()` gives them all) by the extended path. A
// point that has no pixel stops the figure: false.
template <typename ExactPoints>
bool PlaceOutline(const PlacementView& view, const QuickOutline& quick, const WorldPoint& centre,
                  ExactPoints&& exactPoints, VertexList& vertices) {
    const QuickPlacement place = QuickPlacementAt(view.Quick, centre, quick.Reach, quick.Slack);
    const std::size_t n = quick.X.size();
    const double* x = quick.X.data();
    const double* y = quick.Y.data();
    PixelPoint* placed = vertices.Items().data();
    if (QuickPlaceAll(place, x, y, n, placed)) return true;  // a settled pixel is never kNoPixel
    for (std::size_t i = 0; i < n; ++i) {
        PixelPoint& vertex = placed[i];
        const bool column = QuickColumn(place, x[i], vertex.x);
        const bool row = QuickRow(place, y[i], vertex.y);
        if (column && row) continue;
        // AddPoints(outline[i], centre) for the two coordinates the picture uses.
        const WorldPoint& point = exactPoints()[i];
        if (!column) vertex.x = PixelX(view.Mapping, point.X + centre.X);
        if (!row) vertex.y = PixelY(view.Mapping, point.Y + centre.Y);
    }
    return AllHavePixels(vertices.Items());
}

// One vertex as PlaceOutline places it: the quick point (x, y), else the exact point
// `exactPoint()` by the extended path.
template <typename ExactPoint>
PixelPoint PlaceVertex(const PlacementView& view, const QuickPlacement& place, double x, double y,
                       const WorldPoint& centre, ExactPoint&& exactPoint) {
    PixelPoint vertex;
    const bool column = QuickColumn(place, x, vertex.x);
    const bool row = QuickRow(place, y, vertex.y);
    if (column && row) return vertex;
    const WorldPoint point = exactPoint();
    if (!column) vertex.x = PixelX(view.Mapping, point.X + centre.X);
    if (!row) vertex.y = PixelY(view.Mapping, point.Y + centre.Y);
    return vertex;
}

// True when every vertex of a figure placed by `place`, its exact points within `reach` of
// its centre, has a pixel, and all those pixels lie on one side off the picture: its polygon
// would paint nothing and count its vertices alone. Each vertex's value V lies within
// place's bound (which allows for far more than the roundings of V and of the centre's
// value here) of the centre's value plus at most reach x |scale|; the 2 pixels of margin
// cover the roundings of these sums (below 2^-20 of a pixel within 2^30) and the truncation
// towards zero of a value between -1 and 0. Anything large or not finite says false.
bool WhollyOffPicture(const QuickPlacement& place, double absScale, double reach, std::int32_t width,
                      std::int32_t height) {
    const double spread = reach * absScale;
    const double column = place.ColumnBase * place.Scale;
    const double row = place.RowBase * place.Scale;
    const double columnSpread = spread + place.ColumnBound + 2;
    const double rowSpread = spread + place.RowBound + 2;
    if (!(std::fabs(column) + columnSpread < 0x1p30) || !(std::fabs(row) + rowSpread < 0x1p30)) return false;
    return column + columnSpread <= 0 || column - columnSpread >= width || row + rowSpread <= 0 ||
           row - rowSpread >= height;
}

// A turned hit wholly off the picture, as DrawTurnedHit leaves it: MoveTo its first vertex
// and the work of a polygon of `count` vertices off the picture.
void SkipOffPictureHit(Canvas& canvas, PixelPoint first, std::size_t count) {
    canvas.MoveTo(first.x, first.y);
    canvas.AddWork(count * Canvas::kVertexWork);
}

// Pen blue, MoveTo the first vertex, brush `fill`, the polygon: the end of both straight-sided
// and obround hits. A figure with a vertex that has no pixel leaves the colours only.
template <typename ExactPoints>
void DrawTurnedHit(Canvas& canvas, const PlacementView& view, const QuickOutline& outline, const WorldPoint& centre,
                   Colour fill, ExactPoints&& exactPoints) {
    canvas.PenColour = kBlue;
    canvas.BrushColour = fill;
    VertexList vertices(outline.X.size());
    if (!PlaceOutline(view, outline, centre, exactPoints, vertices)) return;
    canvas.MoveTo(vertices[0].x, vertices[0].y);
    canvas.Polygon(vertices.Items());
}

// DrawTurnedHit of a hit wholly off the picture, without its outline: only its first point,
// (x, y) turned by `a` (when `turned`), is placed, in doubles as the quick outline makes it
// within reach.Slack, else exactly as the outline makes it. False, having done nothing, for
// any other hit.
bool SkipOffPictureTurnedHit(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                             const QuickReach& reach, long double x, long double y, bool turned, long double a,
                             std::size_t count) {
    const QuickPlacement place = QuickPlacementAt(view.Quick, centre, reach.Reach, reach.Slack);
    if (!WhollyOffPicture(place, view.Quick.AbsScale, reach.Reach, canvas.Width(), canvas.Height())) return false;
    canvas.PenColour = kBlue;
    canvas.BrushColour = fill;
    double quickX = ToDouble(x);
    double quickY = ToDouble(y);
    if (turned) TurnQuickPoint(QuickTurnBy(a), quickX, quickY);
    const PixelPoint first = PlaceVertex(view, place, quickX, quickY, centre, [&] {
        const WorldPoint point = Point(x, y);
        return turned ? RotatePoint(point, RotationBy(a)) : point;
    });
    SkipOffPictureHit(canvas, first, count);
    return true;
}

// An obround's first point is (0, -h), turned by an angle other than 0 alone.
bool SkipOffPictureObround(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                           long double h, long double e, std::size_t n, long double a) {
    return SkipOffPictureTurnedHit(canvas, view, centre, fill, QuickTurnedReach(h, e, a), 0, -h, a != 0, a,
                                   2 * n + 2);
}

// A rectangle's first corner is (hx, hy), turned also by an angle of 0 (which leaves it as it
// is). Its quick corner, turned in doubles, lies within the obround's slack of the exact one:
// the same steps from a point no further from its own.
bool SkipOffPictureRect(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                        long double hx, long double hy, long double a) {
    return SkipOffPictureTurnedHit(canvas, view, centre, fill, QuickTurnedReach(hy, hx, a), hx, hy, true, a, 4);
}

// Round hits of more vertices than this (radii of kilometres at the usual zooms, only ever
// from a corrupt tool size) are painted by what they cover where that is certain: their
// polygons cost a millisecond each, in view or not. Their work counts what they paint.
constexpr std::size_t kHugeRoundVertices = 256;

// The whole bitmap in the brush: the rectangle one pixel beyond each edge, its border in the
// pen off the bitmap, its pixels counted as the canvas counts them.
void PaintWholeBitmap(Canvas& canvas) { canvas.Rectangle(-1, -1, canvas.Width() + 1, canvas.Height() + 1); }

}  // namespace

namespace drawing_detail {

void DrawRoundHitUnrecorded(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter) {
    const PlacementView& placement = PlacementViewOf(ctx);
    const ViewMapping& view = placement.Mapping;
    Canvas& canvas = ctx.DrawingBitmap;
    const PixelPoint centrePixel = PixelOf(placement, centre);
    const std::int32_t cx = centrePixel.x;
    const std::int32_t cy = centrePixel.y;
    const long double exactRadius = static_cast<long double>(diameter) / 2 * view.Scale;
    canvas.BrushColour = fill;
    canvas.PenColour = kBlack;
    if (cx == kNoPixel || cy == kNoPixel || !std::isfinite(exactRadius)) return;

    const std::int32_t r = RoundToPixel(exactRadius);
    const std::size_t n = ArcVertexCount(r, view.Scale, canvas.Height());
    canvas.MoveTo(AddPixels(cx, r), cy);
    if (n > kHugeRoundVertices) {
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
    RoundOutline& outline = RoundOutlineFor(ctx.ShapeCache, r, n);
    if (PaintRoundStamp(canvas, outline.Stamps, cx, cy)) return;
    VertexList vertices(n);
    for (std::size_t i = 0; i < n; ++i) {
        vertices[i] = {RoundToPixel(outline.Dx[i] + cx), RoundToPixel(outline.Dy[i] + cy)};
    }
    canvas.Polygon(vertices.Items());
}

}  // namespace drawing_detail

void DrawSegment(DrawingContext& ctx, const WorldPoint& a, const WorldPoint& b) {
    const PlacementView& view = PlacementViewOf(ctx);
    const PixelPoint pa = PixelOf(view, a);
    const PixelPoint pb = PixelOf(view, b);
    if (pa.x == kNoPixel || pa.y == kNoPixel || pb.x == kNoPixel || pb.y == kNoPixel) return;
    ctx.DrawingBitmap.MoveTo(pa.x, pa.y);
    ctx.DrawingBitmap.LineTo(pb.x, pb.y);
}

void DrawRoundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter) {
    ItemShape shape;
    shape.Op = ItemOp::Round;
    shape.A = diameter;
    RecordHit(ctx, ItemOp::Round, centre, fill, shape);
    drawing_detail::DrawRoundHitUnrecorded(ctx, centre, fill, diameter);
}

void DrawRectHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                 long double width, long double angle) {
    RecordTurnedHit(ctx, ItemOp::Rect, centre, fill, length, width, angle);
    drawing_detail::PaintRectHit(ctx, centre, fill, length, width, angle);
}

void DrawObroundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                    long double width, long double angle) {
    RecordTurnedHit(ctx, ItemOp::Obround, centre, fill, length, width, angle);
    drawing_detail::PaintObroundHit(ctx, centre, fill, length, width, angle);
}

void DrawOriginMarker(DrawingContext& ctx, const WorldPoint& centre) {
    DisplayItem item = drawing_detail::NewItem(ctx, ItemOp::Origin);
    item.X = centre.X;
    item.Y = centre.Y;
    ctx.List.Add(item);
    drawing_detail::PaintOriginMarker(ctx, centre);
}

namespace drawing_detail {

void PaintRectHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                  long double width, long double angle) {
    TurnedOutline& outline = TurnedOutlineFor(ctx.ShapeCache.Rect, {length, width, angle}, 4);
    if (!outline.Valid) {
        // A rectangle turned anew off the picture needs no outline (left to be made when next
        // met); one found in the cache is placed as it is, its four corners costing little.
        if (ctx.ShapeCache.SkipOffPicture &&
            SkipOffPictureRect(ctx.DrawingBitmap, PlacementViewOf(ctx), centre, fill, length / 2, width / 2,
                               DegToRad(angle))) {
            return;
        }
        MakeRectOutline(length / 2, width / 2, DegToRad(angle), outline.Points);
        QuickFromExact(outline.Points, outline.Quick);
        outline.ExactMade = true;
        outline.Valid = true;
    }
    DrawTurnedHit(ctx.DrawingBitmap, PlacementViewOf(ctx), outline.Quick, centre, fill,
                  [&outline]() -> const std::vector<WorldPoint>& { return outline.Points; });
}

void PaintObroundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                     long double width, long double angle) {
    const PlacementView& view = PlacementViewOf(ctx);
    const long double h = width / 2;
    // Unlike the round hit, the count comes from the end radius in millimetres.
    const std::size_t n = ArcVertexCount(h, view.Mapping.Scale, ctx.DrawingBitmap.Height());
    const long double e = length / 2 - h;
    // Most hits of a zoomed-in view of a big program lie off the picture: those need
    // neither an outline nor its turn.
    if (ctx.ShapeCache.SkipOffPicture && SkipOffPictureObround(ctx.DrawingBitmap, view, centre, fill, h, e, n, DegToRad(angle))) return;
    TurnedOutline& outline = TurnedOutlineFor(ctx.ShapeCache.Obround, {length, width, angle}, n);
    ArcAngles& arc = ctx.ShapeCache.ObroundArc;
    if (!outline.Valid) {
        // A tool turned anew at every hit makes its outline at every hit: the exact points wait
        // until a vertex needs them.
        MakeQuickObroundOutline(h, e, n, DegToRad(angle), arc, outline.Quick);
        outline.ExactMade = false;
        outline.Valid = true;
    }
    DrawTurnedHit(ctx.DrawingBitmap, view, outline.Quick, centre, fill,
                  [&]() -> const std::vector<WorldPoint>& {
                      if (!outline.ExactMade) {
                          MakeObroundOutline(h, e, n, DegToRad(angle), arc, outline.Points);
                          outline.ExactMade = true;
                      }
                      return outline.Points;
                  });
}

void PaintOriginMarker(DrawingContext& ctx, const WorldPoint& centre) {
    constexpr long double kArm = 18;
    DrawRoundHitUnrecorded(ctx, centre, kRed, 12);
    ctx.DrawingBitmap.PenColour = kRed;
    DrawSegment(ctx, Point(centre.X - kArm, centre.Y), Point(centre.X + kArm, centre.Y));
    DrawSegment(ctx, Point(centre.X, centre.Y - kArm), Point(centre.X, centre.Y + kArm));
    ctx.DrawingBitmap.PenColour = kBlack;
}

}  // namespace drawing_detail

Colour HitFillColour(const DrawingContext& ctx, const WorldPoint& centre) {
    // A hit a pattern's trigonometry places on a limit lands a few ulps either side of it.
    const long double slack = kHitLimitTolerance;
    const bool outside = centre.X < ctx.HitLimitMin.X - slack || centre.X > ctx.HitLimitMax.X + slack ||
                         centre.Y < ctx.HitLimitMin.Y - slack || centre.Y > ctx.HitLimitMax.Y + slack;
    return outside ? kYellow : kWhite;
}

}  // namespace tolescope
