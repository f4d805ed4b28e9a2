/*
 * Finds which drawn figure lies under a point, which ones meet a box and which ones a block drew,
 * working from a display list that it points at and does not copy. Build works out one test per
 * shape, gathers the figures that can be placed, then fills two tables, one by block and one by
 * grid cell. Pick turns the point into cells and runs the exact shape test on their items, while
 * ItemsMeeting compares boxes only. Build has to run before the queries, and again once Matches
 * says that the list has changed.
 */
#include "ui/pick_index.h"

#include <algorithm>
#include <cmath>

namespace tolescope {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kOriginRadius = 6;
// Half the length of an arm, and so also the half size of the marker's box, which takes in the
// smaller disc.
constexpr double kOriginArm = 18;
// A box over more cells than this is tested at every pick instead of filling the grid.
constexpr std::int64_t kMostCellsPerItem = 16;
// Limits rows as well as columns: at most 2048 x 2048, about 4.2 million cells, each with a
// four-byte entry in cellStart_.
constexpr std::int64_t kMostColumns = 2048;

}  // namespace

// The first real box replaces an empty one whole, since merging with the default zeros would
// stretch it to the world origin: {5, 5, 8, 8} added to an empty box stays 5..8, not 0..8.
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

// The kind is checked before the record is read, so other items cost little. On that early return
// `item` keeps what it held; a later false can leave it partly filled, so callers must go by the
// result.
bool PickItemOf(const DisplayList& list, std::size_t k, PickItem& item) {
    const ItemOp op = list.Items[k].Op;
    if (op != ItemOp::Round && op != ItemOp::Rect && op != ItemOp::Obround && op != ItemOp::Origin) return false;
    const TraceRecord r = list.RecordOf(list.Items[k]);
    item = PickItem{};
    switch (r.Op) {
        case ItemOp::Round:
            item.Kind = PickKind::Round;
            item.Length = item.Width = r.Diameter;
            item.MoveMark = r.Fill == kRed;
            break;
        case ItemOp::Rect: item.Kind = PickKind::Rect; break;
        case ItemOp::Obround: item.Kind = PickKind::Obround; break;
        case ItemOp::Origin: item.Kind = PickKind::Origin; break;
        default: return false;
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
    // An origin marker keeps the zero sizes and angle of the fresh item, so only its position can
    // fail here.
    return std::isfinite(item.X) && std::isfinite(item.Y) && std::isfinite(item.Length) &&
           std::isfinite(item.Width) && std::isfinite(item.Angle);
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
            // Half extents of the turned rectangle, each side projected on the world axes. A 40 x
            // 10 rectangle at 90 degrees has c = 0 and s = 1, which gives rx = 5 and ry = 20. The
            // absolute cosine and sine make the result the same in every quadrant.
            rx = along * c + hy * s;
            ry = along * s + hy * c;
            break;
        }
    }
    return {item.X - rx, item.Y - ry, item.X + rx, item.Y + ry, false};
}

FigureTest FigureTestOf(const PickItem& item) {
    FigureTest test;
    test.Kind = item.Kind;
    // Only the sizes and the angle are judged here, as one test serves many positions; TestOf
    // checks the position of each item.
    test.Pickable = std::isfinite(item.Length) && std::isfinite(item.Width) && std::isfinite(item.Angle);
    test.HalfLength = std::abs(item.Length) / 2;
    test.HalfWidth = std::abs(item.Width) / 2;
    if (item.Kind == PickKind::Rect || item.Kind == PickKind::Obround) {
        const double a = item.Angle * kPi / 180;
        test.Cos = std::cos(a);
        test.Sin = std::sin(a);
    }
    // With its centre at zero the box is symmetrical, so its upper corner is directly the reach on
    // each axis, and BoxAt only has to add it to a centre.
    PickItem centred = item;
    centred.X = centred.Y = 0;
    const PickBox box = BoxOf(centred);
    test.ReachX = box.MaxX;
    test.ReachY = box.MaxY;
    return test;
}

// Borders count as inside in every branch. Distances are compared squared, which spares a square
// root.
bool FigureContains(const FigureTest& test, double centreX, double centreY, double x, double y, double armReach) {
    const double dx = x - centreX;
    const double dy = y - centreY;
    switch (test.Kind) {
        case PickKind::Round: return dx * dx + dy * dy <= test.HalfLength * test.HalfLength;
        case PickKind::Origin: {
            if (dx * dx + dy * dy <= kOriginRadius * kOriginRadius) return true;
            // `armReach` widens an arm across its line but not past its end: with a reach of 2, an
            // offset of (17, 1.5) is on the horizontal arm and (19, 0) is not.
            const bool onHorizontal = std::abs(dx) <= kOriginArm && std::abs(dy) <= armReach;
            const bool onVertical = std::abs(dy) <= kOriginArm && std::abs(dx) <= armReach;
            return onHorizontal || onVertical;
        }
        case PickKind::Rect:
        case PickKind::Obround: {
            // (x, y) in the figure's own axes.
            const double u = test.Cos * dx + test.Sin * dy;
            // The offset is turned back by the figure's angle. For a 40 x 10 rectangle at 90
            // degrees, the offset (0, 18) becomes u = 18, v = 0, which is inside.
            const double v = -test.Sin * dx + test.Cos * dy;
            if (test.Kind == PickKind::Rect) return std::abs(u) <= test.HalfLength && std::abs(v) <= test.HalfWidth;
            // Every point within the end radius of the segment joining the two end centres.
            const double h = test.HalfWidth;
            const double e = std::abs(test.HalfLength - h);
            // Distance past the end centre, zero between the two centres. For a 40 x 10 obround h
            // = 5 and e = 15: u = 18, v = 3 gives 9 + 9 <= 25, inside; u = 19, v = 4 gives 16 + 16
            // > 25, outside, though a rectangle of that size would hold it.
            const double du = std::max(0.0, std::abs(u) - e);
            return du * du + v * v <= h * h;
        }
    }
    return false;
}

// Works out the sine and cosine again at each call; the index goes through its stored tests
// instead.
bool ItemContains(const PickItem& item, double x, double y, double armReach) {
    return FigureContains(FigureTestOf(item), item.X, item.Y, x, y, armReach);
}

void PickIndex::Build(const DisplayList& list) {
    list_ = &list;
    generation_ = list.Generation;
    end_ = list.Items.size();
    // Nothing drawn before the last sheet can be seen: it cleared the picture.
    first_ = std::min(list.RunStart, end_);
    // SIZE_MAX stands for no sheet. A sheet outside this run's items is ignored, and the run then
    // counts from its start.
    if (list.LastSheet != SIZE_MAX && list.LastSheet >= first_ && list.LastSheet < end_) first_ = list.LastSheet;

    // Each figure's test once: a program has few tool shapes, drawn many times each.
    figureTests_.assign(list.Shapes.size(), FigureTest{});
    for (std::size_t ref = 0; ref < list.Shapes.size(); ++ref) {
        const ItemShape& shape = list.Shapes[ref];
        PickItem figure;
        switch (shape.Op) {
            case ItemOp::Round:
                figure.Kind = PickKind::Round;
                figure.Length = figure.Width = static_cast<double>(shape.A);
                break;
            case ItemOp::Rect:
            case ItemOp::Obround:
                figure.Kind = shape.Op == ItemOp::Rect ? PickKind::Rect : PickKind::Obround;
                figure.Length = static_cast<double>(shape.A);
                figure.Width = static_cast<double>(shape.B);
                figure.Angle = static_cast<double>(shape.C);
                break;
            // Other shapes keep the default test, whose Pickable is false, but still take their
            // place so that an item's Ref indexes the table directly.
            default: continue;
        }
        figureTests_[ref] = FigureTestOf(figure);
    }

    // The pickable items in drawing order, and their boxes together.
    std::vector<std::uint32_t> pickable;
    bounds_ = PickBox{};
    std::vector<std::uint32_t> figureCount(figureTests_.size() + 1);  // the last: origin markers
    // Stays at -1 when no item has a block; blockStart_ then holds a single zero and ItemsOfBlock
    // finds nothing.
    std::int32_t lastBlock = -1;
    for (std::size_t k = first_; k < end_; ++k) {
        const DisplayItem& item = list.Items[k];
        const FigureTest* test = TestOf(item);
        if (test == nullptr) continue;
        pickable.push_back(static_cast<std::uint32_t>(k));
        bounds_.Add(BoxAt(item, *test));
        ++figureCount[item.Op == ItemOp::Origin ? figureTests_.size() : item.Ref];
        lastBlock = std::max(lastBlock, item.Block);
    }

    // By block, in drawing order.
    blockStart_.assign(static_cast<std::size_t>(lastBlock) + 2, 0);
    // Each count goes one place after its block, so that the running sum below turns counts into
    // starts. Items of blocks 0, 2 and 2 give 0, 1, 0, 2, then 0, 1, 1, 3: block 2 owns places 1
    // and 2, block 1 owns none. Items without a block are left out here but still enter the grid.
    for (const std::uint32_t k : pickable)
        if (list.Items[k].Block >= 0) ++blockStart_[static_cast<std::size_t>(list.Items[k].Block) + 1];
    for (std::size_t b = 1; b < blockStart_.size(); ++b) blockStart_[b] += blockStart_[b - 1];
    blockItems_.assign(blockStart_.back(), 0);
    {
        // A copy of the starts serves as write positions, because blockStart_ itself must stay
        // intact for the queries.
        std::vector<std::uint32_t> fill(blockStart_.begin(), blockStart_.end() - 1);
        for (const std::uint32_t k : pickable) {
            const std::int32_t block = list.Items[k].Block;
            if (block >= 0) blockItems_[fill[static_cast<std::size_t>(block)]++] = static_cast<std::int32_t>(k);
        }
    }

    cellStart_.clear();
    cellItems_.clear();
    wide_.clear();
    columns_ = rows_ = 0;
    // Zero columns tell Pick and ItemsMeeting that there is no grid, so they return before reading
    // cellStart_.
    if (pickable.empty()) return;
    // Cells no smaller than the typical box (the geometric mean of the boxes' sides: a few
    // huge tools do not set it), so that a box covers about four; about one box a cell where
    // they spread thinly.
    double logSide = 0;
    for (std::size_t f = 0; f < figureCount.size(); ++f) {
        if (figureCount[f] == 0) continue;
        const FigureTest& test = f < figureTests_.size() ? figureTests_[f] : OriginTest();
        // Weighted by how often the figure is drawn. With 99 boxes of 10 mm and one of 1000 mm the
        // mean is about 10.5 mm, where a plain average would give 19.9. The floor keeps the
        // logarithm finite for a figure of size zero.
        logSide += figureCount[f] * std::log(std::max({2 * test.ReachX, 2 * test.ReachY, 1e-6}));
    }
    // The floors prevent a division by zero when all the boxes lie on one line or one point.
    const double width = std::max(bounds_.MaxX - bounds_.MinX, 1e-6);
    const double height = std::max(bounds_.MaxY - bounds_.MinY, 1e-6);
    const double typical = std::exp(logSide / static_cast<double>(pickable.size()));
    // For 200 items over 1000 x 500 mm the spread gives 50 mm, hence 20 x 10 cells. If the typical
    // box is 60 mm it wins, and truncation gives 16 x 8 cells.
    const double side = std::max(std::sqrt(width * height / static_cast<double>(pickable.size())), typical);
    columns_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(width / side), 1, kMostColumns);
    rows_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(height / side), 1, kMostColumns);
    // Taken from the final counts rather than from `side`, so that the cells span the bounds
    // exactly after truncation and clamping.
    columnsPerMm_ = static_cast<double>(columns_) / width;
    rowsPerMm_ = static_cast<double>(rows_) / height;

    // Counted, then filled in drawing order.
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    auto rangeOf = [&](std::uint32_t k) {
        const DisplayItem& item = list.Items[k];
        return CellsOf(BoxAt(item, *TestOf(item)));
    };
    for (const std::uint32_t k : pickable) {
        const CellRange range = rangeOf(k);
        // A box over 4 x 4 cells is still filed, one over 5 x 4 goes to wide_. That list receives
        // its items in drawing order too, which Pick relies on.
        if (range.Count() > kMostCellsPerItem) {
            wide_.push_back(k);
            continue;
        }
        for (std::int64_t y = range.Y0; y <= range.Y1; ++y)
            for (std::int64_t x = range.X0; x <= range.X1; ++x) ++cellStart_[static_cast<std::size_t>(y * columns_ + x) + 1];
    }
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellItems_.assign(cellStart_.back(), 0);
    // The second pass must take the same ranges and skip the same wide boxes as the count above,
    // otherwise items would spill into the next cell's places.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (const std::uint32_t k : pickable) {
        const CellRange range = rangeOf(k);
        if (range.Count() > kMostCellsPerItem) continue;
        for (std::int64_t y = range.Y0; y <= range.Y1; ++y)
            for (std::int64_t x = range.X0; x <= range.X1; ++x) cellItems_[fill[static_cast<std::size_t>(y * columns_ + x)]++] = k;
    }
}

// The null list pointer is what makes Matches false and stops the queries; the old generation and
// item range may stay, as nothing reads them without a list.
void PickIndex::Clear() {
    list_ = nullptr;
    figureTests_.clear();
    blockStart_.clear();
    blockItems_.clear();
    cellStart_.clear();
    cellItems_.clear();
    wide_.clear();
    columns_ = rows_ = 0;
    bounds_ = PickBox{};
}

// Compares the address, generation and item count, not the contents: a change in place that alters
// none of these goes unnoticed.
bool PickIndex::Matches(const DisplayList& list) const {
    return list_ == &list && generation_ == list.Generation && end_ == list.Items.size();
}

PickIndex::CellRange PickIndex::CellsOf(const PickBox& box) const {
    // Clamped into the grid before the cast (for which truncation then is the floor).
    auto cell = [](double offset, double perMm, std::int64_t count) {
        const double c = offset * perMm;
        // Written as a negation so that NaN also lands in cell 0. The limit below keeps the far
        // edge in the grid: with 20 columns over 1000 mm, an offset of 130 gives cell 2, and 1000
        // gives 20, brought back to 19.
        if (!(c >= 0)) return std::int64_t{0};
        return static_cast<std::int64_t>(std::min(c, static_cast<double>(count - 1)));
    };
    return {cell(box.MinX - bounds_.MinX, columnsPerMm_, columns_), cell(box.MinY - bounds_.MinY, rowsPerMm_, rows_),
            cell(box.MaxX - bounds_.MinX, columnsPerMm_, columns_), cell(box.MaxY - bounds_.MinY, rowsPerMm_, rows_)};
}

std::int32_t PickIndex::Pick(double x, double y, double armReach) const {
    if (list_ == nullptr || columns_ == 0 || !std::isfinite(x) || !std::isfinite(y)) return -1;
    // An origin marker's arm counts out to armReach across it: the cells looked at reach as far.
    const double reach = std::isfinite(armReach) ? std::max(armReach, 0.0) : 0.0;
    const PickBox around{x - reach, y - reach, x + reach, y + reach, false};
    // CellsOf would bring a point outside the drawing into an edge cell, so such points are turned
    // away first.
    if (around.MaxX < bounds_.MinX || around.MinX > bounds_.MaxX || around.MaxY < bounds_.MinY ||
        around.MinY > bounds_.MaxY)
        return -1;
    // Each list is in drawing order: from its end, the first that holds the point is its top,
    // and nothing before the best found so far can be on top.
    std::int64_t best = -1;
    // `best` is shared by all the scans. If it is 8 and a cell holds 3, 8 and 12, only 12 is
    // tested, then 8 ends the scan; an item already found through another cell is thus not tested
    // again.
    auto scan = [&](const std::uint32_t* begin, const std::uint32_t* end) {
        for (const std::uint32_t* k = end; k != begin;) {
            --k;
            if (static_cast<std::int64_t>(*k) <= best) return;
            if (Holds(*k, x, y, armReach)) {
                best = *k;
                return;
            }
        }
    };
    const CellRange range = CellsOf(around);
    for (std::int64_t r = range.Y0; r <= range.Y1; ++r) {
        for (std::int64_t c = range.X0; c <= range.X1; ++c) {
            const auto cell = static_cast<std::size_t>(r * columns_ + c);
            scan(cellItems_.data() + cellStart_[cell], cellItems_.data() + cellStart_[cell + 1]);
        }
    }
    // The order of the scans does not matter: a wide item replaces the best one only when it was
    // drawn later.
    scan(wide_.data(), wide_.data() + wide_.size());
    return static_cast<std::int32_t>(best);
}

const FigureTest& PickIndex::OriginTest() {
    // One test made at the first call serves every marker, since their size is fixed and only the
    // position differs.
    static const FigureTest kOrigin = FigureTestOf(PickItem{PickKind::Origin});
    return kOrigin;
}

// The pointer leads into figureTests_ for hits, so it must not be kept across Build or Clear. Null
// covers other kinds of item as well as sizes or positions that are not finite.
const FigureTest* PickIndex::TestOf(const DisplayItem& item) const {
    // PickItemOf's choice, with each figure's test made once.
    const FigureTest* test = nullptr;
    switch (item.Op) {
        case ItemOp::Round:
        case ItemOp::Rect:
        case ItemOp::Obround: test = &figureTests_[item.Ref]; break;
        case ItemOp::Origin: test = &OriginTest(); break;
        default: return nullptr;
    }
    const bool placed = std::isfinite(static_cast<double>(item.X)) && std::isfinite(static_cast<double>(item.Y));
    return test->Pickable && placed ? test : nullptr;
}

PickBox PickIndex::BoxAt(const DisplayItem& item, const FigureTest& test) {
    // BoxOf's box, from the figure's reach worked out once.
    const auto x = static_cast<double>(item.X);
    const auto y = static_cast<double>(item.Y);
    return {x - test.ReachX, y - test.ReachY, x + test.ReachX, y + test.ReachY, false};
}

bool PickIndex::Holds(std::uint32_t k, double x, double y, double armReach) const {
    const DisplayItem& item = list_->Items[k];
    const FigureTest* test = TestOf(item);
    return test != nullptr &&
           FigureContains(*test, static_cast<double>(item.X), static_cast<double>(item.Y), x, y, armReach);
}

// An index out of range gives a default item, recognisable by its Block of -1. Records before
// first_ are still accepted, since only end_ limits them.
PickItem PickIndex::Item(std::int32_t record) const {
    PickItem item;
    if (list_ != nullptr && record >= 0 && static_cast<std::size_t>(record) < end_)
        PickItemOf(*list_, static_cast<std::size_t>(record), item);
    return item;
}

std::span<const std::int32_t> PickIndex::ItemsOfBlock(std::int32_t block) const {
    // A block needs both its own start and the next one. With blocks up to 2 there are four
    // entries, so block 3 already gets an empty span. The span views blockItems_ and lasts until
    // the next Build or Clear.
    if (block < 0 || static_cast<std::size_t>(block) + 1 >= blockStart_.size()) return {};
    const std::size_t b = static_cast<std::size_t>(block);
    return {blockItems_.data() + blockStart_[b], blockStart_[b + 1] - blockStart_[b]};
}

std::vector<std::int32_t> PickIndex::ItemsMeeting(const PickBox& box) const {
    std::vector<std::int32_t> found;
    if (list_ == nullptr || columns_ == 0 || box.Empty || box.MaxX < bounds_.MinX || box.MinX > bounds_.MaxX ||
        box.MaxY < bounds_.MinY || box.MinY > bounds_.MaxY)
        return found;
    PickItem item;
    auto consider = [&](std::uint32_t k) {
        if (!PickItemOf(*list_, k, item)) return;
        const PickBox b = BoxOf(item);
        // Boxes that only touch count as meeting. The figure itself is not tested, so a turned
        // rectangle may be listed when just the corner of its box is reached.
        if (b.MaxX >= box.MinX && b.MinX <= box.MaxX && b.MaxY >= box.MinY && b.MinY <= box.MaxY)
            found.push_back(static_cast<std::int32_t>(k));
    };
    const CellRange range = CellsOf(box);
    for (std::int64_t r = range.Y0; r <= range.Y1; ++r) {
        for (std::int64_t c = range.X0; c <= range.X1; ++c) {
            const auto cell = static_cast<std::size_t>(r * columns_ + c);
            for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) consider(cellItems_[i]);
        }
    }
    for (const std::uint32_t k : wide_) consider(k);
    std::sort(found.begin(), found.end());
    // An item filed in several cells is found once in each; sorting first puts the copies side by
    // side, as std::unique removes only neighbours.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::vector<std::int32_t> PickIndex::AllItems() const {
    std::vector<std::int32_t> all;
    PickItem item;
    // Walks the list itself rather than the grid, so the order is ascending without a sort.
    for (std::size_t k = first_; list_ != nullptr && k < end_; ++k)
        if (PickItemOf(*list_, k, item)) all.push_back(static_cast<std::int32_t>(k));
    return all;
}

}  // namespace tolescope
