// PickIndex: what lies under a point of the drawing, and which hits a block drew.
//
// Built once per run from the run's display list: every hit (round, rectangle, obround, and the red
// discs of G25/G27, which are round hits) and every origin marker becomes a PickItem, in the
// order drawn. A uniform grid over the items' world boxes answers a point in a few cells; an
// item whose box covers too many cells is kept aside and tested at every query. The shape
// test is exact: a point inside the turned rectangle, within the obround's capsule, within the
// circle; the origin marker is its 12 mm disc and its two 36 mm arms.
//
// Pick returns the item drawn last among those containing the point (the one on top).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/display_list.h"

namespace tolescope {

enum class PickKind : std::uint8_t { Round, Rect, Obround, Origin };

struct PickItem {
    PickKind Kind = PickKind::Round;
    bool MoveMark = false;        // a red disc of G25/G27
    std::int32_t Block = -1;      // Index of the block that drew it
    std::int32_t Record = 0;      // its place in the display list
    double X = 0, Y = 0;          // centre, mm
    double Length = 0, Width = 0; // round: Length is the diameter
    double Angle = 0;             // degrees
};

struct PickBox {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool Empty = true;
    void Add(const PickBox& other);
};

// The pickable items of a display list, in the order drawn.
std::vector<PickItem> PickItemsOf(const DisplayList& list);
// The item's world box (the origin marker's with its arms).
PickBox BoxOf(const PickItem& item);
// True when (x, y) lies in the item's shape; `armReach` is how far from an origin marker's arm
// still counts as on it (mm).
bool ItemContains(const PickItem& item, double x, double y, double armReach);

class PickIndex {
public:
    void Build(std::vector<PickItem> items);
    void Clear() { Build({}); }

    const std::vector<PickItem>& Items() const { return items_; }
    // The box of every item together.
    const PickBox& Bounds() const { return bounds_; }
    // Index in Items() of the item on top at (x, y), or -1.
    std::int32_t Pick(double x, double y, double armReach) const;
    // Indices of the items `block` drew, in the order drawn.
    std::span<const std::int32_t> ItemsOfBlock(std::int32_t block) const;
    // Indices of the items whose box meets `box`, ascending.
    std::vector<std::int32_t> ItemsMeeting(const PickBox& box) const;

private:
    std::int64_t CellOf(double x, double y) const;
    void CellRange(const PickBox& box, std::int64_t& x0, std::int64_t& y0, std::int64_t& x1, std::int64_t& y1) const;

    std::vector<PickItem> items_;
    std::vector<PickBox> boxes_;
    PickBox bounds_;
    // The grid: cellStart_[c] .. cellStart_[c + 1] in cellItems_ are the items of cell c.
    std::int64_t columns_ = 0, rows_ = 0;
    double cellWidth_ = 1, cellHeight_ = 1;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::int32_t> cellItems_;
    std::vector<std::int32_t> wide_;  // items over too many cells, tested at every query
    // By block: blockStart_[b] .. blockStart_[b + 1] in blockItems_.
    std::vector<std::uint32_t> blockStart_;
    std::vector<std::int32_t> blockItems_;
};

}  // namespace tolescope
