// What the item index's two builds share (item_index.cpp, the plain one; item_index_threads.cpp,
// the same index built on several threads): where an item goes in the grid, the grid's bounds
// gathered over the items, and the hash and test of paintings alike.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "render/display_list.h"
#include "render/item_index.h"

namespace tolescope::item_index_detail {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr long double kOriginArm = 18;  // the origin marker's arms, mm (drawing.h)
inline constexpr std::uint32_t kNoCell = UINT32_MAX;

// The reach of a figure's pixels from its centre, mm; NaN when its sizes are not numbers.
inline long double ExtentOf(const ItemShape& shape) {
    switch (shape.Op) {
        case ItemOp::Round: return std::fabs(shape.A) / 2;
        case ItemOp::Rect: return (std::fabs(shape.A) + std::fabs(shape.B)) / 2;
        case ItemOp::Obround: return std::fabs(shape.A) / 2 + std::fabs(shape.B);
        default: return std::numeric_limits<long double>::infinity();
    }
}

// Same values of the fields that make an item's painting, compared as numbers (0 and -0 alike,
// a NaN like nothing).
inline bool SamePainting(const DisplayItem& a, const DisplayItem& b) {
    return a.X == b.X && a.Y == b.Y && a.Ref == b.Ref && a.Op == b.Op && a.Fill == b.Fill;
}

// A hash that agrees with SamePainting, from the item's centre in doubles (x, y): equal
// numbers have equal doubles, and adding zero makes -0 +0.
inline std::uint32_t PaintingHash(const DisplayItem& item, double x, double y) {
    std::uint64_t h = std::bit_cast<std::uint64_t>(x + 0.0) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ std::bit_cast<std::uint64_t>(y + 0.0)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ (std::uint64_t{item.Ref} << 16 | std::uint64_t{item.Fill} << 8 |
                          static_cast<std::uint64_t>(item.Op))) *
        0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(h >> 32);
}

// Where a hit or an origin marker goes in the grid: its centre in doubles and a bound on its
// box's reach about it (ItemBox's box lies within e + (|x| + e) 2^-48 of the centre, e the
// figure's extent: the roundings to doubles and the widenings of its bounds). False for the
// other items and where a value is not finite or huge: those are boxed one by one.
class GridPlaces {
public:
    explicit GridPlaces(const DisplayList& list) : extents_(list.Shapes.size() + 1) {
        for (std::size_t s = 0; s < list.Shapes.size(); ++s) {
            extents_[s] = static_cast<double>(ExtentOf(list.Shapes[s])) * (1 + 0x1p-50);
        }
        extents_.back() = static_cast<double>(kOriginArm);
    }
    std::size_t Shapes() const { return extents_.size(); }
    // The extent of shape `s`, ShapeOf's numbering: the list's shapes, then the origin marker.
    double Extent(std::size_t s) const { return extents_[s]; }
    std::size_t ShapeOf(const DisplayItem& item) const {
        return item.Op == ItemOp::Origin ? extents_.size() - 1 : item.Ref;
    }
    bool Place(const DisplayItem& item, double& x, double& y, double& reach) const {
        if (item.Op != ItemOp::Origin && !IsHitOp(item.Op)) return false;
        const double extent = extents_[ShapeOf(item)];
        x = static_cast<double>(item.X);
        y = static_cast<double>(item.Y);
        const double far = std::max(std::fabs(x), std::fabs(y)) + extent;
        if (!(far < 1e300)) return false;  // also NaN
        reach = extent + far * 0x1p-47;
        return true;
    }

private:
    std::vector<double> extents_;
};

// The centres' bounds and the count per shape of the items the grid holds. Gathered over any
// split of the items and merged, it is the same: minima, maxima and counts.
struct GridBounds {
    double MinX = kInfinity;
    double MinY = kInfinity;
    double MaxX = -kInfinity;
    double MaxY = -kInfinity;
    std::size_t Gridded = 0;
    std::vector<std::size_t> PerShape;

    explicit GridBounds(std::size_t shapes) : PerShape(shapes) {}
    void Add(const GridPlaces& places, const DisplayList& list, std::size_t first, std::size_t end) {
        // In locals: the members, stored at every item, would share their cache lines with
        // those of another thread's bounds.
        double minX = MinX, minY = MinY, maxX = MaxX, maxY = MaxY;
        std::size_t gridded = Gridded;
        std::vector<std::size_t> perShape(PerShape.size());
        double x = 0, y = 0, reach = 0;
        for (std::size_t k = first; k < end; ++k) {
            if (!places.Place(list.Items[k], x, y, reach)) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            ++gridded;
            ++perShape[places.ShapeOf(list.Items[k])];
        }
        for (std::size_t s = 0; s < perShape.size(); ++s) PerShape[s] += perShape[s];
        MinX = minX;
        MinY = minY;
        MaxX = maxX;
        MaxY = maxY;
        Gridded = gridded;
    }
    void Merge(const GridBounds& other) {
        MinX = std::min(MinX, other.MinX);
        MaxX = std::max(MaxX, other.MaxX);
        MinY = std::min(MinY, other.MinY);
        MaxY = std::max(MaxY, other.MaxY);
        Gridded += other.Gridded;
        for (std::size_t s = 0; s < PerShape.size(); ++s) PerShape[s] += other.PerShape[s];
    }
};

// The grid spans the centres of the items it holds; its cells are no smaller than the typical
// figure's reach (the geometric mean over the items: a few huge tools do not set it), and hold
// about four items each where they spread. No cell when no item goes to the grid.
inline ItemGrid GridOf(const GridPlaces& places, const GridBounds& bounds) {
    ItemGrid grid;
    if (bounds.Gridded == 0) return grid;
    double logReach = 0;
    for (std::size_t s = 0; s < bounds.PerShape.size(); ++s) {
        if (bounds.PerShape[s] > 0) {
            logReach += static_cast<double>(bounds.PerShape[s]) * std::log(std::max(places.Extent(s), 1e-6));
        }
    }
    const double span = std::max({bounds.MaxX - bounds.MinX, bounds.MaxY - bounds.MinY, 1e-9});
    const double side = std::ceil(std::sqrt(static_cast<double>(bounds.Gridded) / 4.0));
    const double typicalReach = std::exp(logReach / static_cast<double>(bounds.Gridded));
    grid.CellSize = std::max({span / std::max(side, 1.0), typicalReach, 1e-9});
    grid.OriginX = bounds.MinX;
    grid.OriginY = bounds.MinY;
    grid.Columns = std::min<std::int64_t>(static_cast<std::int64_t>((bounds.MaxX - bounds.MinX) / grid.CellSize) + 1, 4096);
    grid.Rows = std::min<std::int64_t>(static_cast<std::int64_t>((bounds.MaxY - bounds.MinY) / grid.CellSize) + 1, 4096);
    return grid;
}

// The cell of an item, or -1 for one boxed apart: not placed, or reaching further than a few
// cells (it would widen every query's band of cells). `x`, `y` and `reach` are Place's.
inline std::int64_t CellOf(const ItemGrid& grid, const GridPlaces& places, const DisplayItem& item, double& x,
                           double& y, double& reach) {
    if (grid.Columns == 0 || !places.Place(item, x, y, reach) || !(reach <= 4 * grid.CellSize)) return -1;
    const auto column =
        std::clamp<std::int64_t>(static_cast<std::int64_t>((x - grid.OriginX) / grid.CellSize), 0, grid.Columns - 1);
    const auto row =
        std::clamp<std::int64_t>(static_cast<std::int64_t>((y - grid.OriginY) / grid.CellSize), 0, grid.Rows - 1);
    return row * grid.Columns + column;
}

// A hit or an origin marker paints the same pixels in the same colours whatever the picture
// held (it sets its own pen and brush): one drawn again later, with no message between the
// two, cannot be seen. Loops over a pattern draw the same hits thousands of times; only
// crowded cells are looked at, the usual ones holding a few items. A crowded cell is read
// from its last item back with a small hash table of the paintings met, which gives each item
// the next one alike; the hashes are compared first, so that the items themselves are read
// only for those alike.
class RepaintedItems {
public:
    explicit RepaintedItems(const DisplayList& list) : list_(list) {}
    // Moves the items of cells[begin, end) (one cell, `hashes` beside them) that stay to
    // cells[write ..], in order; `write` <= `begin`. Returns the new write place.
    std::uint32_t KeepSeen(std::span<std::uint32_t> cells, std::span<const std::uint32_t> hashes,
                           std::uint32_t begin, std::uint32_t end, std::uint32_t write) {
        constexpr std::uint32_t kCrowded = 16;
        if (end - begin < kCrowded) {
            for (std::uint32_t i = begin; i < end; ++i) cells[write++] = cells[i];
            return write;
        }
        const std::size_t size = std::bit_ceil(2 * std::size_t{end - begin});
        slots_.assign(size, Slot{});
        drop_.assign(end - begin, 0);
        for (std::uint32_t i = end; i-- > begin;) {
            const std::uint32_t k = cells[i];
            const std::uint32_t hash = hashes[i];
            std::size_t s = hash & (size - 1);
            while (slots_[s].At != kEmpty &&
                   !(slots_[s].Hash == hash && SamePainting(list_.Items[cells[slots_[s].At]], list_.Items[k]))) {
                s = (s + 1) & (size - 1);
            }
            if (slots_[s].At != kEmpty && !MessageBetween(k, cells[slots_[s].At])) drop_[i - begin] = 1;
            slots_[s] = {hash, i};
        }
        for (std::uint32_t i = begin; i < end; ++i) {
            if (drop_[i - begin] == 0) cells[write++] = cells[i];
        }
        return write;
    }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    bool MessageBetween(std::uint32_t a, std::uint32_t b) const {
        const std::vector<std::uint32_t>& messages = list_.MessageItems;
        if (messages.empty()) return false;
        const auto next = std::upper_bound(messages.begin(), messages.end(), a);
        return next != messages.end() && *next < b;
    }
    // A painting met in the cell: its hash and the place in cells of its latest item.
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t At = kEmpty;
    };
    const DisplayList& list_;
    std::vector<Slot> slots_;
    std::vector<std::uint8_t> drop_;  // by place in the cell
};

}  // namespace tolescope::item_index_detail
