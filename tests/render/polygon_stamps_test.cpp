// Polygons painted from stamps give the pixels of the general path: the fill and the pen lines
// are the same pixels moved when the vertices move by whole pixels, as long as no column is
// clipped; clipped to a band of rows, a stamp paints the general path's pixels on those rows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "render/bitmap.h"
#include "render/polygon_stamps.h"

namespace tolescope {
namespace {

using Shape = std::vector<PixelPoint>;

// A hit-like outline: n points of an ellipse of radii rx, ry turned by `angle`, around a centre
// with a fraction, rounded; the fraction makes the vertex list differ from place to place as a
// hit's does.
Shape RoundedOutline(std::size_t n, double rx, double ry, double angle, double fx, double fy) {
    Shape shape;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = 2 * 3.141592653589793 * static_cast<double>(i) / static_cast<double>(n);
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        shape.push_back({static_cast<std::int32_t>(std::nearbyint(fx + x * std::cos(angle) - y * std::sin(angle))),
                         static_cast<std::int32_t>(std::nearbyint(fy + x * std::sin(angle) + y * std::cos(angle)))});
    }
    return shape;
}

Shape RandomShape(std::mt19937& random, int k) {
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    switch (k % 4) {
        case 0: {  // any vertex list, self-crossing ones and repeated vertices included
            const int size = 1 + below(72);  // also past the largest stamp
            Shape shape(static_cast<std::size_t>(1 + below(k % 8 == 0 ? 70 : 12)));
            for (PixelPoint& p : shape) p = {below(size + 1) - size / 2, below(size + 1) - size / 2};
            return shape;
        }
        case 1: {  // a turned rectangle
            const double angle = below(12) * 3.141592653589793 / 12;
            return RoundedOutline(4, 1 + below(20), 1 + below(10), angle + 3.141592653589793 / 4, below(100) / 100.0,
                                  below(100) / 100.0);
        }
        case 2:  // a round hit
            return RoundedOutline(24, below(30), 0, 0, below(100) / 100.0, below(100) / 100.0) ;
        default:  // an obround-like outline of many vertices, most of them repeated
            return RoundedOutline(50, 1 + below(14), 1 + below(5), below(8) * 0.4, below(100) / 100.0,
                                  below(100) / 100.0);
    }
}

Shape Moved(const Shape& shape, std::int32_t dx, std::int32_t dy) {
    Shape moved = shape;
    for (PixelPoint& p : moved) p = {p.x + dx, p.y + dy};
    return moved;
}

// Each shape at many places, with its box inside, touching each side, across the edges and
// corners and wholly outside, on the whole bitmap and on bands of rows of every height;
// brush and pen change between draws (equal at times).
TEST(PolygonStamps, PaintWhatTheGeneralPathPaints) {
    constexpr std::int32_t kWidth = 97, kHeight = 83;
    constexpr std::array<Colour, 4> kColours = {kWhite, kBlack, kYellow, kBlue};
    std::mt19937 random(7);
    Canvas stamped(kWidth, kHeight);
    Canvas general(kWidth, kHeight);
    PolygonStampCache stamps;
    for (int k = 0; k < 2500; ++k) {
        const Shape shape = RandomShape(random, k);
        const PixelBox box = BoundsOf(shape);
        const std::int32_t top = static_cast<std::int32_t>(random() % kHeight);
        const std::int32_t bottom = top + 1 + static_cast<std::int32_t>(random() % (kHeight - top));
        for (Canvas* canvas : {&stamped, &general}) {
            if (k % 3 == 0) {
                canvas->SetRowBand(0, kHeight);
            } else {
                canvas->SetRowBand(top, bottom);
            }
        }
        for (int place = 0; place < 12; ++place) {
            std::int32_t dx = static_cast<std::int32_t>(random() % (kWidth + 40)) - 20;
            std::int32_t dy = static_cast<std::int32_t>(random() % (kHeight + 40)) - 20;
            switch (place % 6) {  // the box's left, right, top or bottom on the bitmap's edge
                case 0: dx = -box.Left; break;
                case 1: dx = kWidth - 1 - box.Right; break;
                case 2: dy = -box.Top; break;
                case 3: dy = kHeight - 1 - box.Bottom; break;
                default: break;
            }
            if (place == 11) dx = -box.Left - 1;  // one column past the edge
            const Colour brush = kColours[random() % kColours.size()];
            const Colour pen = kColours[random() % kColours.size()];
            for (Canvas* canvas : {&stamped, &general}) {
                canvas->BrushColour = brush;
                canvas->PenColour = pen;
                canvas->Polygon(Moved(shape, dx, dy), canvas == &stamped ? &stamps : nullptr);
            }
        }
        ASSERT_EQ(stamped.Pixels(), general.Pixels()) << "shape " << k;
    }
}

// A vertex list is painted from a stamp from its second appearance on, anywhere on the bitmap,
// and one that differs by a single vertex is not painted from another's stamp.
TEST(PolygonStamps, SecondAppearanceOnIsPaintedFromTheStamp) {
    const Shape shape = {{0, 0}, {9, 2}, {12, 11}, {3, 14}, {5, 6}};
    PolygonStampCache cache;
    PolygonScratch scratch;
    Bitmap stamped(64, 64, kWhite);
    Bitmap general(64, 64, kWhite);
    const auto draw = [&](const Shape& s) {
        PaintPolygonPixels(general, {0, 64}, kYellow, kBlack, s, scratch);
        return PaintStampedPolygon(cache, stamped, {0, 64}, kYellow, kBlack, s, BoundsOf(s), scratch);
    };
    EXPECT_FALSE(draw(Moved(shape, 3, 4)));
    EXPECT_EQ(stamped, Bitmap(64, 64, kWhite)) << "a refused polygon paints nothing";
    PaintPolygonPixels(stamped, {0, 64}, kYellow, kBlack, Moved(shape, 3, 4), scratch);
    for (const auto& [dx, dy] : {std::pair{40, 1}, {0, 49}, {51, 49}, {17, 30}}) {
        EXPECT_TRUE(draw(Moved(shape, dx, dy))) << dx << ", " << dy;
        EXPECT_EQ(stamped, general) << dx << ", " << dy;
    }
    Shape other = shape;
    other[2].x += 1;
    EXPECT_FALSE(draw(Moved(other, 20, 20)));
    EXPECT_FALSE(draw(Moved(shape, 52, 0))) << "crosses the right-hand edge";
    // Across the bottom edge and on a band through the polygon: the stamp, clipped to the rows.
    stamped = general;  // the refused ones were painted on `general` alone
    EXPECT_TRUE(draw(Moved(shape, 20, 55)));
    EXPECT_EQ(stamped, general);
    PaintPolygonPixels(general, {30, 36}, kBlue, kYellow, Moved(shape, 30, 25), scratch);
    EXPECT_TRUE(PaintStampedPolygon(cache, stamped, {30, 36}, kBlue, kYellow, Moved(shape, 30, 25),
                                    BoundsOf(Moved(shape, 30, 25)), scratch));
    EXPECT_EQ(stamped, general);
}

// Found by fuzzing: a thin polygon over the whole 32-bit row range (a hit far off the sheet at a
// large zoom, its vertices saturated) has sides that overflow an int; it is not stamped.
TEST(PolygonStamps, PolygonsSpanningTheWholeRangeAreNotStamped) {
    constexpr std::int32_t kFar = 2147483647;
    const Shape tall = {{3, -kFar}, {5, -kFar}, {5, kFar}, {3, kFar}};
    const Shape wide = {{-kFar, 3}, {kFar, 3}, {kFar, 5}, {-kFar, 5}};
    PolygonStampCache cache;
    PolygonScratch scratch;
    Bitmap bitmap(16, 16, kWhite);
    for (const Shape& shape : {tall, tall, wide}) {
        EXPECT_FALSE(PaintStampedPolygon(cache, bitmap, {0, 16}, kYellow, kBlack, shape, BoundsOf(shape), scratch));
    }
    EXPECT_EQ(bitmap, Bitmap(16, 16, kWhite));
}

}  // namespace
}  // namespace tolescope
