// Found by fuzzing: a round hit of a huge diameter costs 65,536 vertices, in view or not.
//
// The vertex count of a round hit grows with its radius in pixels (capped at 65,536), so a
// tool table line of 1099999999999999999999. (any diameter past a few hundred metres at the
// largest zoom) makes every hit a polygon of 65,536 edges whose outline lies far outside the
// picture: about a millisecond a hit, on the picture or panned away from it. Under the
// 2,000,000-hit budget, the program of huge_round_tool_loop.nc draws for hours. The picture
// of such a hit is all brush, or nothing, or the one arc that crosses the view: its cost must
// follow what it paints. Disabled until it does; the pixel checks below hold today.
#include <gtest/gtest.h>

#include <chrono>

#include "../support/timing.h"
#include "render/bitmap.h"
#include "render/drawing.h"

namespace tolescope {
namespace {

using testing::kTimedBuild;

constexpr double kHugeDiameter = 1099999999999999999999.;

TEST(RegressionHugeRoundHit, DISABLED_ThousandsOfHugeHitsCostWhatTheyPaint) {
    DrawingContext inView;
    DrawingContext panned;
    panned.View.ViewOriginX = 3000;  // the centre far left of the view, the disc still over it
    const int hits = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < hits; ++k) {
        DrawRoundHit(inView, {300, 300, 0, 0}, kYellow, kHugeDiameter);
        DrawRoundHit(panned, {300, 300, 0, 0}, kWhite, kHugeDiameter);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The disc covers the whole picture: every pixel is brush, the outline lies outside.
    for (const Canvas* canvas : {&inView.DrawingBitmap, &panned.DrawingBitmap}) {
        const Colour fill = canvas == &inView.DrawingBitmap ? kYellow : kWhite;
        for (std::int32_t y = 0; y < canvas->Height(); y += 61)
            for (std::int32_t x = 0; x < canvas->Width(); x += 61) ASSERT_EQ(canvas->Pixels().Pixel(x, y), fill);
    }
    if (kTimedBuild) {
        EXPECT_LT(seconds, 1.0) << 2 * hits << " hits";
    }
}

}  // namespace
}  // namespace tolescope
