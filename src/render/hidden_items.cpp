#include "render/hidden_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/item_index.h"
#include "render/maths.h"

namespace tolescope {

namespace {

using namespace item_rows_detail;

// The whole-pixel roundings, as ItemRows's rows.
constexpr double kColumnSlack = 2;

// How far a vertex may lie from the exact outline: truncated to its pixel (turned hits), or
// rounded about a truncated centre (round hits), with room for the doubles' error.
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kTurnedMove = kSqrt2 + 1e-2;
constexpr double kRoundMove = kSqrt2 + kSqrt2 / 2 + 1e-2;
// The depth of a chord under its arc is at most 1 - cos(pi / 24) of the radius: every arc has
// at least 24 vertices a turn (ArcVertexCount).
const double kChordFloor = std::cos(3.14159265358979323846 / 24) - 1e-9;

bool Small(double v) { return std::fabs(v) < kValueLimit; }

double NoReach() { return std::numeric_limits<double>::quiet_NaN(); }

struct HalfExtents {
    double X = -1;
    double Y = -1;
};

// The largest axis-aligned box about the centre (half-extents u, v) inside a rectangle of
// half-sides p, q turned by an angle of |cos| c and |sin| s: its corners within the rectangle,
// u c + v s <= p and u s + v c <= q. The best box lies on a corner or an edge of that region.
HalfExtents BoxInTurnedRectangle(double p, double q, double c, double s) {
    HalfExtents best;
    if (!(p > 0) || !(q > 0)) return best;
    const auto fits = [&](double u, double v) {
        return u >= 0 && v >= 0 && u * c + v * s <= p && u * s + v * c <= q;
    };
    const auto consider = [&](double u, double v) {
        u *= 1 - 1e-9;
        v *= 1 - 1e-9;
        if (fits(u, v) && (best.X < 0 || u * v > best.X * best.Y)) best = {u, v};
    };
    consider(std::min(p, q) / (c + s), std::min(p, q) / (c + s));
    const double det = c * c - s * s;
    if (std::fabs(det) > 1e-9) consider((p * c - q * s) / det, (q * c - p * s) / det);
    if (c > 0 && s > 0) {
        consider(p / (2 * c), p / (2 * s));
        consider(q / (2 * s), q / (2 * c));
    }
    return best;
}

// The inner box's half-extents of a hit's shape, pixels, about its exact centre.
HalfExtents InnerOf(const ItemShape& shape, double scale) {
    const double a = std::fabs(static_cast<double>(shape.A));
    const double b = std::fabs(static_cast<double>(shape.B));
    if (!(a < kValueLimit) || !(b < kValueLimit)) return {};
    switch (shape.Op) {
        case ItemOp::Round: {
            // Vertices on a circle of the radius rounded, about the centre's pixel.
            const double radius = (a / 2 * scale - 0.5 - 1e-6) * kChordFloor - kRoundMove;
            if (!(radius > 0)) return {};
            return {radius / kSqrt2, radius / kSqrt2};
        }
        case ItemOp::Rect:
        case ItemOp::Obround: {
            const Rotation turn = RotationBy(DegToRad(shape.C));
            const double c = std::fabs(static_cast<double>(turn.Cos));
            const double s = std::fabs(static_cast<double>(turn.Sin));
            if (!std::isfinite(c) || !std::isfinite(s)) return {};
            if (shape.Op == ItemOp::Rect) {
                return BoxInTurnedRectangle(a / 2 * scale - kTurnedMove, b / 2 * scale - kTurnedMove, c, s);
            }
            // An obround holds the rectangle between its ends' centres, as wide as its sides'
            // lower chord: |x| <= L/2 - W/2, |y| <= W/2 cos(pi / n). Only outlines of an end
            // radius W/2 >= 0 and a straight part L/2 - W/2 >= 0 are of that shape.
            const double length = static_cast<double>(shape.A);
            const double width = static_cast<double>(shape.B);
            if (!(width > 0) || !(length >= width)) return {};
            return BoxInTurnedRectangle((length / 2 - width / 2) * scale - kTurnedMove,
                                        width / 2 * scale * kChordFloor - kTurnedMove, c, s);
        }
        default: return {};
    }
}

std::int32_t ClampedPixel(double v, std::int32_t limit) {
    return static_cast<std::int32_t>(std::clamp<double>(v, 0, limit));
}

}  // namespace

ItemExtents::ItemExtents(const DisplayList& list, const ViewMapping& view, std::int32_t width, std::int32_t height)
    : list_(list), view_(view), rows_(list, view, height), width_(width), height_(height) {
    scale_ = static_cast<double>(view.Scale);
    columnOffset_ = static_cast<double>(-view.OriginX);
    rowOffset_ = static_cast<double>(view.HeightOverScale + view.OriginY);
    quick_ = scale_ > 0 && scale_ < kScaleLimit && Small(columnOffset_) && Small(rowOffset_);
    if (!quick_) return;
    shapes_.resize(list.Shapes.size());
    for (std::size_t k = 0; k < list.Shapes.size(); ++k) {
        const ItemShape& shape = list.Shapes[k];
        const HalfExtents inner = IsHitOp(shape.Op) ? InnerOf(shape, scale_) : HalfExtents{};
        shapes_[k] = {ReachOf(shape, scale_, Axis::Horizontal), inner.X, inner.Y};
    }
}

CoverBox ItemExtents::Outer(const DisplayItem& item) const {
    const RowRange rows = rows_.Of(item);
    CoverBox box{0, rows.Begin, 0, rows.End};
    if (rows.Begin >= rows.End) return box;
    const double x = static_cast<double>(static_cast<long double>(item.X));
    const double reach = quick_ && IsHitOp(item.Op) ? shapes_[item.Ref].X : NoReach();
    if (std::isnan(reach) || !Small(x)) {
        box.Left = OuterColumnsOfBox(item, box.Right);
        return box;
    }
    const double centre = (x + columnOffset_) * scale_;
    box.Left = ClampedPixel(std::floor(centre - reach) - kColumnSlack, width_);
    box.Right = ClampedPixel(std::floor(centre + reach) + kColumnSlack + 1, width_);
    return box;
}

std::int32_t ItemExtents::OuterColumnsOfBox(const DisplayItem& item, std::int32_t& end) const {
    WorldRect box;
    end = 0;
    if (!ItemBox(list_, item, box)) return 0;
    const long double margin = (kPixelMargin + 1) / view_.Scale;
    const long double left = (box.MinX - margin - view_.OriginX) * view_.Scale;
    const long double right = (box.MaxX + margin - view_.OriginX) * view_.Scale;
    if (!std::isfinite(left) || !std::isfinite(right)) {
        end = width_;
        return 0;
    }
    end = static_cast<std::int32_t>(std::clamp<long double>(std::floor(right) + 2, 0, width_));
    return static_cast<std::int32_t>(std::clamp<long double>(std::floor(left) - 1, 0, width_));
}

CoverBox ItemExtents::Inner(const DisplayItem& item) const {
    if (!quick_ || !IsHitOp(item.Op)) return {};
    const ShapeReach& shape = shapes_[item.Ref];
    if (!(shape.InnerX >= 0) || !(shape.InnerY >= 0)) return {};
    const double x = static_cast<double>(static_cast<long double>(item.X));
    const double y = static_cast<double>(static_cast<long double>(item.Y));
    if (!Small(x) || !Small(y)) return {};
    // Pixel centres (i + 1/2, j + 1/2) within the half-extents of the exact centre.
    const double cx = (x + columnOffset_) * scale_;
    const double cy = (rowOffset_ - y) * scale_;
    return {ClampedPixel(std::ceil(cx - shape.InnerX - 0.5), width_),
            ClampedPixel(std::ceil(cy - shape.InnerY - 0.5), height_),
            ClampedPixel(std::floor(cx + shape.InnerX - 0.5) + 1, width_),
            ClampedPixel(std::floor(cy + shape.InnerY - 0.5) + 1, height_)};
}

namespace {

// The bits of columns [from, to) that fall in word w.
std::uint64_t WordBits(std::int32_t from, std::int32_t to, std::size_t w) {
    const std::int64_t first = std::max<std::int64_t>(from - static_cast<std::int64_t>(w) * 64, 0);
    const std::int64_t end = std::min<std::int64_t>(to - static_cast<std::int64_t>(w) * 64, 64);
    const std::uint64_t upTo = end >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
    return upTo & (~std::uint64_t{0} << first);
}

}  // namespace

void CoverageMask::Reset(std::int32_t width, RowRange rows) {
    width_ = std::max(width, 0);
    rows_ = rows;
    words_ = (static_cast<std::size_t>(width_) + 63) / 64;
    fullWords_ = (words_ + 63) / 64;
    const auto height = static_cast<std::size_t>(std::max(rows.End - rows.Begin, 0));
    bits_.assign(words_ * height, 0);
    full_.assign(fullWords_ * ((height + kTileRows - 1) / kTileRows), 0);
}

bool CoverageMask::Clip(CoverBox& box) const {
    box.Left = std::max(box.Left, 0);
    box.Right = std::min(box.Right, width_);
    box.Top = std::max(box.Top, rows_.Begin);
    box.Bottom = std::min(box.Bottom, rows_.End);
    return !box.Empty();
}

bool CoverageMask::Covers(const CoverBox& wanted) const {
    CoverBox box = wanted;
    if (!Clip(box)) return true;
    const std::size_t first = static_cast<std::size_t>(box.Left) / 64;
    const std::size_t last = static_cast<std::size_t>(box.Right - 1) / 64;
    const std::int32_t firstTile = (box.Top - rows_.Begin) / kTileRows;
    const std::int32_t lastTile = (box.Bottom - 1 - rows_.Begin) / kTileRows;
    // Pictures of up to 64 words a row (4,096 pixels): a row of tiles is one word of bits, and
    // a box over full tiles asks one question a row of tiles.
    const std::uint64_t tileBits = fullWords_ == 1 ? WordBits(static_cast<std::int32_t>(first),
                                                              static_cast<std::int32_t>(last) + 1, 0)
                                                   : 0;
    for (std::int32_t tile = firstTile; tile <= lastTile; ++tile) {
        if (tileBits != 0 && (full_[static_cast<std::size_t>(tile)] & tileBits) == tileBits) continue;
        const std::int32_t top = std::max(box.Top, rows_.Begin + tile * kTileRows);
        const std::int32_t bottom = std::min(box.Bottom, rows_.Begin + (tile + 1) * kTileRows);
        for (std::size_t w = first; w <= last; ++w) {
            if (TileFull(static_cast<std::size_t>(tile), w)) continue;
            const std::uint64_t bits = WordBits(box.Left, box.Right, w);
            for (std::int32_t y = top; y < bottom; ++y) {
                if ((Row(y)[w] & bits) != bits) return false;
            }
        }
    }
    return true;
}

void CoverageMask::Add(const CoverBox& wanted) {
    CoverBox box = wanted;
    if (!Clip(box)) return;
    const std::size_t first = static_cast<std::size_t>(box.Left) / 64;
    const std::size_t last = static_cast<std::size_t>(box.Right - 1) / 64;
    for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
        std::uint64_t* row = bits_.data() + static_cast<std::size_t>(y - rows_.Begin) * words_;
        for (std::size_t w = first; w <= last; ++w) row[w] |= WordBits(box.Left, box.Right, w);
    }
    MarkFullTiles(box);
}

// The tiles that `box` (clipped) touches and that are now wholly covered: their rows in the
// band, their columns in the picture.
void CoverageMask::MarkFullTiles(const CoverBox& box) {
    const std::size_t first = static_cast<std::size_t>(box.Left) / 64;
    const std::size_t last = static_cast<std::size_t>(box.Right - 1) / 64;
    const std::int32_t firstTile = (box.Top - rows_.Begin) / kTileRows;
    const std::int32_t lastTile = (box.Bottom - 1 - rows_.Begin) / kTileRows;
    for (std::int32_t tile = firstTile; tile <= lastTile; ++tile) {
        const std::int32_t top = rows_.Begin + tile * kTileRows;
        const std::int32_t bottom = std::min(rows_.End, top + kTileRows);
        for (std::size_t w = first; w <= last; ++w) {
            if (TileFull(static_cast<std::size_t>(tile), w)) continue;
            const std::uint64_t valid = WordBits(0, width_, w);
            bool full = true;
            for (std::int32_t y = top; y < bottom && full; ++y) full = (Row(y)[w] & valid) == valid;
            if (full) full_[static_cast<std::size_t>(tile) * fullWords_ + w / 64] |= std::uint64_t{1} << (w % 64);
        }
    }
}

void KeepUnhiddenItems(const DisplayList& list, const ItemExtents& extents, RowRange band,
                       std::span<const std::uint32_t> items, std::span<const std::uint32_t> positions,
                       std::span<const PackedBox> outer, CoverageMask& mask, std::vector<std::uint32_t>& kept) {
    kept.clear();
    if (positions.empty()) return;
    mask.Reset(extents.Width(), band);
    const std::uint32_t last = items[positions.back()];
    kept.push_back(last);
    mask.Add(extents.Inner(list.Items[last]));
    for (std::size_t i = positions.size() - 1; i-- > 0;) {
        const std::uint32_t p = positions[i];
        if (mask.Covers(Unpacked(outer[p]))) continue;
        kept.push_back(items[p]);
        mask.Add(extents.Inner(list.Items[items[p]]));
    }
    std::reverse(kept.begin(), kept.end());
}

}  // namespace tolescope
