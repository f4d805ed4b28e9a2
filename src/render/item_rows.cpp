/*
 * Turns an item into the half-open range of picture rows it may paint. The constructor works out
 * one vertical reach in pixels per shape, so that a hit costs only its centre's row plus and minus
 * that reach. A message, an origin marker, or a hit or view whose values are too large or not
 * finite goes through the item's world box instead. The list and view are held by reference and
 * must outlive the object, and the reaches cover only the shapes present at construction.
 */
#include "render/item_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/item_index.h"
#include "render/maths.h"

namespace tolescope {

namespace item_rows_detail {

double ReachOf(const ItemShape& shape, double scale, Axis axis) {
    const double a = static_cast<double>(shape.A);
    const double b = static_cast<double>(shape.B);
    double reach = std::numeric_limits<double>::quiet_NaN();
    switch (shape.Op) {
        case ItemOp::Round:
            reach = std::fabs(a) / 2 * scale + 0.5;  // the pixel radius is the reach rounded
            break;
        case ItemOp::Rect:
        case ItemOp::Obround: {
            // The outline's own turn (RotationBy of the extended angle): the sine of the angle
            // rounded to a double is another number once the angle is large.
            const Rotation turn = RotationBy(DegToRad(shape.C));
            const double sine = std::fabs(static_cast<double>(turn.Sin));
            const double cosine = std::fabs(static_cast<double>(turn.Cos));
            // Along the rows the length's share is its sine; along the columns, its cosine.
            const double along = axis == Axis::Vertical ? sine : cosine;
            const double across = axis == Axis::Vertical ? cosine : sine;
            if (shape.Op == ItemOp::Rect) {
                reach = (std::fabs(a) / 2 * along + std::fabs(b) / 2 * across) * scale;
            } else {
                // The arcs' centres turn with the angle, while the round ends add half the width
                // in any direction. With A = 10, B = 4 at 90 degrees, the vertical reach is 3 * 1
                // + 2 = 5 mm; at 0 degrees it is 2 mm.
                reach = (std::fabs(a / 2 - b / 2) * along + std::fabs(b) / 2) * scale;
            }
            break;
        }
        default: break;
    }
    if (!(reach < kValueLimit)) return std::numeric_limits<double>::quiet_NaN();  // also NaN
    return reach + kReachSlack;
}

}  // namespace item_rows_detail

namespace {

using namespace item_rows_detail;

// The two rows of slack cover the whole-pixel roundings.
constexpr double kRowSlack = 2;

bool Small(double v) { return std::fabs(v) < kValueLimit; }

}  // namespace

ItemRows::ItemRows(const DisplayList& list, const ViewMapping& view, std::int32_t height)
    : list_(list), view_(view), height_(height) {
    scale_ = static_cast<double>(view.Scale);
    rowOffset_ = static_cast<double>(view.HeightOverScale + view.OriginY);
    // A NaN fails these comparisons too. When they fail, reach_ stays empty, so Of must test
    // quick_ before indexing it.
    quick_ = scale_ > 0 && scale_ < kScaleLimit && Small(static_cast<double>(view.HeightOverScale)) &&
             Small(static_cast<double>(view.OriginY));
    if (!quick_) return;
    reach_.resize(list.Shapes.size());
    for (std::size_t s = 0; s < list.Shapes.size(); ++s) reach_[s] = ReachOf(list.Shapes[s], scale_, Axis::Vertical);
}

RowRange ItemRows::Of(const DisplayItem& item) const {
    if (!quick_ || !IsHitOp(item.Op)) return OfBox(item);
    const double reach = reach_[item.Ref];
    const double y = static_cast<double>(static_cast<long double>(item.Y));
    if (std::isnan(reach) || !Small(y)) return OfBox(item);
    const double centre = (rowOffset_ - y) * scale_;
    // Clamped while still a double, since the row may not fit an int32. With centre 100.3 and
    // reach 5.501, first is 94 - 2 = 92 and end is 105 + 3 = 108. An item wholly off the picture
    // gets both ends at the same edge, an empty range.
    const double first = std::clamp<double>(std::floor(centre - reach) - kRowSlack, 0, height_);
    const double end = std::clamp<double>(std::floor(centre + reach) + kRowSlack + 1, 0, height_);
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(end)};
}

RowRange ItemRows::OfBox(const DisplayItem& item) const {
    WorldRect box;
    if (!ItemBox(list_, item, box)) return {0, 0};  // a message paints nothing
    const long double margin = (kPixelMargin + 1) / view_.Scale;
    // Rows grow downwards as Y falls, so the box's MaxY gives the top row.
    const long double top = (view_.HeightOverScale - (box.MaxY + margin) + view_.OriginY) * view_.Scale;
    const long double bottom = (view_.HeightOverScale - (box.MinY - margin) + view_.OriginY) * view_.Scale;
    // An unbounded box lands here and takes every row; a NaN would pass through the clamp and have
    // no valid integer conversion.
    if (!std::isfinite(top) || !std::isfinite(bottom)) return {0, height_};
    const long double first = std::clamp<long double>(std::floor(top) - 1, 0, height_);
    const long double end = std::clamp<long double>(std::floor(bottom) + 2, 0, height_);
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(end)};
}

}  // namespace tolescope
