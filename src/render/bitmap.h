// Bitmap and Canvas: the off-screen picture and the few drawing calls the system uses.
//
// Pixels are 0x00RRGGBB, row 0 at the top, stored row after row (a QImage of Format_RGB32
// can wrap them without a copy). Pixel rules:
//  - Rectangle(x1, y1, x2, y2) covers columns min..max-1 and rows min..max-1, in any corner
//    order: border pixels in the pen, the rest in the brush; nothing when a side is empty.
//  - LineTo draws with Bresenham from the current point, without the end pixel; a segment and
//    its reverse cover the same pixels apart from their excluded ends.
//  - Polygon fills by the even-odd rule (a pixel is inside when its centre is), then outlines
//    with the pen through every vertex, closed.
// Every call clips to the bitmap before it loops: any 32-bit coordinate is safe and a shape
// wholly outside costs nothing. A canvas may paint only a band of rows (SetRowBand): each
// call then paints there exactly the pixels it paints without the band, and nothing
// elsewhere, so that bands drawn apart and put together give the whole picture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/colour.h"
#include "render/pixel_point.h"
#include "render/polygon_fill.h"
#include "render/polygon_stamps.h"

namespace tolescope {

class Bitmap {
public:
    Bitmap(std::int32_t width, std::int32_t height, Colour fill = kWhite);
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    Colour Pixel(std::int32_t x, std::int32_t y) const { return pixels_[Offset(x, y)]; }
    void SetPixel(std::int32_t x, std::int32_t y, Colour c) { pixels_[Offset(x, y)] = c; }
    Colour* Row(std::int32_t y) { return pixels_.data() + Offset(0, y); }
    const Colour* Row(std::int32_t y) const { return pixels_.data() + Offset(0, y); }
    const Colour* Data() const { return pixels_.data(); }
    Colour* Data() { return pixels_.data(); }
    std::int32_t BytesPerLine() const { return width_ * 4; }
    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t Offset(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    std::int32_t width_;
    std::int32_t height_;
    std::vector<Colour> pixels_;
};

// A bitmap with its pen, brush and current point. Pen and brush keep whatever the last call
// set; nothing restores them.
class Canvas {
public:
    static constexpr std::int32_t kSize = 610;
    explicit Canvas(std::int32_t width = kSize, std::int32_t height = kSize);

    Bitmap& Pixels() { return bitmap_; }
    const Bitmap& Pixels() const { return bitmap_; }
    std::int32_t Width() const { return bitmap_.Width(); }
    std::int32_t Height() const { return bitmap_.Height(); }

    Colour PenColour = kBlack;
    Colour BrushColour = kWhite;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // With `stamps`, a polygon seen before there is painted from its stamp (the same pixels).
    void Polygon(std::span<const PixelPoint> points, PolygonStampCache* stamps = nullptr);
    void MoveTo(std::int32_t x, std::int32_t y);
    void LineTo(std::int32_t x, std::int32_t y);
    PixelPoint PenPosition() const { return pen_position_; }

    // Paints only rows top .. bottom - 1 from now on (clamped to the bitmap); the whole
    // bitmap by default and after SetRowBand(0, Height()).
    void SetRowBand(std::int32_t top, std::int32_t bottom);
    RowRange Band() const { return band_; }

private:
    Bitmap bitmap_;
    PixelPoint pen_position_;
    RowRange band_;
    PolygonScratch polygon_scratch_;
};

// Copies rows `rows` of `from` into `to`, of the same size: a band drawn apart put into the
// whole picture.
void CopyRows(const Bitmap& from, Bitmap& to, RowRange rows);

// Makes `canvas` a fresh white picture of width x height (610 x 610 unless the window's
// drawing area is another size), its band kept: pen black, brush white.
void NewDrawingBitmap(Canvas& canvas, std::int32_t width = Canvas::kSize, std::int32_t height = Canvas::kSize);

}  // namespace tolescope
