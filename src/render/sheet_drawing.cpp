// The empty sheet and the clamp marks standing on its lower edge.
#include <array>
#include <cstddef>

#include "files/number_reader.h"
#include "files/program_data.h"
#include "render/drawing.h"
#include "render/drawing_internal.h"

namespace tolescope {

using drawing_detail::AddPixels;
using drawing_detail::PixelX;
using drawing_detail::PixelY;
using drawing_detail::ViewOf;

namespace {

void ReadHeader(HeaderReading& kept, std::string_view text) {
    const RealReading reading = ReadReal(text);
    kept.Text = text;
    kept.Value = reading.value;
    kept.Millimetres = reading.value / 100;
    kept.Ok = reading.ok;
    kept.Read = true;
}

// Header line `index` in millimetres, or `fallback` when the line is missing or holds no number;
// read again only when its text is not the one read last into `kept`.
inline long double HeaderMillimetres(HeaderReading& kept, const LineList& fileLines, std::size_t index,
                                     long double fallback) {
    if (index >= fileLines.size()) return fallback;
    const std::string_view text = fileLines[index];
    if (!kept.Read || kept.Text != text) ReadHeader(kept, text);
    return kept.Ok ? kept.Millimetres : fallback;
}

void ClampMark(Canvas& canvas, std::int32_t left, std::int32_t width, std::int32_t bottom, std::int32_t top) {
    if (left == kNoPixel || bottom == kNoPixel || top == kNoPixel) return;
    canvas.Rectangle(left, bottom, AddPixels(left, width), top);
}

}  // namespace

namespace drawing_detail {

void DrawClampMarksUnrecorded(DrawingContext& ctx, long double clamp1, long double clamp2, Colour colour) {
    const ViewMapping view = ViewOf(ctx);
    const std::int32_t width = TruncToPixel(kClampMarkWidth * view.Scale);
    // Both marks are centred on their clamp's position.
    const std::int32_t x1 = PixelX(view, clamp1 - kClampMarkWidth / 2);
    const std::int32_t x2 = PixelX(view, clamp2 - kClampMarkWidth / 2);
    const std::int32_t y0 = PixelY(view, 0);
    const std::int32_t y1 = PixelY(view, kClampMarkHeight);
    Canvas& canvas = ctx.DrawingBitmap;
    canvas.BrushColour = colour;
    ClampMark(canvas, x1, width, y0, y1);
    ClampMark(canvas, x2, width, y0, y1);
}

}  // namespace drawing_detail

void DrawClampMarks(DrawingContext& ctx, long double clamp1, long double clamp2, Colour colour) {
    DisplayItem& item = drawing_detail::NewItem(ctx, ItemOp::Clamps);
    item.Fill = ctx.List.ColourId(colour);
    item.X = clamp1;
    item.Y = clamp2;
    if (!ctx.Painting) return drawing_detail::LeaveColoursOf(ctx.DrawingBitmap, ItemOp::Clamps, colour);
    drawing_detail::DrawClampMarksUnrecorded(ctx, clamp1, clamp2, colour);
}

void DrawSheet(DrawingContext& ctx, const LineList& fileLines) {
    std::array<HeaderReading, 4>& kept = ctx.SheetHeader;
    const long double length = HeaderMillimetres(kept[0], fileLines, kSheetLengthLine, 600);
    const long double width = HeaderMillimetres(kept[1], fileLines, kSheetWidthLine, 600);
    const long double clamp1 = HeaderMillimetres(kept[2], fileLines, kClamp1Line, 50);
    const long double clamp2 = HeaderMillimetres(kept[3], fileLines, kClamp2Line, width - 50);
    DisplayItem& item = drawing_detail::NewItem(ctx, ItemOp::Sheet);
    item.Ref = ctx.List.SheetShapeId(length, width, clamp1, clamp2);
    if (!ctx.Painting) return drawing_detail::LeaveColoursOf(ctx.DrawingBitmap, ItemOp::Sheet, kWhite);
    drawing_detail::PaintSheet(ctx, length, width, clamp1, clamp2);
}

namespace drawing_detail {

void LeaveColoursOf(Canvas& canvas, ItemOp op, Colour fill) {
    switch (op) {
        case ItemOp::Sheet: canvas.BrushColour = kWhite; break;
        case ItemOp::Clamps: canvas.BrushColour = fill; break;
        case ItemOp::Round:
            canvas.PenColour = kBlack;
            canvas.BrushColour = fill;
            break;
        case ItemOp::Rect:
        case ItemOp::Obround:
            canvas.PenColour = kBlue;
            canvas.BrushColour = fill;
            break;
        case ItemOp::Origin:
            canvas.PenColour = kBlack;
            canvas.BrushColour = kRed;
            break;
        case ItemOp::Message: break;
    }
}

void PaintSheet(DrawingContext& ctx, long double length, long double width, long double clamp1, long double clamp2) {
    const ViewMapping view = ViewOf(ctx);
    Canvas& canvas = ctx.DrawingBitmap;
    // The pen is left as it is: the frame, sheet and clamps are outlined in whatever colour
    // the last figure drawn set.
    canvas.BrushColour = kWhite;
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());

    canvas.BrushColour = kSilver;
    const std::int32_t farX = PixelX(view, length);
    const std::int32_t farY = PixelY(view, width);
    // The sheet's lower-left corner is the world origin. The picture's corner stands for it
    // while the view starts at or beyond it; a view panned below 0 shows it where it lies.
    const std::int32_t nearX = ctx.View.ViewOriginX < 0 ? PixelX(view, 0) : 0;
    const std::int32_t nearY = ctx.View.ViewOriginY < 0 ? PixelY(view, 0) : canvas.Height();
    if (farX != kNoPixel && farY != kNoPixel && nearX != kNoPixel && nearY != kNoPixel)
        canvas.Rectangle(nearX, nearY, farX, farY);
    canvas.BrushColour = kWhite;

    DrawClampMarksUnrecorded(ctx, clamp1, clamp2, kBlack);
    canvas.BrushColour = kWhite;
}

}  // namespace drawing_detail

}  // namespace tolescope
