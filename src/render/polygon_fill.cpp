#include "render/polygon_fill.h"

#include <algorithm>

#include "render/bitmap.h"
#include "render/pixel_span.h"
#include "render/wide_int.h"

namespace tolescope {

namespace {

// Products of offsets stay below 2^62 when every coordinate is below this.
constexpr std::int64_t kSmallCoordinate = std::int64_t{1} << 28;

bool Small(const PixelPoint& p) {
    return p.x > -kSmallCoordinate && p.x < kSmallCoordinate && p.y > -kSmallCoordinate && p.y < kSmallCoordinate;
}

// The crossing of the row centre y + 1/2 with the edge from `top` down to `bottom`: the first
// pixel centre at or right of it is ceil(numerator / denominator) with
//   numerator = (2 top.x - 1) dy + (2 y + 1 - 2 top.y) dx,  denominator = 2 dy.
template <typename Wide>
void StartEdge(const PixelPoint& top, const PixelPoint& bottom, std::int32_t row, FillEdge& e) {
    const Wide dx = Wide{bottom.x} - top.x;
    const Wide dy = Wide{bottom.y} - top.y;
    const Wide numerator = (Wide{2} * top.x - 1) * dy + (Wide{2} * row + 1 - Wide{2} * top.y) * dx;
    const Wide denominator = Wide{2} * dy;
    const Wide column = CeilDiv(numerator, denominator);
    e.column = static_cast<std::int64_t>(column);
    e.remainder = static_cast<std::int64_t>(column * denominator - numerator);
    e.denominator = static_cast<std::int64_t>(denominator);
    if (e.endRow - e.firstRow < 2) return;  // never advanced: spare the division
    const std::int64_t step = 2 * (std::int64_t{bottom.x} - top.x);
    e.stepQuotient = FloorDiv(step, e.denominator);
    e.stepRemainder = step - e.stepQuotient * e.denominator;
}

void AdvanceEdge(FillEdge& e) {
    const std::int64_t excess = e.stepRemainder - e.remainder;
    if (excess > 0) {
        e.column += e.stepQuotient + 1;
        e.remainder = e.denominator - excess;
    } else {
        e.column += e.stepQuotient;
        e.remainder = -excess;
    }
}

void CollectEdges(std::span<const PixelPoint> points, RowRange rows, std::vector<FillEdge>& edges) {
    edges.clear();
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        PixelPoint top = points[i];
        PixelPoint bottom = points[(i + 1) % n];
        if (top.y == bottom.y) continue;
        if (top.y > bottom.y) std::swap(top, bottom);
        // Rows whose centre lies between the end points: top.y .. bottom.y - 1.
        const std::int32_t firstRow = std::max<std::int32_t>(top.y, rows.Begin);
        const std::int32_t endRow = std::min<std::int32_t>(bottom.y, rows.End);
        if (firstRow >= endRow) continue;
        FillEdge e;
        e.firstRow = firstRow;
        e.endRow = endRow;
        if (Small(top) && Small(bottom)) {
            StartEdge<std::int64_t>(top, bottom, firstRow, e);
        } else {
            StartEdge<Int128>(top, bottom, firstRow, e);
        }
        edges.push_back(e);
    }
    const auto byFirstRow = [](const FillEdge& a, const FillEdge& b) { return a.firstRow < b.firstRow; };
    if (edges.size() > 32) {
        std::sort(edges.begin(), edges.end(), byFirstRow);
        return;
    }
    for (std::size_t i = 1; i < edges.size(); ++i) {  // a hit's few edges: insertion is quicker
        const FillEdge e = edges[i];
        std::size_t j = i;
        for (; j > 0 && byFirstRow(e, edges[j - 1]); --j) edges[j] = edges[j - 1];
        edges[j] = e;
    }
}

std::int32_t ClampColumn(std::int64_t column, std::int32_t width) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(column, 0, width));
}

void SortSmall(std::vector<std::int32_t>& v) {
    if (v.size() > 16) {
        std::sort(v.begin(), v.end());
        return;
    }
    for (std::size_t i = 1; i < v.size(); ++i) {
        const std::int32_t x = v[i];
        std::size_t j = i;
        for (; j > 0 && v[j - 1] > x; --j) v[j] = v[j - 1];
        v[j] = x;
    }
}

void FillSpans(Colour* row, const std::vector<std::int32_t>& crossings, Colour colour) {
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        FillPixelSpan(row, crossings[i], crossings[i + 1], colour);
    }
}

// A hit's polygon: every vertex on the bitmap's rows (0 .. width, rows.Begin .. rows.End), a few rows, a few
// crossings per row. Then every number below fits easily in 32 bits and the crossings of each
// edge are one division and integer steps, with no edge list to build or sort; the pixels are
// those of the general fill. False (nothing drawn) when the polygon is not of that kind.
constexpr std::int32_t kSmallRows = 128;
constexpr std::int32_t kSmallBitmap = 4096;
constexpr std::size_t kSmallCrossings = 8;

bool FillSmallPolygon(Bitmap& bitmap, RowRange rows, Colour colour, std::span<const PixelPoint> points) {
    const std::int32_t width = bitmap.Width();
    if (width > kSmallBitmap || bitmap.Height() > kSmallBitmap) return false;
    std::int32_t top = points[0].y;
    std::int32_t bottom = points[0].y;
    for (const PixelPoint& p : points) {
        if (p.x < 0 || p.x > width || p.y < rows.Begin || p.y > rows.End) return false;
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    if (bottom - top > kSmallRows) return false;
    std::int32_t crossings[kSmallRows][kSmallCrossings];
    std::uint8_t counts[kSmallRows] = {};
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        PixelPoint a = points[i];
        PixelPoint b = points[(i + 1) % n];
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        // Row y's crossing: ceil(numerator / denominator), numerator growing by 2 dx a row
        // (the general fill's formula). The numerator stays below 2^22 and the denominator
        // at most 256, so the exact quotient is whole or at least 1/256 away from a whole
        // number, while the double quotient is within 2^-40 of it: never on the wrong side.
        const std::int32_t dx = b.x - a.x;
        const std::int32_t dy = b.y - a.y;
        if (dx == 0) {
            // Upright: ceil(((2 x - 1) dy) / (2 dy)) is x on every row.
            for (std::int32_t y = a.y; y < b.y; ++y) {
                std::uint8_t& count = counts[y - top];
                if (count == kSmallCrossings) return false;
                crossings[y - top][count++] = a.x;
            }
            continue;
        }
        // The first row's ceiling divided once, then stepped as AdvanceEdge steps it: the
        // quotient and remainder of 2 dx added at each row.
        const std::int32_t denominator = 2 * dy;
        const std::int32_t numerator = (2 * a.x - 1) * dy + dx;
        std::int32_t column = numerator / denominator;  // toward zero: the ceiling when negative
        if (column * denominator < numerator) ++column;
        if (dy == 1) {
            std::uint8_t& count = counts[a.y - top];
            if (count == kSmallCrossings) return false;
            crossings[a.y - top][count++] = column;
            continue;
        }
        std::int32_t remainder = column * denominator - numerator;  // in [0, denominator)
        std::int32_t stepQuotient = (2 * dx) / denominator;
        std::int32_t stepRemainder = 2 * dx - stepQuotient * denominator;
        if (stepRemainder < 0) {  // floored
            --stepQuotient;
            stepRemainder += denominator;
        }
        for (std::int32_t y = a.y; y < b.y; ++y) {
            std::uint8_t& count = counts[y - top];
            if (count == kSmallCrossings) return false;
            crossings[y - top][count++] = column;
            const std::int32_t excess = stepRemainder - remainder;
            if (excess > 0) {
                column += stepQuotient + 1;
                remainder = denominator - excess;
            } else {
                column += stepQuotient;
                remainder = -excess;
            }
        }
    }
    for (std::int32_t y = top; y < bottom; ++y) {
        std::int32_t* row = crossings[y - top];
        const std::size_t count = counts[y - top];
        for (std::size_t i = 1; i < count; ++i) {
            const std::int32_t x = row[i];
            std::size_t j = i;
            for (; j > 0 && row[j - 1] > x; --j) row[j] = row[j - 1];
            row[j] = x;
        }
        Colour* pixels = bitmap.Row(y);
        for (std::size_t i = 0; i + 1 < count; i += 2) {
            FillPixelSpan(pixels, ClampColumn(row[i], width), ClampColumn(row[i + 1], width), colour);
        }
    }
    return true;
}

}  // namespace

void FillPolygonEvenOdd(Bitmap& bitmap, RowRange rows, Colour colour, std::span<const PixelPoint> points,
                        PolygonScratch& scratch) {
    rows = {std::max(rows.Begin, 0), std::min(rows.End, bitmap.Height())};
    if (points.size() < 3 || bitmap.Width() <= 0 || rows.Begin >= rows.End) return;
    if (FillSmallPolygon(bitmap, rows, colour, points)) return;
    CollectEdges(points, rows, scratch.edges);
    std::vector<FillEdge>& edges = scratch.edges;
    std::vector<std::int32_t>& active = scratch.active;
    std::vector<std::int32_t>& crossings = scratch.crossings;
    active.clear();
    const std::int32_t width = bitmap.Width();
    std::size_t next = 0;
    std::int32_t row = edges.empty() ? 0 : edges.front().firstRow;
    while (next < edges.size() || !active.empty()) {
        if (active.empty()) row = edges[next].firstRow;
        while (next < edges.size() && edges[next].firstRow == row) {
            active.push_back(static_cast<std::int32_t>(next));
            ++next;
        }
        crossings.clear();
        std::size_t kept = 0;
        for (const std::int32_t index : active) {
            FillEdge& e = edges[static_cast<std::size_t>(index)];
            crossings.push_back(ClampColumn(e.column, width));
            if (row + 1 < e.endRow) {
                AdvanceEdge(e);
                active[kept++] = index;
            }
        }
        active.resize(kept);
        SortSmall(crossings);
        FillSpans(bitmap.Row(row), crossings, colour);
        ++row;
    }
}

}  // namespace tolescope
