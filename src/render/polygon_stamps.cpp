#include "render/polygon_stamps.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "render/bitmap.h"
#include "render/line_raster.h"

namespace tolescope {

namespace {

// Four pixels at once in the vector registers every x86-64 has (GCC and Clang vector types;
// the loads and stores go through memcpy, so no alignment is assumed).
typedef std::uint32_t PixelQuad __attribute__((vector_size(16)));

void StoreQuad(std::uint32_t* p, PixelQuad q) { std::memcpy(p, &q, sizeof q); }

// The hash of a vertex list: a sum of products by one odd constant per place, which has no
// chain of dependent steps from vertex to vertex, then mixed once.
constexpr std::array<std::uint64_t, PolygonStampCache::kMaxVertices> MakeVertexMultipliers() {
    std::array<std::uint64_t, PolygonStampCache::kMaxVertices> m{};
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t& v : m) {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        v = (z ^ (z >> 31)) | 1;
    }
    return m;
}
constexpr std::array<std::uint64_t, PolygonStampCache::kMaxVertices> kVertexMultipliers = MakeVertexMultipliers();

bool SameOffsets(const std::vector<VertexOffset>& key, const VertexOffset* offsets, std::size_t n) {
    if (key.size() != n) return false;
    bool same = true;
    for (std::size_t i = 0; i < n; ++i) same &= key[i].x == offsets[i].x && key[i].y == offsets[i].y;
    return same;
}

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0x7FB5D329728EA185ull;
    h ^= h >> 27;
    return h;
}

}  // namespace

void PaintPolygonPixels(Bitmap& bitmap, RowRange rows, Colour brush, Colour pen, std::span<const PixelPoint> points,
                        PolygonScratch& scratch) {
    FillPolygonEvenOdd(bitmap, rows, brush, points, scratch);
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[i + 1 == n ? 0 : i + 1];
        DrawLineWithoutEnd(bitmap, rows, pen, a.x, a.y, b.x, b.y);
    }
}

void MakePixelStamp(PixelStamp& stamp, std::span<const PixelPoint> vertices, PixelPoint origin,
                    std::int32_t rowStride, PolygonScratch& scratch) {
    stamp.RowStride = rowStride;
    const PixelBox box = BoundsOf(vertices);
    stamp.Left = box.Left - origin.x;
    stamp.Right = box.Right - origin.x;
    stamp.Top = box.Top - origin.y;
    stamp.Bottom = box.Bottom - origin.y;
    constexpr Colour kUntouched = 0, kBrush = 1, kPen = 2;
    Bitmap local(box.Right - box.Left + 1, box.Bottom - box.Top + 1, kUntouched);
    PixelPoint moved[PolygonStampCache::kMaxVertices];
    std::vector<PixelPoint> movedOnHeap;
    std::span<PixelPoint> movedPoints(moved, vertices.size());
    if (vertices.size() > PolygonStampCache::kMaxVertices) {
        movedOnHeap.resize(vertices.size());
        movedPoints = movedOnHeap;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        movedPoints[i] = {vertices[i].x - box.Left, vertices[i].y - box.Top};
    }
    PaintPolygonPixels(local, {0, local.Height()}, kBrush, kPen, movedPoints, scratch);
    stamp.Segments.clear();
    stamp.RowStarts.clear();
    for (std::int32_t y = 0; y < local.Height(); ++y) {
        stamp.RowStarts.push_back(static_cast<std::uint32_t>(stamp.Segments.size()));
        const Colour* row = local.Row(y);
        for (std::int32_t x = 0; x < local.Width();) {
            const Colour role = row[x];
            if (role == kUntouched) {
                ++x;
                continue;
            }
            std::int32_t end = x + 1;
            while (end < local.Width() && row[end] == role) ++end;
            const std::int32_t stampRow = y + box.Top - origin.y;
            const std::int32_t stampColumn = x + box.Left - origin.x;
            stamp.Segments.push_back({stampRow * rowStride + stampColumn, static_cast<std::uint16_t>(end - x),
                                      static_cast<std::uint16_t>(role == kPen ? 1 : 0)});
            x = end;
        }
    }
    stamp.RowStarts.push_back(static_cast<std::uint32_t>(stamp.Segments.size()));
}

void PaintPixelStamp(Bitmap& bitmap, const PixelStamp& stamp, std::int32_t x, std::int32_t y, RowRange rows,
                     Colour brush, Colour pen) {
    // The stamp's rows within `rows`: its segments are row after row, so they are one run.
    const auto rowCount = static_cast<std::int64_t>(stamp.RowStarts.size()) - 1;
    const std::int64_t top = std::int64_t{y} + stamp.Top;
    const std::int64_t firstRow = std::clamp<std::int64_t>(rows.Begin - top, 0, rowCount);
    const std::int64_t endRow = std::clamp<std::int64_t>(rows.End - top, firstRow, rowCount);
    const StampSegment* segment = stamp.Segments.data() + stamp.RowStarts[static_cast<std::size_t>(firstRow)];
    const StampSegment* const segmentsEnd = stamp.Segments.data() + stamp.RowStarts[static_cast<std::size_t>(endRow)];
    // Stores alone, four pixels at once: a segment of four pixels or more is painted four at a
    // time, its last four overlapping the ones before, and one of one to three pixels by its
    // first, middle and last (painting a pixel twice with its own colour changes nothing, and
    // no pixel-by-pixel tail is left: a hit's segments are short).
    const Colour colours[2] = {brush, pen};
    const PixelQuad quads[2] = {{brush, brush, brush, brush}, {pen, pen, pen, pen}};
    // The origin may lie off the bitmap; every segment painted lies on it.
    const std::ptrdiff_t origin = std::ptrdiff_t{y} * bitmap.Width() + x;
    Colour* const pixels = bitmap.Data();
    for (; segment != segmentsEnd; ++segment) {
        const StampSegment& s = *segment;
        Colour* out = pixels + (origin + s.Offset);
        const std::uint32_t length = s.Length;
        if (length < 4) {
            const Colour colour = colours[s.Pen];
            out[0] = colour;
            out[length / 2] = colour;
            out[length - 1] = colour;
            continue;
        }
        const PixelQuad quad = quads[s.Pen];
        if (length < 8) {
            StoreQuad(out, quad);
            StoreQuad(out + length - 4, quad);
            continue;
        }
        for (std::uint32_t i = 0; i + 8 < length; i += 8) {
            StoreQuad(out + i, quad);
            StoreQuad(out + i + 4, quad);
        }
        StoreQuad(out + length - 8, quad);
        StoreQuad(out + length - 4, quad);
    }
}

bool PaintStampedPolygon(PolygonStampCache& cache, Bitmap& bitmap, RowRange rows, Colour brush, Colour pen,
                         std::span<const PixelPoint> points, const PixelBox& box, PolygonScratch& scratch) {
    const std::size_t n = points.size();
    if (n == 0 || n > PolygonStampCache::kMaxVertices) return false;
    if (box.Left < 0 || box.Right >= bitmap.Width()) return false;
    // The box's sides in 64 bits: a polygon may span the whole int range (a hit far off the sheet).
    const std::int64_t side = std::max(std::int64_t{box.Right} - box.Left, std::int64_t{box.Bottom} - box.Top);
    if (side >= PolygonStampCache::kMaxSide) return false;

    // The box meets the bitmap's rows (Canvas::Polygon paints nothing otherwise) and is small:
    // every coordinate is below 2^31 / 2, so the differences fit.
    const PixelPoint origin = points[0];
    VertexOffset relative[PolygonStampCache::kMaxVertices];
    std::uint64_t sum = n;
    for (std::size_t i = 0; i < n; ++i) {
        relative[i] = {points[i].x - origin.x, points[i].y - origin.y};
        const std::uint64_t both = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(relative[i].x)) << 32) |
                                   static_cast<std::uint32_t>(relative[i].y);
        sum += both * kVertexMultipliers[i];
    }
    const std::uint64_t hash = Mix(sum);
    if (cache.Entries.empty()) cache.Entries.resize(2 * PolygonStampCache::kSets);
    const std::size_t set = static_cast<std::size_t>(hash % PolygonStampCache::kSets);
    PolygonStampCache::Entry* ways[2] = {&cache.Entries[2 * set], &cache.Entries[2 * set + 1]};
    const std::uint64_t now = ++cache.Clock;
    for (PolygonStampCache::Entry* e : ways) {
        if (!e->Used || e->Hash != hash) continue;
        e->LastUse = now;
        if (e->Made) {
            if (!SameOffsets(e->Key, relative, n)) return false;
            if (e->Stamp.RowStride != bitmap.Width()) MakePixelStamp(e->Stamp, points, origin, bitmap.Width(), scratch);
        } else {
            // The second appearance: the stamp is made of these very vertices, whatever the
            // first ones were.
            e->Key.assign(relative, relative + n);
            MakePixelStamp(e->Stamp, points, origin, bitmap.Width(), scratch);
            e->Made = true;
        }
        PaintPixelStamp(bitmap, e->Stamp, origin.x, origin.y, rows, brush, pen);
        return true;
    }
    // First appearance: remember it in the way seen longest ago, an unstamped one first.
    PolygonStampCache::Entry* victim = ways[0];
    const auto rank = [](const PolygonStampCache::Entry* e) { return e->Used ? (e->Made ? 2u : 1u) : 0u; };
    if (rank(ways[1]) < rank(ways[0]) || (rank(ways[1]) == rank(ways[0]) && ways[1]->LastUse < ways[0]->LastUse)) {
        victim = ways[1];
    }
    victim->Used = true;
    victim->Made = false;
    victim->Hash = hash;
    victim->LastUse = now;
    return false;
}

}  // namespace tolescope
