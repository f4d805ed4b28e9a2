// The rows of the picture an item may paint, for the banded painting (banded_painting.h): a
// band paints the items whose rows meet it. Any range that holds every row the item paints
// gives the same picture; a tight one spares the bands the items that paint nothing there.
//
// A hit's pixels lie in its vertices' box. Its vertices' rows lie within its outline's
// vertical reach about its centre's row, mapped through the view: a round hit's pixel radius
// (its vertices are Round(r sin t + cy)), a rectangle's |L/2 sin a| + |W/2 cos a|, an
// obround's |L/2 - W/2| |sin a| + W/2 (its ends are arcs of radius W/2 about points L/2 - W/2
// from the centre). The range adds two rows on each side for the roundings (the centre's and
// the vertices' truncation or rounding to whole pixels, the pixel radius's rounding, the
// reach's own roundings), worked in doubles where the values are small enough that each of
// those costs far less than a row. Other items, and hits whose values are not that small, take
// the rows of their world box (ItemBox) grown by the index's pixel margin.
#pragma once

#include <cstdint>
#include <vector>

#include "render/display_list.h"
#include "render/pixel_point.h"
#include "render/view_mapping.h"

namespace tolescope {

namespace item_rows_detail {

// Values whose doubles carry an error far below a pixel at every scale below kScaleLimit: a
// double within 2^30 holds it within 2^-23, times the scale.
inline constexpr double kValueLimit = 0x1p30;
inline constexpr double kScaleLimit = 0x1p10;
// The reaches' own roundings (the sine and cosine in doubles, the products) and the mapping's,
// far below this in pixels.
inline constexpr double kReachSlack = 1e-3;

enum class Axis { Vertical, Horizontal };
// The reach of a shape's outline about its centre along `axis`, pixels, slack included; NaN
// where its box decides.
double ReachOf(const ItemShape& shape, double scale, Axis axis);

}  // namespace item_rows_detail

class ItemRows {
public:
    // For the items of `list` at `view` (its Height the picture's), `height` rows.
    ItemRows(const DisplayList& list, const ViewMapping& view, std::int32_t height);

    // Rows first .. end - 1 of the picture, clamped to it; empty for an item that paints nothing.
    RowRange Of(const DisplayItem& item) const;

private:
    RowRange OfBox(const DisplayItem& item) const;

    const DisplayList& list_;
    const ViewMapping& view_;
    std::int32_t height_;
    bool quick_ = false;          // the view's values are small enough for doubles
    double scale_ = 0;            // the view's, as doubles
    double rowOffset_ = 0;        // HeightOverScale + OriginY
    std::vector<double> reach_;   // by shape: its vertical reach, pixels; NaN: by its box
};

}  // namespace tolescope
