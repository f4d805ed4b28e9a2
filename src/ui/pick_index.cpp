#include "ui/pick_index.h"

#include <algorithm>
#include <cmath>

namespace tolescope {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kOriginRadius = 6;
constexpr double kOriginArm = 18;
// An item over more cells than this is tested at every query instead of filling the grid.
constexpr std::int64_t kMostCellsPerItem = 64;

// (x, y) seen from the item's centre in its own axes.
void ToItemAxes(const PickItem& item, double x, double y, double& u, double& v) {
    const double a = item.Angle * kPi / 180;
    const double dx = x - item.X;
    const double dy = y - item.Y;
    const double c = std::cos(a);
    const double s = std::sin(a);
    u = c * dx + s * dy;
    v = -s * dx + c * dy;
}

}  // namespace

void PickBox::Add(const PickBox& other) {
    if (other.Empty) return;
    if (Empty) {
        *this = other;
        return;
    }
    MinX = std::min(MinX, other.MinX);
    MinY = std::min(MinY, other.MinY);
    MaxX = std::max(MaxX, other.MaxX);
    MaxY = std::max(MaxY, other.MaxY);
}

std::vector<PickItem> PickItemsOf(const DisplayList& list) {
    std::vector<PickItem> items;
    for (std::size_t k = 0; k < list.Items.size(); ++k) {
        const ItemOp op = list.Items[k].Op;
        if (op != ItemOp::Round && op != ItemOp::Rect && op != ItemOp::Obround && op != ItemOp::Origin) continue;
        const TraceRecord r = list.RecordOf(list.Items[k]);
        PickItem item;
        switch (r.Op) {
            case ItemOp::Round:
                item.Kind = PickKind::Round;
                item.Length = item.Width = r.Diameter;
                item.MoveMark = r.Fill == kRed;
                break;
            case ItemOp::Rect: item.Kind = PickKind::Rect; break;
            case ItemOp::Obround: item.Kind = PickKind::Obround; break;
            case ItemOp::Origin: item.Kind = PickKind::Origin; break;
            default: continue;
        }
        if (r.Op == ItemOp::Rect || r.Op == ItemOp::Obround) {
            item.Length = r.Length;
            item.Width = r.Width;
            item.Angle = r.Angle;
        }
        item.Block = r.Block;
        item.Record = static_cast<std::int32_t>(k);
        item.X = r.X;
        item.Y = r.Y;
        // A hit that cannot be placed is not on the picture either.
        if (!std::isfinite(item.X) || !std::isfinite(item.Y) || !std::isfinite(item.Length) ||
            !std::isfinite(item.Width) || !std::isfinite(item.Angle))
            continue;
        items.push_back(item);
    }
    return items;
}

PickBox BoxOf(const PickItem& item) {
    double rx = 0;
    double ry = 0;
    switch (item.Kind) {
        case PickKind::Round: rx = ry = std::abs(item.Length) / 2; break;
        case PickKind::Origin: rx = ry = kOriginArm; break;
        case PickKind::Rect:
        case PickKind::Obround: {
            const double a = item.Angle * kPi / 180;
            const double hx = std::abs(item.Length) / 2;
            const double hy = std::abs(item.Width) / 2;
            const double c = std::abs(std::cos(a));
            const double s = std::abs(std::sin(a));
            // An obround shorter than wide still reaches its width's half along its axis.
            const double along = item.Kind == PickKind::Obround ? std::max(hx, hy) : hx;
            rx = along * c + hy * s;
            ry = along * s + hy * c;
            break;
        }
    }
    return {item.X - rx, item.Y - ry, item.X + rx, item.Y + ry, false};
}

bool ItemContains(const PickItem& item, double x, double y, double armReach) {
    switch (item.Kind) {
        case PickKind::Round: {
            const double r = std::abs(item.Length) / 2;
            const double dx = x - item.X;
            const double dy = y - item.Y;
            return dx * dx + dy * dy <= r * r;
        }
        case PickKind::Origin: {
            const double dx = x - item.X;
            const double dy = y - item.Y;
            if (dx * dx + dy * dy <= kOriginRadius * kOriginRadius) return true;
            const bool onHorizontal = std::abs(dx) <= kOriginArm && std::abs(dy) <= armReach;
            const bool onVertical = std::abs(dy) <= kOriginArm && std::abs(dx) <= armReach;
            return onHorizontal || onVertical;
        }
        case PickKind::Rect: {
            double u = 0;
            double v = 0;
            ToItemAxes(item, x, y, u, v);
            return std::abs(u) <= std::abs(item.Length) / 2 && std::abs(v) <= std::abs(item.Width) / 2;
        }
        case PickKind::Obround: {
            // Every point within the end radius of the segment joining the two end centres.
            double u = 0;
            double v = 0;
            ToItemAxes(item, x, y, u, v);
            const double h = std::abs(item.Width) / 2;
            const double e = std::abs(std::abs(item.Length) / 2 - h);
            const double du = std::max(0.0, std::abs(u) - e);
            return du * du + v * v <= h * h;
        }
    }
    return false;
}

void PickIndex::Build(std::vector<PickItem> items) {
    items_ = std::move(items);
    boxes_.clear();
    boxes_.reserve(items_.size());
    bounds_ = PickBox{};
    for (const PickItem& item : items_) {
        boxes_.push_back(BoxOf(item));
        bounds_.Add(boxes_.back());
    }
    cellStart_.clear();
    cellItems_.clear();
    wide_.clear();
    columns_ = rows_ = 0;

    // By block.
    std::int32_t lastBlock = -1;
    for (const PickItem& item : items_) lastBlock = std::max(lastBlock, item.Block);
    blockStart_.assign(static_cast<std::size_t>(lastBlock) + 2, 0);
    for (const PickItem& item : items_)
        if (item.Block >= 0) ++blockStart_[static_cast<std::size_t>(item.Block) + 1];
    for (std::size_t b = 1; b < blockStart_.size(); ++b) blockStart_[b] += blockStart_[b - 1];
    blockItems_.assign(blockStart_.back(), 0);
    {
        std::vector<std::uint32_t> fill(blockStart_.begin(), blockStart_.end() - 1);
        for (std::size_t k = 0; k < items_.size(); ++k) {
            const std::int32_t block = items_[k].Block;
            if (block >= 0) blockItems_[fill[static_cast<std::size_t>(block)]++] = static_cast<std::int32_t>(k);
        }
    }

    if (items_.empty()) return;
    // About one item per cell, at most 2048 x 2048 cells.
    const double width = std::max(bounds_.MaxX - bounds_.MinX, 1e-6);
    const double height = std::max(bounds_.MaxY - bounds_.MinY, 1e-6);
    const double cells = std::clamp(static_cast<double>(items_.size()), 1.0, 2048.0 * 2048.0);
    const double side = std::sqrt(width * height / cells);
    columns_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(width / side), 1, 2048);
    rows_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(height / side), 1, 2048);
    cellWidth_ = width / static_cast<double>(columns_);
    cellHeight_ = height / static_cast<double>(rows_);

    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    auto forEachCell = [this](std::size_t k, auto&& act) {
        std::int64_t x0, y0, x1, y1;
        CellRange(boxes_[k], x0, y0, x1, y1);
        for (std::int64_t y = y0; y <= y1; ++y)
            for (std::int64_t x = x0; x <= x1; ++x) act(static_cast<std::size_t>(y * columns_ + x));
    };
    auto isWide = [this](std::size_t k) {
        std::int64_t x0, y0, x1, y1;
        CellRange(boxes_[k], x0, y0, x1, y1);
        return (x1 - x0 + 1) * (y1 - y0 + 1) > kMostCellsPerItem;
    };
    std::vector<bool> wide(items_.size());
    for (std::size_t k = 0; k < items_.size(); ++k) {
        wide[k] = isWide(k);
        if (wide[k]) {
            wide_.push_back(static_cast<std::int32_t>(k));
            continue;
        }
        forEachCell(k, [this](std::size_t c) { ++cellStart_[c + 1]; });
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellItems_.assign(cellStart_.back(), 0);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (wide[k]) continue;
        forEachCell(k, [&](std::size_t c) { cellItems_[fill[c]++] = static_cast<std::int32_t>(k); });
    }
}

void PickIndex::CellRange(const PickBox& box, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1,
                          std::int64_t& y1) const {
    auto column = [this](double x) {
        const double c = std::floor((x - bounds_.MinX) / cellWidth_);
        return std::clamp<std::int64_t>(std::isfinite(c) ? static_cast<std::int64_t>(std::clamp(c, -1.0, 1e9)) : 0, 0,
                                        columns_ - 1);
    };
    auto row = [this](double y) {
        const double r = std::floor((y - bounds_.MinY) / cellHeight_);
        return std::clamp<std::int64_t>(std::isfinite(r) ? static_cast<std::int64_t>(std::clamp(r, -1.0, 1e9)) : 0, 0,
                                        rows_ - 1);
    };
    x0 = column(box.MinX);
    x1 = column(box.MaxX);
    y0 = row(box.MinY);
    y1 = row(box.MaxY);
}

std::int32_t PickIndex::Pick(double x, double y, double armReach) const {
    if (items_.empty() || !(x >= bounds_.MinX && x <= bounds_.MaxX && y >= bounds_.MinY && y <= bounds_.MaxY))
        return -1;
    std::int32_t best = -1;
    auto consider = [&](std::int32_t k) {
        if (k > best && ItemContains(items_[static_cast<std::size_t>(k)], x, y, armReach)) best = k;
    };
    std::int64_t x0, y0, x1, y1;
    CellRange(PickBox{x, y, x, y, false}, x0, y0, x1, y1);
    const std::size_t cell = static_cast<std::size_t>(y0 * columns_ + x0);
    for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) consider(cellItems_[i]);
    for (const std::int32_t k : wide_) consider(k);
    return best;
}

std::span<const std::int32_t> PickIndex::ItemsOfBlock(std::int32_t block) const {
    if (block < 0 || static_cast<std::size_t>(block) + 1 >= blockStart_.size()) return {};
    const std::size_t b = static_cast<std::size_t>(block);
    return {blockItems_.data() + blockStart_[b], blockStart_[b + 1] - blockStart_[b]};
}

std::vector<std::int32_t> PickIndex::ItemsMeeting(const PickBox& box) const {
    std::vector<std::int32_t> found;
    if (items_.empty() || box.Empty || box.MaxX < bounds_.MinX || box.MinX > bounds_.MaxX ||
        box.MaxY < bounds_.MinY || box.MinY > bounds_.MaxY)
        return found;
    auto meets = [&box](const PickBox& b) {
        return b.MaxX >= box.MinX && b.MinX <= box.MaxX && b.MaxY >= box.MinY && b.MinY <= box.MaxY;
    };
    std::int64_t x0, y0, x1, y1;
    CellRange(box, x0, y0, x1, y1);
    for (std::int64_t y = y0; y <= y1; ++y) {
        for (std::int64_t x = x0; x <= x1; ++x) {
            const std::size_t cell = static_cast<std::size_t>(y * columns_ + x);
            for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                const std::int32_t k = cellItems_[i];
                if (meets(boxes_[static_cast<std::size_t>(k)])) found.push_back(k);
            }
        }
    }
    for (const std::int32_t k : wide_)
        if (meets(boxes_[static_cast<std::size_t>(k)])) found.push_back(k);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}  // namespace tolescope
