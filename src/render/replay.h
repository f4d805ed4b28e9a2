// Replay: a display list painted onto a canvas, without running the program again.
//
// PaintItems paints given items in the given order, each with the pen and brush it met when
// recorded (the pen `startPen` for the items before the list's first one that sets the pen:
// a replay on a new picture starts from that picture's pen, as a new run would). Only the
// pixels matter: it paints exactly what the recorded calls painted, on any canvas and view
// (a band of the picture included).
//
// ReplayList paints the items [first, end) that can be seen at the context's view, through
// the context's ItemIndex: none before the last item that covers the whole picture (a sheet
// clears it; a round hit whose filled outline covers it likewise) and only those whose box
// meets the view. `onMessage` is called for each message item in turn, the picture then being
// what a full painting would show at that point; CurrentBlock is the message's block during
// the call. It leaves the canvas's pen and brush as the recorded run left them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "render/drawing.h"
#include "render/item_index.h"

namespace tolescope {

struct ReplayStart {
    Colour StartPen = kBlack;
    // The first item of the list that sets the pen itself (round, rect, obround, origin),
    // or the list's size.
    std::size_t FirstPenSetter = 0;
};

// The first item at or after `first` that sets the pen, or `end`.
std::size_t FirstPenSetter(const DisplayList& list, std::size_t first, std::size_t end);
// The world rectangle of the context's view, grown by kPixelMargin pixels.
WorldRect ViewRect(const DrawingContext& ctx);

void PaintItem(DrawingContext& ctx, const DisplayList& list, std::size_t k, const ReplayStart& start);
void PaintItems(DrawingContext& ctx, const DisplayList& list, std::span<const std::uint32_t> items,
                const ReplayStart& start);

using MessageCall = std::function<void(const std::string&)>;
void ReplayList(DrawingContext& ctx, const DisplayList& list, std::size_t first, std::size_t end, Colour startPen,
                const MessageCall& onMessage);

}  // namespace tolescope
