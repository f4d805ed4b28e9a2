// fuzz_canvas' input: rectangles, lines and polygons with arbitrary 32-bit coordinates.
//
// Nothing may be written outside the bitmap. AddressSanitizer watches the ends of the pixel
// buffer, which is sized exactly; a write that wraps into the row before or after stays inside
// the buffer, so the same calls are also made on a larger canvas with every coordinate moved
// by the guard band, and the small picture must equal the window of the large one: clipping
// must give exactly the pixels the unclipped shape would. The same calls on a canvas clipped
// to a band of rows (the band byte) paint those rows as the whole canvas does, and nothing
// outside them.
//
// Bytes: width, height, guard, band, then calls. Each call is an opcode byte and its arguments;
// a coordinate is a tag byte (small, 16-bit or full 32-bit) and its value.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "render/bitmap.h"
#include "render/colour.h"

namespace tolescope::fuzz {

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    bool Empty() const { return bytes_.empty(); }
    std::uint8_t Byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(bytes_[0]);
        bytes_.remove_prefix(1);
        return b;
    }
    template <typename T>
    T Value() {
        T v{};
        const std::size_t n = std::min(sizeof v, bytes_.size());
        std::memcpy(&v, bytes_.data(), n);
        bytes_.remove_prefix(n);
        return v;
    }
    // Mostly near the bitmap, where clipping decides pixel by pixel; sometimes anywhere.
    std::int32_t Coordinate() {
        switch (Byte() % 4) {
            case 0: return static_cast<std::int32_t>(Value<std::int8_t>());
            case 1: return static_cast<std::int32_t>(Value<std::int16_t>());
            default: return Value<std::int32_t>();
        }
    }

private:
    std::string_view bytes_;
};

enum class CanvasOp : std::uint8_t { Pen, Brush, Rectangle, MoveTo, LineTo, Polygon, Count };

struct CanvasCall {
    CanvasOp Op = CanvasOp::Pen;
    Colour Ink = kBlack;
    std::vector<PixelPoint> Points;
};

inline constexpr Colour kCanvasPalette[] = {kBlack, kWhite, kSilver, kRed, kBlue, kGreen, kYellow, 0x123456};

inline std::vector<CanvasCall> ReadCanvasCalls(ByteReader& in) {
    std::vector<CanvasCall> calls;
    while (!in.Empty() && calls.size() < 64) {
        CanvasCall call;
        call.Op = static_cast<CanvasOp>(in.Byte() % static_cast<std::uint8_t>(CanvasOp::Count));
        std::size_t points = 0;
        switch (call.Op) {
            case CanvasOp::Pen:
            case CanvasOp::Brush: call.Ink = kCanvasPalette[in.Byte() % 8]; break;
            case CanvasOp::Rectangle: points = 2; break;
            case CanvasOp::MoveTo:
            case CanvasOp::LineTo: points = 1; break;
            case CanvasOp::Polygon: points = 1 + in.Byte() % 24; break;
            case CanvasOp::Count: break;
        }
        for (std::size_t k = 0; k < points; ++k) {
            const std::int32_t x = in.Coordinate();
            const std::int32_t y = in.Coordinate();
            call.Points.push_back({x, y});
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

inline void MakeCanvasCall(Canvas& canvas, const CanvasCall& call) {
    switch (call.Op) {
        case CanvasOp::Pen: canvas.PenColour = call.Ink; break;
        case CanvasOp::Brush: canvas.BrushColour = call.Ink; break;
        case CanvasOp::Rectangle:
            canvas.Rectangle(call.Points[0].x, call.Points[0].y, call.Points[1].x, call.Points[1].y);
            break;
        case CanvasOp::MoveTo: canvas.MoveTo(call.Points[0].x, call.Points[0].y); break;
        case CanvasOp::LineTo: canvas.LineTo(call.Points[0].x, call.Points[0].y); break;
        case CanvasOp::Polygon: canvas.Polygon(call.Points); break;
        case CanvasOp::Count: break;
    }
}

// The calls moved by `guard` pixels, or false when a coordinate would leave the 32-bit range.
inline bool ShiftCalls(std::vector<CanvasCall>& calls, std::int32_t guard) {
    for (CanvasCall& call : calls)
        for (PixelPoint& p : call.Points) {
            if (p.x > std::numeric_limits<std::int32_t>::max() - guard ||
                p.y > std::numeric_limits<std::int32_t>::max() - guard)
                return false;
            p.x += guard;
            p.y += guard;
        }
    return true;
}

inline std::string CheckCanvasInput(std::string_view bytes) {
    ByteReader in(bytes);
    const std::int32_t width = 1 + in.Byte() % 40;
    const std::int32_t height = 1 + in.Byte() % 40;
    const std::int32_t guard = 1 + in.Byte() % 8;
    const std::uint8_t bandByte = in.Byte();
    const std::int32_t bandTop = (bandByte & 15) % (height + 1);
    const std::int32_t bandBottom = bandTop + (bandByte >> 4) % (height + 1 - bandTop);
    std::vector<CanvasCall> calls = ReadCanvasCalls(in);
    // A new canvas's current point is (0, 0); the larger canvas needs it moved as well.
    calls.insert(calls.begin(), CanvasCall{CanvasOp::MoveTo, kBlack, {{0, 0}}});

    Canvas small(width, height);
    for (const CanvasCall& call : calls) MakeCanvasCall(small, call);
    constexpr Colour kUntouched = 0xABCDEF;  // not in the palette
    Canvas band(width, height);  // white in the band, as the whole canvas starts
    for (std::int32_t y = 0; y < height; ++y) {
        if (y >= bandTop && y < bandBottom) continue;
        std::fill(band.Pixels().Row(y), band.Pixels().Row(y) + width, kUntouched);
    }
    band.SetRowBand(bandTop, bandBottom);
    for (const CanvasCall& call : calls) MakeCanvasCall(band, call);
    for (std::int32_t y = 0; y < height; ++y) {
        const bool inBand = y >= bandTop && y < bandBottom;
        for (std::int32_t x = 0; x < width; ++x) {
            if (band.Pixels().Pixel(x, y) != (inBand ? small.Pixels().Pixel(x, y) : kUntouched))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of rows " +
                       std::to_string(bandTop) + " .. " + std::to_string(bandBottom - 1) +
                       " differs from the whole canvas's or lies outside the band";
        }
    }

    if (!ShiftCalls(calls, guard)) return {};
    Canvas large(width + 2 * guard, height + 2 * guard);
    for (const CanvasCall& call : calls) MakeCanvasCall(large, call);

    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (small.Pixels().Pixel(x, y) != large.Pixels().Pixel(x + guard, y + guard))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") of a " + std::to_string(width) +
                       " x " + std::to_string(height) + " canvas differs from the same calls on a larger one";
    return {};
}

}  // namespace tolescope::fuzz
