// The view changes of the drawing area, as plain arithmetic on the view transform: a wheel
// step about the cursor, a pan by pixels, the view that shows a whole box, and the pan boxes'
// text. The window applies them; tests check them without a window.
#pragma once

#include <cstdint>
#include <string>

#include "render/view.h"
#include "ui/pick_index.h"

namespace tolescope {

inline constexpr std::int32_t kMinZoomPosition = 1;
inline constexpr std::int32_t kMaxZoomPosition = 200;
inline constexpr double kMinPanOrigin = -1000;
inline constexpr double kMaxPanX = 3000;
inline constexpr double kMaxPanY = 1500;

// The zoom position `notches` wheel steps away: each about 1.25 x (at least one position),
// within 1 .. 200.
std::int32_t ZoomPositionAfterWheel(std::int32_t position, int notches);

// The view at `scale` that keeps the world point under picture pixel (column, row) where it is.
void ZoomAbout(ViewTransform& view, long double scale, double column, double row);

// The view moved so that the picture follows a drag of (dx, dy) picture pixels.
void PanByPixels(ViewTransform& view, double dx, double dy);

// The pan limits of the arrows, -1000 .. 3000 (X) and -1000 .. 1500 (Y).
void ClampOrigin(ViewTransform& view);

struct FittedView {
    std::int32_t ZoomPosition = 10;
    double OriginX = 0;
    double OriginY = 0;
};
// The largest zoom position at which `box`, grown by 5 % of its size on each side, fits a
// picture of width x height, centred in it; the picture's pixels are `pixelRatio` to a zoom's.
FittedView FitBox(const PickBox& box, std::int32_t width, std::int32_t height, double pixelRatio = 1);

// A pan box's text: to 0.1 mm, a whole number without decimals ("25", "12.5", "-3.2").
std::string PanText(double origin);
// A typed pan value, with a point or a comma; the number reader's value on failure.
struct PanReading {
    double Value = 0;
    bool Ok = false;
};
PanReading ReadPanText(const std::string& text);

}  // namespace tolescope
