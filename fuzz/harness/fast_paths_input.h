// fuzz_fast_paths' input: a view, then hits of every shape with any sizes, angles and
// centres, drawn with every fast path on and with none (each hit by its reference). After
// every hit both must have the same pen position and colours, and at the end the same pixels,
// byte for byte. Then the hits are painted again from the list at the last view: leaving out
// those that later ones paint over, on one canvas and in bands, paints the bands' picture.
//
// Bytes: width and height bytes, then per call an opcode byte and its values: a view change
// (scale index, origin), or a hit (centre, size, other size, angle, fill). A value is a tag
// byte (whole or half millimetres near the sheet, any double) and its bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "harness/canvas_input.h"
#include "render/drawing.h"
#include "render/hidden_items.h"
#include "render/replay.h"

namespace tolescope::fuzz {

// Mostly values on pixel edges and hit-sized, sometimes any double (NaN and infinities too).
inline long double FuzzMillimetres(ByteReader& in) {
    switch (in.Byte() % 4) {
        case 0: return in.Value<std::int16_t>() / 2.0L;
        case 1: return in.Value<std::int16_t>() / 20.0L;
        case 2: return in.Value<std::int32_t>() / 1000.0L;
        default: return in.Value<double>();
    }
}

enum class FastPathsOp : std::uint8_t { View, Round, Rect, Obround, Origin, Count };

// The items of `drawn` whose outer boxes meet the picture, painted again at its last view in
// turn, then leaving out the hidden ones, on one thread and on three. (The boxes
// are those of the world geometry: a round hit millions of kilometres away whose saturated
// pixels would reach the picture is left out of the bands, as the item index leaves it out of
// every replay.)
inline std::string CheckReplayLeavingOutHiddenHits(const DrawingContext& drawn) {
    const DisplayList& list = drawn.List;
    const std::int32_t width = drawn.DrawingBitmap.Width();
    const std::int32_t height = drawn.DrawingBitmap.Height();
    ViewTransform transform = drawn.View;
    transform.Height = height;
    const ViewMapping view(transform);
    const ItemExtents extents(list, view, width, height);
    std::vector<std::uint32_t> boxed;
    for (std::uint32_t k = 0; k < list.Items.size(); ++k) {
        if (!extents.Outer(list.Items[k]).Empty()) boxed.push_back(k);
    }
    const ReplayStart start{kBlack, FirstPenSetter(list, 0, list.Items.size())};
    const auto newContext = [&](bool leaveOut) {
        DrawingContext ctx;
        ctx.View = drawn.View;
        ctx.DrawingBitmap = Canvas(width, height);
        ctx.Fast.HiddenItems = leaveOut;
        ctx.ItemsPerThread = 1;  // bands even for the few hits of an input
        return ctx;
    };
    DrawingContext reference = newContext(false);
    PaintItems(reference, list, boxed, start);
    const Bitmap every = reference.DrawingBitmap.Pixels();
    const auto painted = [&](bool leaveOut, std::size_t threads) {
        DrawingContext ctx = newContext(leaveOut);
        ctx.Bands.Paint(ctx, list, boxed, start, threads);
        return ctx.DrawingBitmap.Pixels();
    };
    for (const std::size_t threads : {1u, 3u}) {
        if (painted(true, threads) != every) {
            return "leaving out the hidden hits on " + std::to_string(threads) + " threads changes the picture";
        }
    }
    return {};
}

inline std::string CheckFastPathsInput(std::string_view bytes) {
    ByteReader in(bytes);
    const std::int32_t width = 1 + in.Byte() % 200;
    const std::int32_t height = 1 + in.Byte() % 200;
    DrawingContext fast;
    DrawingContext reference;
    reference.Fast = FastPaths::None();
    for (DrawingContext* ctx : {&fast, &reference}) ctx->DrawingBitmap = Canvas(width, height);
    constexpr long double kScales[] = {0.1L, 0.5L, 1, 1.7L, 2.3L, 5, 10, 20};
    for (int call = 0; call < 64 && !in.Empty(); ++call) {
        const auto op = static_cast<FastPathsOp>(in.Byte() % static_cast<std::uint8_t>(FastPathsOp::Count));
        if (op == FastPathsOp::View) {
            const long double scale = kScales[in.Byte() % 8];
            const std::int32_t x = in.Value<std::int16_t>();
            const std::int32_t y = in.Value<std::int16_t>();
            const ViewTransform view{scale, static_cast<double>(x), static_cast<double>(y), height};
            for (DrawingContext* ctx : {&fast, &reference}) ctx->View = view;
            continue;
        }
        const WorldPoint centre{FuzzMillimetres(in), FuzzMillimetres(in)};
        const long double size = FuzzMillimetres(in);
        const long double other = FuzzMillimetres(in);
        const long double angle = FuzzMillimetres(in);
        const Colour fill = in.Byte() % 2 == 0 ? kWhite : kYellow;
        for (DrawingContext* ctx : {&fast, &reference}) {
            switch (op) {
                case FastPathsOp::Round: DrawRoundHit(*ctx, centre, fill, static_cast<double>(size)); break;
                case FastPathsOp::Rect: DrawRectHit(*ctx, centre, fill, size, other, angle); break;
                case FastPathsOp::Obround: DrawObroundHit(*ctx, centre, fill, size, other, angle); break;
                default: DrawOriginMarker(*ctx, centre); break;
            }
        }
        const Canvas& a = fast.DrawingBitmap;
        const Canvas& b = reference.DrawingBitmap;
        if (a.PenPosition() != b.PenPosition()) return "call " + std::to_string(call) + ": the pen's position differs";
        if (a.PenColour != b.PenColour || a.BrushColour != b.BrushColour) {
            return "call " + std::to_string(call) + ": the colours left differ";
        }
    }
    if (fast.DrawingBitmap.Pixels() != reference.DrawingBitmap.Pixels()) {
        return "the fast paths paint other pixels than the reference";
    }
    return CheckReplayLeavingOutHiddenHits(fast);
}

}  // namespace tolescope::fuzz
