/*
 * Turns a zoom position into the view's scale, and formats that scale and the world point under a
 * pixel as fixed-width text.
 */
#include "ui/view_readout.h"

#include "files/number_reader.h"

namespace tolescope {

long double ScaleOfZoomPosition(std::int32_t position) { return static_cast<long double>(position) * 0.1L; }

std::string ScaleReadout(long double viewScale) { return FormatFixed(viewScale, 2, 5); }

std::string CursorReadout(const ViewTransform& view, std::int32_t x, std::int32_t y) {
    const long double wx = static_cast<long double>(x) / view.ViewScale + static_cast<long double>(view.ViewOriginX);
    // Pixel rows count down from the top while world Y grows upwards, hence Height - y.
    const long double wy = static_cast<long double>(view.Height - y) / view.ViewScale +
                           static_cast<long double>(view.ViewOriginY);
    return "x = " + FormatFixed(wx, 1, 7) + "   y = " + FormatFixed(wy, 1, 7);
}

}  // namespace tolescope
