/*
 * Paints a range of a display list onto the context's bitmap, showing its messages at their places
 * in the order. ReplayList drops what a later sheet hides, asks the spatial index for the items in
 * view and hands them in runs to the context's bands, one run before each message and one at the
 * end. PaintItem takes its colours from the item and ReplayStart instead of from the item painted
 * before, so leaving items out does not change the colours of the rest.
 */
#include "render/replay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/drawing_internal.h"
#include "render/huge_round_hit.h"

namespace tolescope {

namespace {

using drawing_detail::ArcVertexCount;
using drawing_detail::PixelOf;
using drawing_detail::PlacementViewOf;

bool SetsPen(ItemOp op) { return op == ItemOp::Origin || IsHitOp(op); }

// True when the item leaves every pixel of the picture in one colour whatever was there: a
// sheet, or a round hit whose polygon certainly covers the picture with its outline outside.
bool CoversPicture(DrawingContext& ctx, const DisplayList& list, const DisplayItem& item, const WorldRect& view) {
    if (item.Op == ItemOp::Sheet) return true;
    if (item.Op != ItemOp::Round) return false;
    WorldRect box;
    ItemBox(list, item, box);
    // A cheap test before any pixel work, written so that a NaN side also answers false. False
    // merely means more painting, whereas a wrong true would lose the items underneath.
    if (!(box.MinX <= view.MinX && box.MaxX >= view.MaxX && box.MinY <= view.MinY && box.MaxY >= view.MaxY)) {
        return false;
    }
    // The pixels of DrawRoundHitUnrecorded.
    const PlacementView& placement = PlacementViewOf(ctx);
    const PixelPoint centre = PixelOf(placement, WorldPoint{item.X, item.Y});
    const double diameter = static_cast<double>(list.ShapeOf(item).A);
    const long double exactRadius = static_cast<long double>(diameter) / 2 * placement.Mapping.Scale;
    if (centre.x == kNoPixel || centre.y == kNoPixel || !std::isfinite(exactRadius)) return false;
    const std::int32_t r = RoundToPixel(exactRadius);
    const Canvas& canvas = ctx.DrawingBitmap;
    const std::size_t n = ArcVertexCount(r, placement.Mapping.Scale, canvas.Height());
    return PaintOfRoundHit(centre.x, centre.y, r, n, canvas.Width(), canvas.Height()) == RoundHitPaint::WholeBitmap;
}

}  // namespace

// Returns `end` when no item sets the pen, which makes the whole range use the starting pen.
std::size_t FirstPenSetter(const DisplayList& list, std::size_t first, std::size_t end) {
    for (std::size_t k = first; k < end; ++k) {
        if (SetsPen(list.Items[k].Op)) return k;
    }
    return end;
}

WorldRect ViewRect(const DrawingContext& ctx) {
    const long double scale = ctx.View.ViewScale;
    // The negated test also catches NaN. Without a usable scale the view is infinite, so no item
    // is culled by its position.
    if (!(scale > 0) || !std::isfinite(scale)) {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        return {-kInfinity, -kInfinity, kInfinity, kInfinity};
    }
    // The margin is in pixels, hence the division: at scale 2, an 800-pixel width spans 400 world
    // units plus half of kPixelMargin on each side.
    const long double margin = kPixelMargin / scale;
    const long double x = ctx.View.ViewOriginX;
    const long double y = ctx.View.ViewOriginY;
    return {static_cast<double>(x - margin), static_cast<double>(y - margin),
            static_cast<double>(x + ctx.DrawingBitmap.Width() / scale + margin),
            static_cast<double>(y + ctx.DrawingBitmap.Height() / scale + margin)};
}

void PaintItem(DrawingContext& ctx, const DisplayList& list, std::size_t k, const ReplayStart& start) {
    const DisplayItem& item = list.Items[k];
    if (item.Op == ItemOp::Message) return;
    Canvas& canvas = ctx.DrawingBitmap;
    // Here k is the item's index in the list, not its place among the visible items, because
    // FirstPenSetter is a list index too.
    canvas.PenColour = k < start.FirstPenSetter ? start.StartPen : list.ColourOf(item.Pen);
    canvas.BrushColour = list.ColourOf(item.Brush);
    const WorldPoint centre{item.X, item.Y};
    const Colour fill = list.ColourOf(item.Fill);
    switch (item.Op) {
        case ItemOp::Sheet: {
            const ItemShape& s = list.ShapeOf(item);
            drawing_detail::PaintSheet(ctx, s.A, s.B, s.C, s.D);
            break;
        }
        case ItemOp::Clamps: drawing_detail::DrawClampMarksUnrecorded(ctx, item.X, item.Y, fill); break;
        case ItemOp::Round:
            drawing_detail::DrawRoundHitUnrecorded(ctx, centre, fill, static_cast<double>(list.ShapeOf(item).A),
                                                   drawing_detail::SlotOf(list, item.Ref));
            break;
        case ItemOp::Rect: {
            const ItemShape& s = list.ShapeOf(item);
            drawing_detail::PaintRectHit(ctx, centre, fill, s.A, s.B, s.C, drawing_detail::SlotOf(list, item.Ref));
            break;
        }
        case ItemOp::Obround: {
            const ItemShape& s = list.ShapeOf(item);
            drawing_detail::PaintObroundHit(ctx, centre, fill, s.A, s.B, s.C, drawing_detail::SlotOf(list, item.Ref));
            break;
        }
        case ItemOp::Origin: drawing_detail::PaintOriginMarker(ctx, centre); break;
        case ItemOp::Message: break;
    }
}

void PaintItems(DrawingContext& ctx, const DisplayList& list, std::span<const std::uint32_t> items,
                const ReplayStart& start) {
    for (const std::uint32_t k : items) PaintItem(ctx, list, k, start);
}

void ReplayList(DrawingContext& ctx, const DisplayList& list, std::size_t first, std::size_t end, Colour startPen,
                const MessageCall& onMessage) {
    if (first >= end) return;
    // Searched from `first`, before the start moves to the last sheet. With a pen setter at 3 and
    // the sheet at 5, items after the sheet must use their recorded pens, not the starting one.
    const ReplayStart start{startPen, FirstPenSetter(list, first, end)};
    const auto firstMessage = std::lower_bound(list.MessageItems.begin(), list.MessageItems.end(), first);
    // Nothing before the last sheet can be seen, unless a message is to be shown before it.
    std::size_t from = first;
    if (list.LastSheet >= first && list.LastSheet < end) {
        // A callback must find the earlier items painted, so a message ahead of the sheet keeps
        // the full range.
        const bool messageBefore =
            onMessage && firstMessage != list.MessageItems.end() && *firstMessage < list.LastSheet;
        if (!messageBefore) from = list.LastSheet;
    }
    if (!ctx.Index.Matches(list, from, end)) ctx.Index.Build(list, from, end, ctx.Threads);
    const WorldRect view = ViewRect(ctx);
    std::vector<std::uint32_t> visible;
    ctx.Index.Query(view, visible);

    // Paints visible[painted .. limit), from the last item among them that covers the picture.
    std::size_t painted = 0;
    const auto paintUpTo = [&](std::size_t limit) {
        std::size_t from = limit;
        while (from > painted && !CoversPicture(ctx, list, list.Items[visible[from - 1]], view)) --from;
        // `from` is one past the covering item. With painted 2, limit 7 and visible[4] covering,
        // the loop stops at 5 and painting begins at 4; with none covering it begins at 2.
        const std::size_t begin = from > painted ? from - 1 : painted;
        ctx.Bands.Paint(ctx, list, std::span(visible).subspan(begin, limit - begin), start, ctx.Threads);
        painted = limit;
    };
    if (onMessage) {
        const std::int32_t block = ctx.CurrentBlock;
        for (auto m = firstMessage; m != list.MessageItems.end() && *m < end; ++m) {
            // Counts the visible items below the message's index: for visible 2, 5, 9 and a
            // message at 7, the limit is 2. This relies on `visible` being in ascending order.
            paintUpTo(static_cast<std::size_t>(std::lower_bound(visible.begin(), visible.end(), *m) - visible.begin()));
            const DisplayItem& message = list.Items[*m];
            ctx.CurrentBlock = message.Block;
            onMessage(list.TextOf(message));
        }
        ctx.CurrentBlock = block;
    }
    paintUpTo(visible.size());
    // The canvas must end with the list's final colours even when the last items were culled, so
    // they are set here and not left to painting.
    ctx.DrawingBitmap.PenColour = start.FirstPenSetter < end ? list.EndPen : startPen;
    ctx.DrawingBitmap.BrushColour = list.EndBrush;
}

}  // namespace tolescope
