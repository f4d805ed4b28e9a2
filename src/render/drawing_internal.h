// What the drawing functions share among themselves: the view of the context's bitmap, pixel
// positions that are "none" for non-finite values, a vertex list that lives on the stack for
// the usual hit sizes, and the unrecorded forms that one drawing calls inside another.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "render/drawing.h"
#include "render/pixel_math.h"
#include "render/quick_placement.h"
#include "render/view_mapping.h"

namespace tolescope::drawing_detail {

// Circles and obround ends never get more vertices than this: far beyond any real tool at the
// highest zoom (2 million pixels of radius), and it bounds the work a corrupt size can cause.
inline constexpr long double kMaxArcVertices = 65536;

// The context's view, with the height of the bitmap actually drawn on.
inline ViewMapping ViewOf(const DrawingContext& ctx) {
    ViewTransform view = ctx.View;
    view.Height = ctx.DrawingBitmap.Height();
    return ViewMapping(view);
}

// ToPixelX / ToPixelY of an extended value (taken as the double they are given), kNoPixel
// when it is not a finite double.
inline std::int32_t PixelX(const ViewMapping& view, long double x) {
    const double d = ToDouble(x);
    return std::isfinite(d) ? view.Column(d) : kNoPixel;
}

inline std::int32_t PixelY(const ViewMapping& view, long double y) {
    const double d = ToDouble(y);
    return std::isfinite(d) ? view.Row(d) : kNoPixel;
}

// ViewOf(ctx) with its quick form, from the context's cache while the view stays the same.
inline const PlacementView& PlacementViewOf(DrawingContext& ctx) {
    PlacementView& view = ctx.ShapeCache.View;
    const ViewTransform& key = ctx.View;
    const std::int32_t height = ctx.DrawingBitmap.Height();
    if (view.Valid && view.Scale == key.ViewScale && view.OriginX == key.ViewOriginX &&
        view.OriginY == key.ViewOriginY && view.Height == height) {
        return view;
    }
    view.Valid = true;
    view.Scale = key.ViewScale;
    view.OriginX = key.ViewOriginX;
    view.OriginY = key.ViewOriginY;
    view.Height = height;
    view.Mapping = ViewOf(ctx);
    view.Quick = QuickViewOf(view.Mapping);
    return view;
}

// {PixelX(p.X), PixelY(p.Y)}, through the quick placement where it settles the pixel.
inline PixelPoint PixelOf(const PlacementView& view, const WorldPoint& p) {
    const QuickPlacement place = QuickPlacementAt(view.Quick, p, 0, 0);
    PixelPoint pixel;
    if (!QuickColumn(place, 0, pixel.x)) pixel.x = PixelX(view.Mapping, p.X);
    if (!QuickRow(place, 0, pixel.y)) pixel.y = PixelY(view.Mapping, p.Y);
    return pixel;
}

// The pixel of a point through the context's view: quick where that settles it (when the
// quick placement is on), else by the extended path.
inline PixelPoint PointPixel(DrawingContext& ctx, const WorldPoint& p) {
    const PlacementView& view = PlacementViewOf(ctx);
    if (ctx.Fast.QuickPlacement) return PixelOf(view, p);
    return {PixelX(view.Mapping, p.X), PixelY(view.Mapping, p.Y)};
}

// Canvas::Polygon, painted from a stamp where the stamps are on and one applies.
inline void PaintPolygon(DrawingContext& ctx, std::span<const PixelPoint> points) {
    ctx.DrawingBitmap.Polygon(points, ctx.Fast.Stamps ? &ctx.PolygonStamps : nullptr);
}

inline std::int32_t AddPixels(std::int32_t a, std::int32_t b) {
    return SaturateToPixel(std::int64_t{a} + std::int64_t{b});
}

// The points of one figure: on the stack up to kInline of them, on the heap beyond, so that
// a hit of the usual size allocates nothing.
template <typename T, std::size_t kInline>
class SmallList {
public:
    explicit SmallList(std::size_t count) : count_(count) {
        if (count > kInline) heap_.resize(count);
    }
    SmallList(const SmallList&) = delete;
    SmallList& operator=(const SmallList&) = delete;
    // Every item is written before it is read: the inline items start uninitialised.
    T& operator[](std::size_t i) { return Data()[i]; }
    const T& operator[](std::size_t i) const { return Items()[i]; }
    std::span<T> Items() { return {Data(), count_}; }
    std::span<const T> Items() const { return {count_ > kInline ? heap_.data() : inline_.items, count_}; }
    std::size_t Size() const { return count_; }

private:
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    union InlineItems {
        InlineItems() {}
        T items[kInline];
    };
    T* Data() { return count_ > kInline ? heap_.data() : inline_.items; }
    std::size_t count_;
    InlineItems inline_;
    std::vector<T> heap_;
};

using VertexList = SmallList<PixelPoint, 256>;

inline bool AllHavePixels(std::span<const PixelPoint> points) {
    for (const PixelPoint& p : points) {
        if (p.x == kNoPixel || p.y == kNoPixel) return false;
    }
    return true;
}

// The vertex count of a circle or an obround end: Round(size x scale / height), at least 24.
inline std::size_t ArcVertexCount(long double size, long double scale, std::int32_t height) {
    // Round(v) >= 24 exactly when v >= 23.5 (a half goes to the even 24); in between, the
    // significand-read rounding, without the library call.
    const long double v = size * scale / height;
    if (!(v >= 23.5L)) return 24;  // also NaN
    if (!(v < kMaxArcVertices)) return static_cast<std::size_t>(kMaxArcVertices);
    return static_cast<std::size_t>(RoundToPixel(v));
}

// A new item of `op` at the end of the context's list for the current block, with the pen and
// brush the call meets; the caller fills in the rest (DisplayList::Append).
inline DisplayItem& NewItem(DrawingContext& ctx, ItemOp op) {
    const std::uint8_t pen = ctx.List.ColourId(ctx.DrawingBitmap.PenColour);
    const std::uint8_t brush = ctx.List.ColourId(ctx.DrawingBitmap.BrushColour);
    DisplayItem& item = ctx.List.Append(op);
    item.Block = ctx.CurrentBlock;
    item.Pen = pen;
    item.Brush = brush;
    return item;
}

// NewItem with the item's X and Y given (DisplayList::AppendAt): a hit's or a marker's centre.
inline DisplayItem& NewItemAt(DrawingContext& ctx, ItemOp op, const WorldPoint& p) {
    const std::uint8_t pen = ctx.List.ColourId(ctx.DrawingBitmap.PenColour);
    const std::uint8_t brush = ctx.List.ColourId(ctx.DrawingBitmap.BrushColour);
    DisplayItem& item = ctx.List.AppendAt(op, p.X, p.Y);
    item.Block = ctx.CurrentBlock;
    item.Pen = pen;
    item.Brush = brush;
    return item;
}

// The painting of each public call from its arguments, recording nothing: the replay of a
// display list paints each item through these.
void PaintSheet(DrawingContext& ctx, long double length, long double width, long double clamp1, long double clamp2);
void DrawClampMarksUnrecorded(DrawingContext& ctx, long double clamp1, long double clamp2, Colour colour);
// The pen and brush a call of `op` leaves (drawing.h), set without painting.
void LeaveColoursOf(Canvas& canvas, ItemOp op, Colour fill);
// `slot`: the hit's shape in its display list (hit_shape_cache.h), none for a figure outside one.
void DrawRoundHitUnrecorded(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter,
                            const ShapeSlot& slot = {});
void PaintRectHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length, long double width,
                  long double angle, const ShapeSlot& slot);
void PaintObroundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, long double length,
                     long double width, long double angle, const ShapeSlot& slot);
// The slot of shape `id` of `list`.
inline ShapeSlot SlotOf(const DisplayList& list, std::uint32_t id) { return {&list, list.Generation, id}; }
void PaintOriginMarker(DrawingContext& ctx, const WorldPoint& centre);

}  // namespace tolescope::drawing_detail
