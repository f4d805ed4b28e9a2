// Items that the items after them paint over wholly: left out of a painting, they change no
// pixel of it.
//
// Items are painted in list order, each pixel ending in the colour of the last item that
// paints it. Going through a band's items from the last one back, an item whose every pixel
// lies where the items after it surely paint is hidden. Two boxes per item decide it:
//  - the outer box holds every pixel the item may paint: its rows (item_rows.h) and its
//    columns, found the same way;
//  - the inner box holds only pixels the item surely paints, fill or outline: for a hit, the
//    pixel centres inside its exact outline by more than the vertices' rounding moves it
//    (turned hits: each vertex truncated, under sqrt 2; round hits: the centre truncated and
//    each vertex rounded, under 1.5 sqrt 2, and a radius rounded by a half), less the chords'
//    depth under the arcs (at least 24 vertices a turn). A polygon fill paints every pixel
//    whose centre its outline winds once around, and a convex outline whose vertices each
//    moved by less than d still winds once around every point farther than d inside it
//    (docs/rendering-exactness.md). Other items have none.
// Only the items kept add their inner boxes, so an item left out is hidden by items that are
// painted; the picture of the items kept is byte for byte that of them all. What the boxes
// leave out (small hits, the outline's pixels) only costs painting.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/display_list.h"
#include "render/item_rows.h"
#include "render/pixel_point.h"
#include "render/view_mapping.h"

namespace tolescope {

// Columns Left .. Right - 1, rows Top .. Bottom - 1.
struct CoverBox {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

class ItemExtents {
public:
    // For the items of `list` at `view` (its Height the picture's), on a picture of `width` x `height`.
    ItemExtents(const DisplayList& list, const ViewMapping& view, std::int32_t width, std::int32_t height);

    // Every pixel the item may paint, clamped to the picture; empty when it paints none.
    CoverBox Outer(const DisplayItem& item) const;
    // Pixels of the picture the item surely paints; often empty.
    CoverBox Inner(const DisplayItem& item) const;
    std::int32_t Width() const { return width_; }

private:
    struct ShapeReach {
        double X = 0;       // the outline's horizontal reach about the centre, pixels; NaN: by its box
        double InnerX = 0;  // the inner box's half-extents about the centre, pixels; negative: none
        double InnerY = -1;
    };
    std::int32_t OuterColumnsOfBox(const DisplayItem& item, std::int32_t& end) const;

    const DisplayList& list_;
    const ViewMapping& view_;
    ItemRows rows_;
    std::int32_t width_;
    std::int32_t height_;
    bool quick_ = false;  // the view's values are small enough for doubles
    double scale_ = 0;
    double columnOffset_ = 0;  // -OriginX
    double rowOffset_ = 0;     // HeightOverScale + OriginY
    std::vector<ShapeReach> shapes_;
};

// The pixels of a band of rows known to be painted by the items kept so far, one bit each,
// and a bit for each tile of 64 columns by kTileRows rows whose pixels all are: a box over
// full tiles is answered without reading their rows.
class CoverageMask {
public:
    void Reset(std::int32_t width, RowRange rows);
    // True when every pixel of `box` (clipped to the band) is covered; an empty box is.
    bool Covers(const CoverBox& box) const;
    void Add(const CoverBox& box);

private:
    static constexpr std::int32_t kTileRows = 8;
    bool Clip(CoverBox& box) const;
    const std::uint64_t* Row(std::int32_t y) const {
        return bits_.data() + static_cast<std::size_t>(y - rows_.Begin) * words_;
    }
    bool TileFull(std::size_t tileRow, std::size_t word) const {
        return (full_[tileRow * fullWords_ + word / 64] >> (word % 64)) & 1;
    }
    void MarkFullTiles(const CoverBox& box);

    std::int32_t width_ = 0;
    RowRange rows_;
    std::size_t words_ = 0;      // per row
    std::size_t fullWords_ = 0;  // per row of tiles
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> full_;
};

// An outer box as a painting keeps one for each of its items (pictures of at most
// kLargestPackedSide pixels a side).
struct PackedBox {
    std::uint16_t Left = 0;
    std::uint16_t Top = 0;
    std::uint16_t Right = 0;
    std::uint16_t Bottom = 0;
};
inline constexpr std::int32_t kLargestPackedSide = 65535;
inline PackedBox Packed(const CoverBox& box) {
    return {static_cast<std::uint16_t>(box.Left), static_cast<std::uint16_t>(box.Top),
            static_cast<std::uint16_t>(box.Right), static_cast<std::uint16_t>(box.Bottom)};
}
inline CoverBox Unpacked(const PackedBox& box) { return {box.Left, box.Top, box.Right, box.Bottom}; }

// Of the items at `positions` of `items` (list indices in painting order; positions rising,
// outer[p] the outer box of items[p]), the list indices of those not hidden in `band` by the
// items after them, in painting order, into `kept` (cleared first). The last of them is always
// kept, so that the pen is left where painting them all leaves it.
void KeepUnhiddenItems(const DisplayList& list, const ItemExtents& extents, RowRange band,
                       std::span<const std::uint32_t> items, std::span<const std::uint32_t> positions,
                       std::span<const PackedBox> outer, CoverageMask& mask, std::vector<std::uint32_t>& kept);

}  // namespace tolescope
