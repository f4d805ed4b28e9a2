// Small polygons painted from stamps (FastPaths::Stamps): what the fill and the outline paint
// for one vertex list, worked out once and painted again wherever the same list appears moved
// by whole pixels. Many hits repeat one tool at one angle at many places: their vertex lists,
// taken relative to the first vertex, are equal, and one stamp paints them all. A stamp is
// painted where the polygon lies wholly on the canvas's columns, on the rows of its band that
// it meets alone: there it gives the pixels of Canvas::Polygon, whose clipping to rows is
// exact (docs/rendering-exactness.md, polygon stamps).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/colour.h"
#include "render/pixel_point.h"
#include "render/polygon_fill.h"

namespace tolescope {

class Bitmap;

// Consecutive pixels of one row in one colour, starting `Offset` pixels after the stamp's
// origin in a bitmap of the stamp's RowStride: the pen's when `Pen`, else the brush's.
struct StampSegment {
    std::int32_t Offset;
    std::uint16_t Length;
    std::uint16_t Pen;  // 0 or 1
};

struct PixelStamp {
    std::vector<StampSegment> Segments;  // row after row, from the top
    // For each row of the box from Top, the first of its segments; then the segment count.
    std::vector<std::uint32_t> RowStarts;
    std::int32_t RowStride = 0;                             // the width of the bitmap it paints on
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // the vertices' box, inclusive, relative
};

// A stamp's box is at most this many pixels a side (its segments' lengths fit 16 bits).
inline constexpr std::int32_t kStampSideLimit = 255;

// The fill in `brush`, then the closed outline in `pen`, as Canvas::Polygon paints them, on
// rows `rows` alone.
void PaintPolygonPixels(Bitmap& bitmap, RowRange rows, Colour brush, Colour pen, std::span<const PixelPoint> points,
                        PolygonScratch& scratch);

// Makes `stamp` the pixels of `vertices` relative to `origin`, which lies in or beside their box,
// for bitmaps of width `rowStride`; the box is at most kStampSideLimit a side.
void MakePixelStamp(PixelStamp& stamp, std::span<const PixelPoint> vertices, PixelPoint origin,
                    std::int32_t rowStride, PolygonScratch& scratch);

// Paints `stamp` with its origin at (x, y), on its rows that lie in `rows` alone; the bitmap's
// width must be the stamp's RowStride, the stamp's box there must lie on the bitmap's columns
// and `rows` on its rows.
void PaintPixelStamp(Bitmap& bitmap, const PixelStamp& stamp, std::int32_t x, std::int32_t y, RowRange rows,
                     Colour brush, Colour pen);

// The stamps of the last polygons drawn more than once, found by their vertices relative to
// the first one. Two-way sets of entries chosen by a hash of those vertices; a list is made a
// stamp at its second appearance, so a figure drawn once costs what it did without stamps.
// A vertex relative to the first one; no initialisers, so a list of them on the stack costs
// nothing before it is written.
struct VertexOffset {
    std::int32_t x, y;
};

struct PolygonStampCache {
    static constexpr std::size_t kSets = 128;
    static constexpr std::size_t kMaxVertices = 64;
    static constexpr std::int32_t kMaxSide = 64;  // hit-sized: painting larger ones costs their pixels anyway
    struct Entry {
        std::uint64_t Hash = 0;
        std::uint64_t LastUse = 0;
        bool Used = false;
        bool Made = false;               // false: seen once, no stamp yet
        std::vector<VertexOffset> Key;   // the vertices relative to the first one
        PixelStamp Stamp;
    };
    std::vector<Entry> Entries;  // 2 * kSets once the first polygon came
    std::uint64_t Clock = 0;
};

// Paints the polygon `points`, whose bounds are `box`, on the bitmap's rows `rows` from a stamp
// and returns true when it lies wholly on the bitmap's columns, is small enough and has been
// seen before; false, painting nothing, otherwise.
bool PaintStampedPolygon(PolygonStampCache& cache, Bitmap& bitmap, RowRange rows, Colour brush, Colour pen,
                         std::span<const PixelPoint> points, const PixelBox& box, PolygonScratch& scratch);

}  // namespace tolescope
