// The view controls' read-outs: the zoom text and the world coordinates under the mouse.
#pragma once

#include <cstdint>
#include <string>

#include "render/view.h"

namespace tolescope {

// ViewScale for a zoom position: position x 0.1 pixels per millimetre.
long double ScaleOfZoomPosition(std::int32_t position);
// ViewScale with two decimals right-aligned in 5 characters: " 1.00", " 0.10", "20.00".
std::string ScaleReadout(long double viewScale);
// "x = " and "   y = " with the world point under paint-box pixel (x, y), one decimal in
// 7 characters each; the inverse of the view transform, without rounding.
std::string CursorReadout(const ViewTransform& view, std::int32_t x, std::int32_t y);

}  // namespace tolescope
