#include "render/view.h"

#include "render/pixel_math.h"

namespace tolescope {

static_assert(kNoPixel == kInvalidPixel);

std::int32_t ToPixelX(const ViewTransform& view, double x) {
    const long double column = (static_cast<long double>(x) - view.ViewOriginX) * view.ViewScale;
    return TruncToPixel(column);
}

std::int32_t ToPixelY(const ViewTransform& view, double y) {
    // Divide, subtract, add, multiply, in that order: the row of the view's lower edge is then
    // exactly Height at every scale.
    long double row = static_cast<long double>(view.Height) / view.ViewScale;
    row = row - static_cast<long double>(y);
    row = row + view.ViewOriginY;
    row = row * view.ViewScale;
    return TruncToPixel(row);
}

long double ToWorldX(const ViewTransform& view, long double column) {
    return column / view.ViewScale + view.ViewOriginX;
}

long double ToWorldY(const ViewTransform& view, long double row) {
    return (view.Height - row) / view.ViewScale + view.ViewOriginY;
}

}  // namespace tolescope
