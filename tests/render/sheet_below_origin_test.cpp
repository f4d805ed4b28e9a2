// A view panned below 0 shows the sheet where it lies, its left and bottom edges outlined at
// the world origin, white beyond them; at or beyond the origin the picture's corner stands
// for the sheet's, as it always did.
#include <gtest/gtest.h>

#include "drawing_modes.h"
#include "render/drawing.h"

namespace tolescope {
namespace {

// 300 x 250 mm, clamps at 50 and 200 mm.
const std::vector<std::string> kHeader{"", "", "", "30000", "25000", "5000", "20000"};

Canvas SheetAt(double originX, double originY) {
    DrawingContext ctx = test::ContextIn(FastPaths::All());
    NewDrawingBitmap(ctx.DrawingBitmap);
    ctx.View.ViewOriginX = originX;
    ctx.View.ViewOriginY = originY;
    DrawSheet(ctx, kHeader);
    return ctx.DrawingBitmap;
}

TEST(SheetBelowOrigin, EdgesAtTheWorldOrigin) {
    const Canvas canvas = SheetAt(-100, -50);
    const Bitmap& b = canvas.Pixels();
    // Left edge at world x 0: column 100; bottom edge at world y 0: row 610 - 50 - 1.
    EXPECT_EQ(b.Pixel(99, 400), kWhite);
    EXPECT_EQ(b.Pixel(100, 400), kBlack);
    EXPECT_EQ(b.Pixel(101, 400), kSilver);
    EXPECT_EQ(b.Pixel(220, 560), kWhite);  // world x 120 mm, between the clamps
    EXPECT_EQ(b.Pixel(220, 559), kBlack);
    EXPECT_EQ(b.Pixel(220, 558), kSilver);
    // Far edges where they were: x 300 mm, y 250 mm.
    EXPECT_EQ(b.Pixel(399, 400), kBlack);
    EXPECT_EQ(b.Pixel(400, 400), kWhite);
    EXPECT_EQ(b.Pixel(300, 310), kBlack);
    EXPECT_EQ(b.Pixel(300, 309), kWhite);
    EXPECT_EQ(b.Pixel(50, 600), kWhite);  // below and left of the sheet
}

TEST(SheetBelowOrigin, AtOrBeyondTheOriginThePictureCornerStandsForIt) {
    for (const auto [x, y] : {std::pair{0.0, 0.0}, std::pair{40.0, 25.0}, std::pair{-100.0, 30.0}}) {
        const Canvas canvas = SheetAt(x, y);
        const Bitmap& b = canvas.Pixels();
        if (x >= 0) {
            EXPECT_EQ(b.Pixel(0, 400), kBlack) << x;
            EXPECT_EQ(b.Pixel(1, 400), kSilver) << x;
        }
        if (y >= 0) {
            EXPECT_EQ(b.Pixel(250, 609), kBlack) << y;
            EXPECT_EQ(b.Pixel(250, 608), kSilver) << y;
        }
    }
}

}  // namespace
}  // namespace tolescope
