// The view transform: world millimetres (Y up) to bitmap pixels (row 0 at the top).
//
//   ToPixelX(x) = Trunc((x - ViewOriginX) * ViewScale)
//   ToPixelY(y) = Trunc((H / ViewScale - y + ViewOriginY) * ViewScale)
// computed in long double in that order; results saturate to the 32-bit range. A NaN maps to
// kNoPixel, which drawing calls treat as "draw nothing".
#pragma once

#include <cstdint>
#include <limits>

namespace tolescope {

struct ViewTransform {
    long double ViewScale = 1.0L;  // pixels per millimetre, 0.1 .. 20
    double ViewOriginX = 0;        // millimetres at the view's lower-left corner (the arrows keep
    double ViewOriginY = 0;        // them whole; a wheel step or a drag may not)
    std::int32_t Height = 610;     // height of the bitmap drawn on
};

inline constexpr std::int32_t kNoPixel = std::numeric_limits<std::int32_t>::min();

std::int32_t ToPixelX(const ViewTransform& view, double x);
std::int32_t ToPixelY(const ViewTransform& view, double y);
// The inverse, without rounding, for the cursor read-out.
long double ToWorldX(const ViewTransform& view, long double column);
long double ToWorldY(const ViewTransform& view, long double row);

}  // namespace tolescope
