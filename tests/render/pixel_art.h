// Tiny pictures written as text, one string per row, for pixel-exact expectations:
// '.' white, '#' black, 'o' silver, 'b' blue, 'r' red, 'y' yellow, 'g' green.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/bitmap.h"

namespace tolescope::test {

inline char ArtChar(Colour c) {
    switch (c) {
        case kWhite: return '.';
        case kBlack: return '#';
        case kSilver: return 'o';
        case kBlue: return 'b';
        case kRed: return 'r';
        case kYellow: return 'y';
        case kGreen: return 'g';
        default: return '?';
    }
}

// The picture as rows of text, for comparing with an expected picture in a readable form.
inline std::vector<std::string> Art(const Bitmap& bitmap) {
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < bitmap.Width(); ++x) row += ArtChar(bitmap.Pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

// The columns x0 .. x0 + width - 1 and rows y0 .. y0 + height - 1 of `bitmap`.
inline Bitmap Crop(const Bitmap& bitmap, std::int32_t x0, std::int32_t y0, std::int32_t width, std::int32_t height) {
    Bitmap out(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) out.SetPixel(x, y, bitmap.Pixel(x0 + x, y0 + y));
    }
    return out;
}

}  // namespace tolescope::test
