/*
 * Maps single points between world and pixels; each forward call works out the view's quotient
 * afresh, so code mapping many points should keep one ViewMapping instead.
 */
#include "render/view.h"

#include "render/view_mapping.h"

namespace tolescope {

static_assert(kNoPixel == kInvalidPixel);

std::int32_t ToPixelX(const ViewTransform& view, double x) { return ViewMapping(view).Column(x); }

std::int32_t ToPixelY(const ViewTransform& view, double y) { return ViewMapping(view).Row(y); }

long double ToWorldX(const ViewTransform& view, long double column) {
    return column / view.ViewScale + view.ViewOriginX;
}

long double ToWorldY(const ViewTransform& view, long double row) {
    // With Height 610, scale 2 and origin 0, row 610 gives 0 mm and row 0 gives 305 mm.
    return (view.Height - row) / view.ViewScale + view.ViewOriginY;
}

}  // namespace tolescope
