/*
 * Does the arithmetic of zooming, panning and fitting a view, and converts pan origins to and from
 * text. A zoom position is a whole number worth a tenth of a scale unit each. Screen rows grow
 * downwards and world Y upwards, so the vertical formulas have the opposite sign or start from the
 * height.
 */
#include "ui/view_navigation.h"

#include <algorithm>
#include <cmath>

#include "files/number_reader.h"

namespace tolescope {

namespace {

constexpr double kWheelFactor = 1.25;
constexpr double kFitMargin = 0.05;

}  // namespace

// Each notch rounds before the next one starts. Three notches up from 10 give 12 (12.5 rounds to
// even), 15 and 19, if the bounds allow.
std::int32_t ZoomPositionAfterWheel(std::int32_t position, int notches) {
    std::int32_t p = std::clamp(position, kMinZoomPosition, kMaxZoomPosition);
    for (int k = 0; k < std::abs(notches); ++k) {
        const double wanted = notches > 0 ? p * kWheelFactor : p / kWheelFactor;
        auto next = static_cast<std::int32_t>(std::nearbyint(wanted));
        // Rounding can undo a small step: 2 / 1.25 = 1.6 goes back to 2. Moving by 1 keeps the
        // wheel from sticking there.
        if (next == p) next += notches > 0 ? 1 : -1;
        p = std::clamp(next, kMinZoomPosition, kMaxZoomPosition);
    }
    return p;
}

void ZoomAbout(ViewTransform& view, long double scale, double column, double row) {
    // The world point under the cursor must be read while the old scale is in place. The origin is
    // then solved to keep it there: with origin 0 and column 100, going from scale 2 to 4 holds X
    // at 50 and moves the origin to 25.
    const long double worldX = ToWorldX(view, column);
    const long double worldY = ToWorldY(view, row);
    view.ViewScale = scale;
    view.ViewOriginX = static_cast<double>(worldX - column / scale);
    view.ViewOriginY = static_cast<double>(worldY - (view.Height - row) / scale);
}

void PanByPixels(ViewTransform& view, double dx, double dy) {
    // The drawing follows the drag: at scale 2, 10 pixels right and 10 down change the origin by
    // -5 in X and +5 in Y.
    view.ViewOriginX = static_cast<double>(view.ViewOriginX - dx / view.ViewScale);
    view.ViewOriginY = static_cast<double>(view.ViewOriginY + dy / view.ViewScale);
}

void ClampOrigin(ViewTransform& view) {
    view.ViewOriginX = std::clamp(view.ViewOriginX, kMinPanOrigin, kMaxPanX);
    view.ViewOriginY = std::clamp(view.ViewOriginY, kMinPanOrigin, kMaxPanY);
}

FittedView FitBox(const PickBox& box, std::int32_t width, std::int32_t height, double pixelRatio) {
    FittedView fitted;
    if (box.Empty || width <= 0 || height <= 0) return fitted;
    // A box of one point or a flat line has a zero side; the minimum of 1 keeps the divisions
    // below finite.
    const double boxWidth = std::max(box.MaxX - box.MinX, 1.0);
    const double boxHeight = std::max(box.MaxY - box.MinY, 1.0);
    const double shownWidth = boxWidth * (1 + 2 * kFitMargin);
    const double shownHeight = boxHeight * (1 + 2 * kFitMargin);
    // For a 100 x 50 box in 800 x 600 at pixel ratio 1, the margins make it 110 x 55 and the
    // smaller ratio, 7.27, wins. The search then settles on position 72, if it is within the
    // bounds.
    const double scale = std::min(width / shownWidth, height / shownHeight) / pixelRatio;
    // The largest position whose scale is not above it: position x 0.1 as the arrows give it.
    std::int32_t position = kMinZoomPosition;
    // When even the smallest position is too large, the loop ends without a match and the minimum
    // stands, so the box may overflow the view.
    for (std::int32_t p = kMaxZoomPosition; p >= kMinZoomPosition; --p) {
        if (static_cast<double>(static_cast<long double>(p) * 0.1L) <= scale) {
            position = p;
            break;
        }
    }
    // The origins need the scale in real pixels, so the ratio divided out above is multiplied
    // back.
    const double chosen = static_cast<double>(static_cast<long double>(position) * 0.1L * static_cast<long double>(pixelRatio));
    fitted.ZoomPosition = position;
    fitted.OriginX = (box.MinX + box.MaxX) / 2 - width / chosen / 2;
    fitted.OriginY = (box.MinY + box.MaxY) / 2 - height / chosen / 2;
    return fitted;
}

std::string PanText(double origin) {
    double tenths = std::nearbyint(origin * 10);
    if (tenths == 0) tenths = 0;  // no "-0"
    // 12.04 becomes 120 tenths and prints as "12"; 12.3 becomes 123 and keeps its decimal.
    if (std::fmod(tenths, 10) == 0) return FormatFixed(tenths / 10, 0, 0);
    return FormatFixed(tenths / 10, 1, 0);
}

PanReading ReadPanText(const std::string& text) {
    std::string pointed = text;
    // A comma is a decimal sign and not a thousands separator: "1,234" is read as 1.234.
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    const RealReading reading = ReadReal(pointed);
    PanReading pan;
    // The test is made after the conversion to double, where a very large number can become
    // infinite; such a reading is refused and its value set to 0.
    pan.Ok = reading.ok && std::isfinite(static_cast<double>(reading.value));
    pan.Value = std::isfinite(static_cast<double>(reading.value)) ? static_cast<double>(reading.value) : 0;
    return pan;
}

}  // namespace tolescope
