#include "render/item_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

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

    // Gridded items: finite boxes about their centre; the grid spans their centres.
    std::vector<std::uint32_t> gridded;
    gridded.reserve(end - first);
    double minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    double logReach = 0;  // sum of the logarithms of the reaches, for their geometric mean
    WorldRect box;
    for (std::size_t k = first; k < end; ++k) {
        const DisplayItem& item = list.Items[k];
        if (!ItemBox(list, item, box)) continue;
        const bool centred = item.Op != ItemOp::Sheet && item.Op != ItemOp::Clamps && Finite(box);
        if (!centred) {
            others_.push_back(static_cast<std::uint32_t>(k));
            otherBoxes_.push_back(box);
            continue;
        }
        gridded.push_back(static_cast<std::uint32_t>(k));
        const double x = static_cast<double>(item.X);
        const double y = static_cast<double>(item.Y);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        logReach += std::log(std::max({x - box.MinX, box.MaxX - x, y - box.MinY, box.MaxY - y, 1e-6}));
    }
    if (gridded.empty()) {
        columns_ = rows_ = 0;
        reach_ = 0;
        return;
    }
    // About four items a cell where they spread, and cells no smaller than the typical
    // figure's reach (the geometric mean: a few huge tools do not set it).
    const double span = std::max({maxX - minX, maxY - minY, 1e-9});
    const double side = std::ceil(std::sqrt(static_cast<double>(gridded.size()) / 4.0));
    const double typicalReach = std::exp(logReach / static_cast<double>(gridded.size()));
    cellSize_ = std::max({span / std::max(side, 1.0), typicalReach, 1e-9});
    originX_ = minX;
    originY_ = minY;
    columns_ = std::min<std::int64_t>(static_cast<std::int64_t>((maxX - minX) / cellSize_) + 1, 4096);
    rows_ = std::min<std::int64_t>(static_cast<std::int64_t>((maxY - minY) / cellSize_) + 1, 4096);
    // Boxes reaching further than a few cells are tested at every query instead: they would
    // widen every query's band of cells.
    const double gridReach = 4 * cellSize_;
    reach_ = 0;
    std::vector<std::uint32_t> cellOf(gridded.size());
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    std::size_t kept = 0;
    for (const std::uint32_t k : gridded) {
        const DisplayItem& item = list.Items[k];
        ItemBox(list, item, box);
        const double x = static_cast<double>(item.X);
        const double y = static_cast<double>(item.Y);
        const double itemReach = std::max({x - box.MinX, box.MaxX - x, y - box.MinY, box.MaxY - y});
        if (!(itemReach <= gridReach)) {
            others_.push_back(k);
            otherBoxes_.push_back(box);
            continue;
        }
        reach_ = std::max(reach_, itemReach * (1 + 0x1p-40));
        const auto column = std::clamp<std::int64_t>(static_cast<std::int64_t>((x - originX_) / cellSize_), 0, columns_ - 1);
        const auto row = std::clamp<std::int64_t>(static_cast<std::int64_t>((y - originY_) / cellSize_), 0, rows_ - 1);
        const auto cell = static_cast<std::uint32_t>(row * columns_ + column);
        gridded[kept] = k;
        cellOf[kept++] = cell;
        ++cellStart_[cell + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cells_.resize(kept);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < kept; ++i) cells_[fill[cellOf[i]]++] = gridded[i];
    DropRepaintedItems(list);
}

// A hit or an origin marker paints the same pixels in the same colours whatever the picture
// held (it sets its own pen and brush): one drawn again later, with no message between the
// two, cannot be seen. Loops over a pattern draw the same hits thousands of times; only
// crowded cells are looked at, the usual ones holding a few items.
void ItemIndex::DropRepaintedItems(const DisplayList& list) {
    constexpr std::uint32_t kCrowded = 16;
    const auto key = [&list](std::uint32_t k) {
        const DisplayItem& item = list.Items[k];
        return std::tuple(item.X, item.Y, item.Ref, item.Op, item.Fill);
    };
    const auto messageBetween = [&list](std::uint32_t a, std::uint32_t b) {
        const auto next = std::upper_bound(list.MessageItems.begin(), list.MessageItems.end(), a);
        return next != list.MessageItems.end() && *next < b;
    };
    std::uint32_t write = 0;
    std::vector<std::uint32_t> starts(cellStart_.size());
    for (std::size_t c = 0; c + 1 < cellStart_.size(); ++c) {
        const std::uint32_t begin = cellStart_[c];
        const std::uint32_t end = cellStart_[c + 1];
        starts[c] = write;
        if (end - begin < kCrowded) {
            for (std::uint32_t i = begin; i < end; ++i) cells_[write++] = cells_[i];
            continue;
        }
        std::sort(cells_.begin() + begin, cells_.begin() + end, [&](std::uint32_t a, std::uint32_t b) {
            const auto ka = key(a);
            const auto kb = key(b);
            return ka < kb || (!(kb < ka) && a < b);
        });
        for (std::uint32_t i = begin; i < end; ++i) {
            const std::uint32_t k = cells_[i];
            const bool repainted = i + 1 < end && key(cells_[i + 1]) == key(k) && !messageBetween(k, cells_[i + 1]);
            if (!repainted) cells_[write++] = k;
        }
    }
    starts.back() = write;
    cellStart_ = std::move(starts);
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
