// A pixel position of the bitmap, or of a vertex anywhere in the 32-bit range around it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace tolescope {

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The smallest box holding every point, bounds included; `points` must not be empty.
struct PixelBox {
    std::int32_t Left, Top, Right, Bottom;
};

// Rows Begin .. End - 1 of a bitmap: the part of the picture a canvas paints.
struct RowRange {
    std::int32_t Begin = 0;
    std::int32_t End = 0;
};

inline PixelBox BoundsOf(std::span<const PixelPoint> points) {
    PixelBox box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const PixelPoint& p : points) {
        box.Left = std::min(box.Left, p.x);
        box.Right = std::max(box.Right, p.x);
        box.Top = std::min(box.Top, p.y);
        box.Bottom = std::max(box.Bottom, p.y);
    }
    return box;
}

}  // namespace tolescope
