// One colour over a run of pixels of a row: the inner loop of every fill.
//
// Sixteen pixels a turn in four vector stores, and the last few by stores that overlap the
// ones before (a pixel given the same colour twice is unchanged), so no pixel-by-pixel tail;
// few turns also keep its speed from depending on where the loop falls in the code.
#pragma once

#include <cstdint>
#include <cstring>

#include "render/colour.h"

namespace tolescope {

namespace pixel_span_detail {

typedef std::uint32_t PixelQuad __attribute__((vector_size(16)));

inline void StoreQuad(Colour* p, PixelQuad q) { std::memcpy(p, &q, sizeof q); }

}  // namespace pixel_span_detail

// Paints row[first] .. row[end - 1]; nothing when end <= first.
inline void FillPixelSpan(Colour* row, std::int64_t first, std::int64_t end, Colour colour) {
    using namespace pixel_span_detail;
    const std::int64_t length = end - first;
    Colour* out = row + first;
    if (length < 4) {
        for (std::int64_t i = 0; i < length; ++i) out[i] = colour;
        return;
    }
    const PixelQuad quad = {colour, colour, colour, colour};
    std::int64_t i = 0;
    for (; i + 16 <= length; i += 16) {
        StoreQuad(out + i, quad);
        StoreQuad(out + i + 4, quad);
        StoreQuad(out + i + 8, quad);
        StoreQuad(out + i + 12, quad);
    }
    for (; i + 4 <= length; i += 4) StoreQuad(out + i, quad);
    if (i < length) StoreQuad(out + length - 4, quad);
}

}  // namespace tolescope
