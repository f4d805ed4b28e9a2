/*
 * Paints rectangles, polygons and lines into an in-memory pixel array, clipped to the picture and
 * to the canvas's current band of rows. Shapes keep their unclipped coordinates while only the
 * loops are clipped, so a cut edge is not mistaken for a border. Lines depend on call order, since
 * each starts where the last move or line ended. Pen and brush colours are read at the time of
 * each call.
 */
#include "render/bitmap.h"

#include <algorithm>

#include "render/line_raster.h"
#include "render/pixel_span.h"

namespace tolescope {

namespace {

std::size_t PixelCount(std::int32_t width, std::int32_t height) {
    return static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
}

// Columns or rows lo .. hi - 1 of an extent, clipped to 0 .. limit - 1 (empty when lo >= hi).
struct Interval {
    std::int64_t lo;
    std::int64_t hi;
    bool Empty() const { return lo >= hi; }
};

Interval Clip(Interval i, std::int32_t limit) { return {std::max<std::int64_t>(i.lo, 0), std::min<std::int64_t>(i.hi, limit)}; }

}  // namespace

// Negative sizes become 0 in both the stored sides and the pixel count, so the two agree.
Bitmap::Bitmap(std::int32_t width, std::int32_t height, Colour fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(PixelCount(width, height), fill) {}

Canvas::Canvas(std::int32_t width, std::int32_t height)
    : bitmap_(width, height, kWhite), band_{0, bitmap_.Height()} {}

void Canvas::SetRowBand(std::int32_t top, std::int32_t bottom) {
    // The end is clamped from the new beginning up, so reversed bounds give an empty band: 50, 20
    // on 610 rows becomes 50 .. 50.
    band_.Begin = std::clamp(top, 0, Height());
    band_.End = std::clamp(bottom, band_.Begin, Height());
}

void Canvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const Interval columns{std::min(x1, x2), std::max(x1, x2)};
    const Interval rows{std::min(y1, y2), std::max(y1, y2)};
    if (columns.Empty() || rows.Empty()) return;
    const Interval visibleColumns = Clip(columns, Width());
    const Interval pictureRows = Clip(rows, Height());
    if (visibleColumns.Empty() || pictureRows.Empty()) return;
    const Interval visibleRows{std::max<std::int64_t>(pictureRows.lo, band_.Begin),
                               std::min<std::int64_t>(pictureRows.hi, band_.End)};
    // Borders come from the unclipped rectangle: with x from -5 to 3, left is -5 and is not drawn,
    // while right is 2 and gets the pen.
    const std::int64_t left = columns.lo;
    const std::int64_t right = columns.hi - 1;  // last covered column
    const std::int64_t top = rows.lo;
    const std::int64_t bottom = rows.hi - 1;
    for (std::int64_t y = visibleRows.lo; y < visibleRows.hi; ++y) {
        Colour* row = bitmap_.Row(static_cast<std::int32_t>(y));
        if (y == top || y == bottom) {
            FillPixelSpan(row, visibleColumns.lo, visibleColumns.hi, PenColour);
            continue;
        }
        FillPixelSpan(row, visibleColumns.lo, visibleColumns.hi, BrushColour);
        // One test a side is enough: the visible columns are not empty, so left is below the width
        // and right is at least 0.
        if (left >= visibleColumns.lo) row[left] = PenColour;
        if (right < visibleColumns.hi) row[right] = PenColour;
    }
}

void Canvas::Polygon(std::span<const PixelPoint> points, PolygonStampCache* stamps) {
    if (points.empty()) return;
    const PixelBox box = BoundsOf(points);
    // Every pixel of the fill and of the outline lies in the vertices' box: one wholly off the
    // picture paints nothing, however many edges it has to clip.
    if (box.Right < 0 || box.Bottom < band_.Begin || box.Left >= Width() || box.Top >= band_.End) return;
    // A false result means the stamps did not paint the polygon, and it is then painted directly
    // below.
    if (stamps != nullptr &&
        PaintStampedPolygon(*stamps, bitmap_, band_, BrushColour, PenColour, points, box, polygon_scratch_)) {
        return;
    }
    PaintPolygonPixels(bitmap_, band_, BrushColour, PenColour, points, polygon_scratch_);
}

void Canvas::MoveTo(std::int32_t x, std::int32_t y) { pen_position_ = {x, y}; }

void Canvas::LineTo(std::int32_t x, std::int32_t y) {
    // The line gets its true end points along with the band, and the current point moves on even
    // when nothing was visible.
    DrawLineWithoutEnd(bitmap_, band_, PenColour, pen_position_.x, pen_position_.y, x, y);
    pen_position_ = {x, y};
}

void CopyRows(const Bitmap& from, Bitmap& to, RowRange rows) {
    const std::int32_t begin = std::max(rows.Begin, 0);
    const std::int32_t end = std::min({rows.End, from.Height(), to.Height()});
    // Rows are copied as one contiguous run, which needs equal widths; otherwise nothing is
    // copied.
    if (begin >= end || from.Width() != to.Width()) return;
    std::copy(from.Row(begin), from.Row(begin) + PixelCount(from.Width(), end - begin), to.Row(begin));
}

void NewDrawingBitmap(Canvas& canvas, std::int32_t width, std::int32_t height) {
    if (canvas.Width() == width && canvas.Height() == height) {
        // Same size: repaint in place rather than free and allocate 1.5 MB again.
        Bitmap& pixels = canvas.Pixels();
        std::fill(pixels.Data(), pixels.Data() + PixelCount(pixels.Width(), pixels.Height()), kWhite);
        canvas.MoveTo(0, 0);
    } else {
        // Read before the assignment replaces the band: 0 .. 610 put back on 800 rows would leave
        // rows 610 to 799 unpainted.
        const RowRange band = canvas.Band();
        const bool whole = band.Begin <= 0 && band.End >= canvas.Height();
        canvas = Canvas(width, height);
        // A canvas that painted all its rows paints all the rows of its new size.
        if (!whole) canvas.SetRowBand(band.Begin, band.End);
    }
    canvas.PenColour = kBlack;
    canvas.BrushColour = kWhite;
}

}  // namespace tolescope
