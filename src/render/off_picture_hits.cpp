#include "render/off_picture_hits.h"

#include <cmath>

#include "render/quick_outlines.h"

namespace tolescope::drawing_detail {

namespace {

// True when every vertex of a figure placed by `place`, its exact points within `reach` of
// its centre, has a pixel, and all those pixels lie on one side off the canvas's columns or
// its band of rows (docs/rendering-exactness.md, off-picture hits). Anything large or not
// finite says false.
bool WhollyOffPicture(const QuickPlacement& place, double absScale, double reach, std::int32_t width,
                      RowRange rows) {
    const double spread = reach * absScale;
    const double column = place.ColumnBase * place.Scale;
    const double row = place.RowBase * place.Scale;
    const double columnSpread = spread + place.ColumnBound + 2;
    const double rowSpread = spread + place.RowBound + 2;
    if (!(std::fabs(column) + columnSpread < 0x1p30) || !(std::fabs(row) + rowSpread < 0x1p30)) return false;
    return column + columnSpread <= 0 || column - columnSpread >= width || row + rowSpread <= rows.Begin ||
           row - rowSpread >= rows.End;
}

// Only the first point, (x, y) turned by `radians` (when `turned`), is placed: in doubles as
// the quick outline makes it, within reach.Slack, else exactly as the outline makes it.
bool SkipOffPictureTurnedHit(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                             const QuickReach& reach, long double x, long double y, bool turned, long double radians,
                             std::size_t count) {
    const QuickPlacement place = QuickPlacementAt(view.Quick, centre, reach.Reach, reach.Slack);
    if (!WhollyOffPicture(place, view.Quick.AbsScale, reach.Reach, canvas.Width(), canvas.Band())) return false;
    canvas.PenColour = kBlue;
    canvas.BrushColour = fill;
    double quickX = ToDouble(x);
    double quickY = ToDouble(y);
    if (turned) TurnQuickPoint(QuickTurnBy(radians), quickX, quickY);
    const PixelPoint first = PlaceVertex(view, place, quickX, quickY, centre, [&] {
        const WorldPoint point{x, y, 0, 0};
        return turned ? RotatePoint(point, RotationBy(radians)) : point;
    });
    canvas.MoveTo(first.x, first.y);
    canvas.AddWork(count * Canvas::kVertexWork);
    return true;
}

}  // namespace

// An obround's first point is (0, -h), turned by an angle other than 0 alone.
bool SkipOffPictureObround(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                           long double h, long double e, std::size_t n, long double radians) {
    return SkipOffPictureTurnedHit(canvas, view, centre, fill, QuickTurnedReach(h, e, radians), 0, -h, radians != 0,
                                   radians, 2 * n + 2);
}

// A rectangle's first corner is (hx, hy), turned also by an angle of 0. Its quick corner lies
// within the obround's slack of the exact one: the same steps from a point no further from
// its own.
bool SkipOffPictureRect(Canvas& canvas, const PlacementView& view, const WorldPoint& centre, Colour fill,
                        long double hx, long double hy, long double radians) {
    return SkipOffPictureTurnedHit(canvas, view, centre, fill, QuickTurnedReach(hy, hx, radians), hx, hy, true,
                                   radians, 4);
}

}  // namespace tolescope::drawing_detail
