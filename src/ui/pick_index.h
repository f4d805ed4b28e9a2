// PickIndex: what lies under a point of the drawing, and which hits a block drew.
//
// Built once per run from the run's display list, it holds the list's indices only (the shapes
// are read from the list): the pickable items are the hits (round, rectangle, obround, and the
// red discs of G25/G27, which are round hits) and the origin markers, from the last sheet on
// (what lies under it cannot be seen). The shape test is exact: a point inside the turned
// rectangle, within the obround's capsule, within the circle; the origin marker is its 12 mm
// disc and its two 36 mm arms.
//
// Its grid is not the replay's (render/item_index.h): that one files each item once, by its
// centre, in cells no smaller than the typical figure, and a query searches as far as the
// largest figure reaches, which suits a view's rectangle; for a point it meets some 50,000
// items in a program of a million hits. Here each box is filed in every cell it covers (about
// four), each cell's items in drawing order, so that a pick reads one cell from its end and
// stops at the first item that holds the point; a box over too many cells is kept aside and
// read the same way at every pick.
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

// The exact test of a figure's shape, its sizes and turn worked out once.
struct FigureTest {
    PickKind Kind = PickKind::Round;
    bool Pickable = false;  // its sizes are numbers
    double HalfLength = 0;  // round: the radius
    double HalfWidth = 0;
    double Cos = 1, Sin = 0;
    double ReachX = 0, ReachY = 0;  // the half sizes of its box (BoxOf)
};
FigureTest FigureTestOf(const PickItem& item);
// True when (x, y) lies in the figure centred at (centreX, centreY); see ItemContains.
bool FigureContains(const FigureTest& test, double centreX, double centreY, double x, double y, double armReach);

// The pickable item of list item `k`; false for the sheet, the clamps, a message, and a hit
// that cannot be placed (not on the picture either).
bool PickItemOf(const DisplayList& list, std::size_t k, PickItem& item);
// The item's world box (the origin marker's with its arms).
PickBox BoxOf(const PickItem& item);
// True when (x, y) lies in the item's shape; `armReach` is how far from an origin marker's arm
// still counts as on it (mm).
bool ItemContains(const PickItem& item, double x, double y, double armReach);

class PickIndex {
public:
    // The list is read by every query: it must stay as it is meanwhile (Matches tells).
    void Build(const DisplayList& list);
    void Clear();
    // True while built for `list` as it is now.
    bool Matches(const DisplayList& list) const;
    // The list was set aside and put back unchanged under a new generation (the step mode's
    // full drawing): an index built for it at generation `from` is its own again.
    void FollowGeneration(const DisplayList& list, std::uint64_t from) {
        if (list_ == &list && generation_ == from) generation_ = list.Generation;
    }

    // The display list index of the item on top at (x, y), or -1.
    std::int32_t Pick(double x, double y, double armReach) const;
    // The pickable item of a display list index Pick or the others gave.
    PickItem Item(std::int32_t record) const;
    // Display list indices of the items `block` drew, in the order drawn.
    std::span<const std::int32_t> ItemsOfBlock(std::int32_t block) const;
    // Display list indices of the items whose box meets `box`, ascending.
    std::vector<std::int32_t> ItemsMeeting(const PickBox& box) const;
    // The box of every pickable item together.
    const PickBox& Bounds() const { return bounds_; }
    // Display list indices of every pickable item, ascending.
    std::vector<std::int32_t> AllItems() const;

private:
    struct CellRange {
        std::int64_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        std::int64_t Count() const { return (X1 - X0 + 1) * (Y1 - Y0 + 1); }
    };
    CellRange CellsOf(const PickBox& box) const;
    // The figure test of list item k, or none when it is not pickable.
    const FigureTest* TestOf(const DisplayItem& item) const;
    static const FigureTest& OriginTest();
    static PickBox BoxAt(const DisplayItem& item, const FigureTest& test);
    bool Holds(std::uint32_t k, double x, double y, double armReach) const;

    const DisplayList* list_ = nullptr;
    std::uint64_t generation_ = 0;
    std::size_t end_ = 0;
    std::size_t first_ = 0;  // the first item that can be seen
    PickBox bounds_;
    // The grid: cellStart_[c] .. cellStart_[c + 1] in cellItems_ are the items of cell c.
    std::int64_t columns_ = 0, rows_ = 0;
    double columnsPerMm_ = 1, rowsPerMm_ = 1;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellItems_;
    std::vector<std::uint32_t> wide_;  // boxes over too many cells, read at every pick
    // By block: blockStart_[b] .. blockStart_[b + 1] in blockItems_.
    std::vector<std::uint32_t> blockStart_;
    std::vector<std::int32_t> blockItems_;
    std::vector<FigureTest> figureTests_;  // by shape id
};

}  // namespace tolescope
