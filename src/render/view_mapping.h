// The view transform with its one per-view quotient worked out in advance, for the drawing
// code that maps many points through the same view. It computes exactly what ToPixelX and
// ToPixelY compute (they are built on it), in the same order and precision.
#pragma once

#include <cstdint>

#include "render/pixel_math.h"
#include "render/view.h"

namespace tolescope {

struct ViewMapping {
    long double Scale;
    long double OriginX;
    long double OriginY;
    long double HeightOverScale;  // H / ViewScale, the first step of every row

    explicit ViewMapping(const ViewTransform& view)
        : Scale(view.ViewScale),
          OriginX(view.ViewOriginX),
          OriginY(view.ViewOriginY),
          HeightOverScale(static_cast<long double>(view.Height) / view.ViewScale) {}

    std::int32_t Column(double x) const { return TruncToPixel((static_cast<long double>(x) - OriginX) * Scale); }

    // Divide (done), subtract, add, multiply, in that order: the row of the view's lower edge
    // is then exactly H at every scale.
    std::int32_t Row(double y) const {
        long double row = HeightOverScale - static_cast<long double>(y);
        row = row + OriginY;
        return TruncToPixel(row * Scale);
    }
};

}  // namespace tolescope
