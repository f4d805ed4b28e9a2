#include "render/item_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace tolescope {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr WorldRect kWholePlane{-kInfinity, -kInfinity, kInfinity, kInfinity};

// The clamp marks' sizes, mm (drawing.h).
constexpr long double kClampWidth = 60;
constexpr long double kClampHeight = 15;
constexpr long double kOriginArm = 18;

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

// The reach of a figure's pixels from its centre, mm; NaN when its sizes are not numbers.
long double ExtentOf(const ItemShape& shape) {
    switch (shape.Op) {
        case ItemOp::Round: return std::fabs(shape.A) / 2;
        case ItemOp::Rect: return (std::fabs(shape.A) + std::fabs(shape.B)) / 2;
        case ItemOp::Obround: return std::fabs(shape.A) / 2 + std::fabs(shape.B);
        default: return std::numeric_limits<long double>::infinity();
    }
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

namespace {

// Same values of the fields that make an item's painting, compared as numbers (0 and -0 alike,
// a NaN like nothing).
bool SamePainting(const DisplayItem& a, const DisplayItem& b) {
    return a.X == b.X && a.Y == b.Y && a.Ref == b.Ref && a.Op == b.Op && a.Fill == b.Fill;
}

// A hash that agrees with SamePainting, from the item's centre in doubles (x, y): equal
// numbers have equal doubles, and adding zero makes -0 +0.
std::uint32_t PaintingHash(const DisplayItem& item, double x, double y) {
    std::uint64_t h = std::bit_cast<std::uint64_t>(x + 0.0) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ std::bit_cast<std::uint64_t>(y + 0.0)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 31) ^ (std::uint64_t{item.Ref} << 16 | std::uint64_t{item.Fill} << 8 |
                          static_cast<std::uint64_t>(item.Op))) *
        0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(h >> 32);
}

// Where a hit or an origin marker goes in the grid: its centre in doubles and a bound on its
// box's reach about it (ItemBox's box lies within e + (|x| + e) 2^-48 of the centre, e the
// figure's extent: the roundings to doubles and the widenings of Lower and Upper). False for
// the other items and where a value is not finite or huge: those are boxed one by one.
class GridPlaces {
public:
    explicit GridPlaces(const DisplayList& list) : extents_(list.Shapes.size() + 1) {
        for (std::size_t s = 0; s < list.Shapes.size(); ++s) {
            extents_[s] = static_cast<double>(ExtentOf(list.Shapes[s])) * (1 + 0x1p-50);
        }
        extents_.back() = static_cast<double>(kOriginArm);
    }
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

}  // namespace

void ItemIndex::Build(const DisplayList& list, std::size_t first, std::size_t end) {
    list_ = &list;
    generation_ = list.Generation;
    first_ = first;
    end_ = end;
    others_.clear();
    otherBoxes_.clear();
    cells_.clear();
    cellStart_.clear();
    marks_.assign((end - first + 63) / 64, 0);
    columns_ = rows_ = 0;
    reach_ = 0;

    // The grid spans the centres of the items it holds; its cells are no smaller than the
    // typical figure's reach (the geometric mean over the items: a few huge tools do not
    // set it).
    const GridPlaces places(list);
    std::vector<std::size_t> perShape(list.Shapes.size() + 1);
    std::size_t gridded = 0;
    double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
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
    if (gridded > 0) {
        double logReach = 0;
        for (std::size_t s = 0; s < perShape.size(); ++s) {
            if (perShape[s] > 0) logReach += static_cast<double>(perShape[s]) * std::log(std::max(places.Extent(s), 1e-6));
        }
        // About four items a cell where they spread.
        const double span = std::max({maxX - minX, maxY - minY, 1e-9});
        const double side = std::ceil(std::sqrt(static_cast<double>(gridded) / 4.0));
        const double typicalReach = std::exp(logReach / static_cast<double>(gridded));
        cellSize_ = std::max({span / std::max(side, 1.0), typicalReach, 1e-9});
        originX_ = minX;
        originY_ = minY;
        columns_ = std::min<std::int64_t>(static_cast<std::int64_t>((maxX - minX) / cellSize_) + 1, 4096);
        rows_ = std::min<std::int64_t>(static_cast<std::int64_t>((maxY - minY) / cellSize_) + 1, 4096);
    }
    // Items reaching further than a few cells are tested at every query instead: they would
    // widen every query's band of cells. The cells are filled by counting. Each item's cell and
    // painting's hash are kept from one pass over the items to the next, and the counters are
    // read and written in loops of their own: counting in the loop that works a cell out makes
    // each counter's read wait on an item's figures, several times slower.
    const double gridReach = 4 * cellSize_;
    const auto cellOf = [&](const DisplayItem& item) -> std::int64_t {
        if (columns_ == 0 || !places.Place(item, x, y, reach) || !(reach <= gridReach)) return -1;
        const auto column = std::clamp<std::int64_t>(static_cast<std::int64_t>((x - originX_) / cellSize_), 0, columns_ - 1);
        const auto row = std::clamp<std::int64_t>(static_cast<std::int64_t>((y - originY_) / cellSize_), 0, rows_ - 1);
        return row * columns_ + column;
    };
    constexpr std::uint32_t kNoCell = UINT32_MAX;
    std::vector<std::uint32_t> itemCells(end - first);  // then each item's place in cells_
    std::vector<std::uint32_t> itemHashes(end - first);
    WorldRect box;
    for (std::size_t k = first; k < end; ++k) {
        const DisplayItem& item = list.Items[k];
        const std::int64_t cell = cellOf(item);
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
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 2, 0);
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

// A hit or an origin marker paints the same pixels in the same colours whatever the picture
// held (it sets its own pen and brush): one drawn again later, with no message between the
// two, cannot be seen. Loops over a pattern draw the same hits thousands of times; only
// crowded cells are looked at, the usual ones holding a few items. A crowded cell is read
// from its last item back with a small hash table of the paintings met, which gives each
// item the next one alike; the hashes are compared first, so that the items themselves are
// read only for those alike.
void ItemIndex::DropRepaintedItems(const DisplayList& list, std::span<const std::uint32_t> hashes) {
    constexpr std::uint32_t kCrowded = 16;
    constexpr std::uint32_t kEmpty = UINT32_MAX;
    const auto messageBetween = [&list](std::uint32_t a, std::uint32_t b) {
        if (list.MessageItems.empty()) return false;
        const auto next = std::upper_bound(list.MessageItems.begin(), list.MessageItems.end(), a);
        return next != list.MessageItems.end() && *next < b;
    };
    // A painting met in the cell: its hash and the place in cells_ of its latest item.
    struct Slot {
        std::uint32_t Hash = 0;
        std::uint32_t At = kEmpty;
    };
    std::vector<Slot> slots;
    std::vector<std::uint8_t> drop;  // by place in the cell
    std::uint32_t write = 0;
    std::uint32_t begin = 0;
    for (std::size_t c = 0; c + 1 < cellStart_.size(); ++c) {
        const std::uint32_t end = cellStart_[c + 1];
        cellStart_[c] = write;
        if (end - begin < kCrowded) {
            for (std::uint32_t i = begin; i < end; ++i) cells_[write++] = cells_[i];
            begin = end;
            continue;
        }
        const std::size_t size = std::bit_ceil(2 * std::size_t{end - begin});
        slots.assign(size, Slot{});
        drop.assign(end - begin, 0);
        for (std::uint32_t i = end; i-- > begin;) {
            const std::uint32_t k = cells_[i];
            const std::uint32_t hash = hashes[i];
            std::size_t s = hash & (size - 1);
            while (slots[s].At != kEmpty &&
                   !(slots[s].Hash == hash && SamePainting(list.Items[cells_[slots[s].At]], list.Items[k]))) {
                s = (s + 1) & (size - 1);
            }
            if (slots[s].At != kEmpty && !messageBetween(k, cells_[slots[s].At])) drop[i - begin] = 1;
            slots[s] = {hash, i};
        }
        for (std::uint32_t i = begin; i < end; ++i) {
            if (drop[i - begin] == 0) cells_[write++] = cells_[i];
        }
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
    if (columns_ > 0) {
        // Cells whose centres may have a box meeting the rectangle; within the inner ones,
        // every centre's box does.
        const auto cellOf = [&](double v, double origin, std::int64_t count) {
            const double c = std::floor((v - origin) / cellSize_);
            return static_cast<std::int64_t>(std::clamp(c, -1.0, static_cast<double>(count)));
        };
        const std::int64_t c0 = std::max<std::int64_t>(cellOf(rect.MinX - reach_, originX_, columns_), 0);
        const std::int64_t c1 = std::min<std::int64_t>(cellOf(rect.MaxX + reach_, originX_, columns_), columns_ - 1);
        const std::int64_t r0 = std::max<std::int64_t>(cellOf(rect.MinY - reach_, originY_, rows_), 0);
        const std::int64_t r1 = std::min<std::int64_t>(cellOf(rect.MaxY + reach_, originY_, rows_), rows_ - 1);
        const WorldRect inner{rect.MinX + reach_, rect.MinY + reach_, rect.MaxX - reach_, rect.MaxY - reach_};
        WorldRect box;
        for (std::int64_t r = r0; r <= r1; ++r) {
            const double cellMinY = originY_ + static_cast<double>(r) * cellSize_;
            const bool rowInside = r > 0 && r < rows_ - 1 && cellMinY >= inner.MinY && cellMinY + cellSize_ <= inner.MaxY;
            for (std::int64_t c = c0; c <= c1; ++c) {
                const auto cell = static_cast<std::size_t>(r * columns_ + c);
                const double cellMinX = originX_ + static_cast<double>(c) * cellSize_;
                // Edge cells also hold the centres clamped into them: they are always tested.
                const bool inside = rowInside && c > 0 && c < columns_ - 1 && cellMinX >= inner.MinX &&
                                    cellMinX + cellSize_ <= inner.MaxX;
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
