#include "render/item_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "render/item_index_internal.h"

namespace tolescope {

using namespace item_index_detail;

namespace {

constexpr WorldRect kWholePlane{-kInfinity, -kInfinity, kInfinity, kInfinity};

// The clamp marks' sizes, mm (drawing.h).
constexpr long double kClampWidth = 60;
constexpr long double kClampHeight = 15;

// Bounds widened by a few units of their last place, for the roundings of the long double
// values to doubles.
double Lower(long double v) {
    const double d = static_cast<double>(v);
    return d - std::fabs(d) * 0x1p-50;
}
double Upper(long double v) {
    const double d = static_cast<double>(v);
    return d + std::fabs(d) * 0x1p-50;
}

WorldRect CentredBox(long double x, long double y, long double extent) {
    return {Lower(x - extent), Lower(y - extent), Upper(x + extent), Upper(y + extent)};
}

bool Finite(const WorldRect& r) {
    return std::isfinite(r.MinX) && std::isfinite(r.MinY) && std::isfinite(r.MaxX) && std::isfinite(r.MaxY);
}

}  // namespace

bool ItemBox(const DisplayList& list, const DisplayItem& item, WorldRect& box) {
    switch (item.Op) {
        case ItemOp::Message: return false;
        case ItemOp::Sheet: box = kWholePlane; return true;
        case ItemOp::Clamps: {
            const long double first = item.X - kClampWidth / 2;
            const long double second = item.Y - kClampHeight / 2;
            box = {Lower(std::min(first, second)), Lower(0), Upper(std::max(first, second) + kClampWidth),
                   Upper(kClampHeight)};
            break;
        }
        case ItemOp::Origin: box = CentredBox(item.X, item.Y, kOriginArm); break;
        default: box = CentredBox(item.X, item.Y, ExtentOf(list.ShapeOf(item))); break;
    }
    if (!Finite(box)) box = kWholePlane;
    return true;
}

bool BoxMeets(const WorldRect& box, const WorldRect& rect) {
    return !(box.MaxX < rect.MinX || box.MinX > rect.MaxX || box.MaxY < rect.MinY || box.MinY > rect.MaxY);
}

void ItemIndex::Build(const DisplayList& list, std::size_t first, std::size_t end) {
    Start(list, first, end);
    const GridPlaces places(list);
    GridBounds bounds(places.Shapes());
    bounds.Add(places, list, first, end);
    grid_ = GridOf(places, bounds);

    // The cells are filled by counting. Each item's cell and painting's hash are kept from one
    // pass over the items to the next, and the counters are read and written in loops of their
    // own: counting in the loop that works a cell out makes each counter's read wait on an
    // item's figures, several times slower.
    std::vector<std::uint32_t> itemCells(end - first);  // then each item's place in cells_
    std::vector<std::uint32_t> itemHashes(end - first);
    double x = 0, y = 0, reach = 0;
    WorldRect box;
    for (std::size_t k = first; k < end; ++k) {
        const DisplayItem& item = list.Items[k];
        const std::int64_t cell = CellOf(grid_, places, item, x, y, reach);
        if (cell >= 0) {
            reach_ = std::max(reach_, reach);
            itemCells[k - first] = static_cast<std::uint32_t>(cell);
            itemHashes[k - first] = PaintingHash(item, x, y);
        } else {
            itemCells[k - first] = kNoCell;
            if (ItemBox(list, item, box)) {
                others_.push_back(static_cast<std::uint32_t>(k));
                otherBoxes_.push_back(box);
            }
        }
    }
    // cellStart_[c + 1] is the next place of cell c while filling, then its end. Each entry
    // gets its painting's hash beside it, for DropRepaintedItems.
    cellStart_.assign(static_cast<std::size_t>(grid_.Columns * grid_.Rows) + 2, 0);
    for (const std::uint32_t cell : itemCells) {
        if (cell != kNoCell) ++cellStart_[std::size_t{cell} + 2];
    }
    for (std::size_t c = 2; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    for (std::uint32_t& cell : itemCells) {
        if (cell != kNoCell) cell = cellStart_[std::size_t{cell} + 1]++;
    }
    cells_.resize(cellStart_.back());
    std::vector<std::uint32_t> hashes(cells_.size());
    for (std::size_t k = first; k < end; ++k) {
        const std::uint32_t at = itemCells[k - first];
        if (at == kNoCell) continue;
        cells_[at] = static_cast<std::uint32_t>(k);
        hashes[at] = itemHashes[k - first];
    }
    cellStart_.pop_back();
    DropRepaintedItems(list, hashes);
}

void ItemIndex::Start(const DisplayList& list, std::size_t first, std::size_t end) {
    list_ = &list;
    generation_ = list.Generation;
    first_ = first;
    end_ = end;
    others_.clear();
    otherBoxes_.clear();
    cells_.clear();
    cellStart_.clear();
    marks_.assign((end - first + 63) / 64, 0);
    grid_ = ItemGrid{};
    reach_ = 0;
}

// Hits drawn again alike later are left out of their cells (RepaintedItems).
void ItemIndex::DropRepaintedItems(const DisplayList& list, std::span<const std::uint32_t> hashes) {
    RepaintedItems repainted(list);
    std::uint32_t write = 0;
    std::uint32_t begin = 0;
    for (std::size_t c = 0; c + 1 < cellStart_.size(); ++c) {
        const std::uint32_t end = cellStart_[c + 1];
        cellStart_[c] = write;
        write = repainted.KeepSeen(cells_, hashes, begin, end, write);
        begin = end;
    }
    cellStart_.back() = write;
    cells_.resize(write);
}

void ItemIndex::Query(const WorldRect& rect, std::vector<std::uint32_t>& out) const {
    out.clear();
    std::fill(marks_.begin(), marks_.end(), 0);
    const auto mark = [&](std::uint32_t k) {
        const std::size_t bit = k - first_;
        marks_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    };
    for (std::size_t i = 0; i < others_.size(); ++i) {
        if (BoxMeets(otherBoxes_[i], rect)) mark(others_[i]);
    }
    if (grid_.Columns > 0) {
        // Cells whose centres may have a box meeting the rectangle; within the inner ones,
        // every centre's box does.
        const auto cellOf = [&](double v, double origin, std::int64_t count) {
            const double c = std::floor((v - origin) / grid_.CellSize);
            return static_cast<std::int64_t>(std::clamp(c, -1.0, static_cast<double>(count)));
        };
        const std::int64_t c0 = std::max<std::int64_t>(cellOf(rect.MinX - reach_, grid_.OriginX, grid_.Columns), 0);
        const std::int64_t c1 = std::min<std::int64_t>(cellOf(rect.MaxX + reach_, grid_.OriginX, grid_.Columns), grid_.Columns - 1);
        const std::int64_t r0 = std::max<std::int64_t>(cellOf(rect.MinY - reach_, grid_.OriginY, grid_.Rows), 0);
        const std::int64_t r1 = std::min<std::int64_t>(cellOf(rect.MaxY + reach_, grid_.OriginY, grid_.Rows), grid_.Rows - 1);
        const WorldRect inner{rect.MinX + reach_, rect.MinY + reach_, rect.MaxX - reach_, rect.MaxY - reach_};
        WorldRect box;
        for (std::int64_t r = r0; r <= r1; ++r) {
            const double cellMinY = grid_.OriginY + static_cast<double>(r) * grid_.CellSize;
            const bool rowInside = r > 0 && r < grid_.Rows - 1 && cellMinY >= inner.MinY && cellMinY + grid_.CellSize <= inner.MaxY;
            for (std::int64_t c = c0; c <= c1; ++c) {
                const auto cell = static_cast<std::size_t>(r * grid_.Columns + c);
                const double cellMinX = grid_.OriginX + static_cast<double>(c) * grid_.CellSize;
                // Edge cells also hold the centres clamped into them: they are always tested.
                const bool inside = rowInside && c > 0 && c < grid_.Columns - 1 && cellMinX >= inner.MinX &&
                                    cellMinX + grid_.CellSize <= inner.MaxX;
                for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    const std::uint32_t k = cells_[i];
                    if (inside || (ItemBox(*list_, list_->Items[k], box), BoxMeets(box, rect))) mark(k);
                }
            }
        }
    }
    std::size_t count = 0;
    for (const std::uint64_t bits : marks_) count += static_cast<std::size_t>(std::popcount(bits));
    out.reserve(count);
    for (std::size_t w = 0; w < marks_.size(); ++w) {
        std::uint64_t bits = marks_[w];
        while (bits != 0) {
            const int bit = __builtin_ctzll(bits);
            out.push_back(static_cast<std::uint32_t>(first_ + w * 64 + static_cast<std::size_t>(bit)));
            bits &= bits - 1;
        }
    }
}

}  // namespace tolescope
