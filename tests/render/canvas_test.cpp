// Pixel rules of the canvas: rectangles, lines and polygons, clipped or not.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "pixel_art.h"
#include "render/bitmap.h"
#include "render/polygon_fill.h"
#include "render/wide_int.h"

namespace tolescope {
namespace {

using test::Art;
using test::Crop;
using Picture = std::vector<std::string>;

// Draws small pictures and checks them pixel by pixel, either against character art ('.' white,
// '#' black, 'o' silver, 'b' blue) or against a second way of getting the same picture. Lines are
// compared with ReferenceLine, fills with CentreInside, and clipped shapes with a crop from a
// canvas large enough to hold them whole. A Canvas keeps its pen, brush and current point between
// calls, so colours must be set before drawing and LineTo starts where the last call left off. The
// random tests use fixed seeds, so a failing case comes back on the next run.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Silver sets the filled inside apart from the white background; with the default white brush a
// missing fill would not show. The pen stays black.
Canvas SilverBrushCanvas(std::int32_t width, std::int32_t height) {
    Canvas canvas(width, height);
    canvas.BrushColour = kSilver;
    return canvas;
}

// --- Rectangle ---

struct CornerOrder {
    const char* name;
    std::int32_t x1, y1, x2, y2;
};

class RectangleCorners : public testing::TestWithParam<CornerOrder> {};

// The right and bottom coordinates are exclusive: corners 1, 1 and 5, 4 cover columns 1 to 4 and
// rows 1 to 3. The two x values and the two y values are put in order separately, so any pair of
// opposite corners gives the same picture.
TEST_P(RectangleCorners, CoversMinToMaxMinusOneWithPenBorder) {
    const CornerOrder& c = GetParam();
    Canvas canvas = SilverBrushCanvas(6, 5);
    canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{
                                        "......",
                                        ".####.",
                                        ".#oo#.",
                                        ".####.",
                                        "......",
                                    }));
}

// The lambda makes each case's name part of the test name, so GoogleTest needs the names to be
// unique and without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(AnyOrder, RectangleCorners,
                         testing::Values(CornerOrder{"TopLeftFirst", 1, 1, 5, 4},
                                         CornerOrder{"BottomRightFirst", 5, 4, 1, 1},
                                         CornerOrder{"BottomLeftFirst", 1, 4, 5, 1},
                                         CornerOrder{"TopRightFirst", 5, 1, 1, 4}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Rectangle, ThinAndEmptySides) {
    Canvas canvas = SilverBrushCanvas(6, 4);
    canvas.Rectangle(1, 0, 2, 4);  // one column wide: all border
    canvas.Rectangle(3, 1, 6, 3);  // two rows high: all border
    // Rows 0 and 3 of column 5 are still white here, so a column drawn by mistake would show.
    canvas.Rectangle(5, 0, 5, 4);  // zero width: nothing
    canvas.Rectangle(0, 3, 6, 3);  // zero height: nothing
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{
                                        ".#....",
                                        ".#.###",
                                        ".#.###",
                                        ".#....",
                                    }));
}

// The border stays at the true edges and is not pulled in to the edge of the picture. Of the first
// rectangle only the right border, column 2, and the bottom one, row 1, are visible; the brush
// runs up to the picture's corner.
TEST(Rectangle, ClippedKeepsOnlyTheVisibleBorder) {
    Canvas canvas = SilverBrushCanvas(6, 5);
    canvas.Rectangle(-3, -2, 3, 2);  // columns -3..2, rows -2..1
    canvas.Rectangle(4, 3, 100, 100);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{
                                        "oo#...",
                                        "###...",
                                        "......",
                                        "....##",
                                        "....#o",
                                    }));
}

TEST(Rectangle, WholeIntRangeFillsWithBrushOnly) {
    Canvas canvas = SilverBrushCanvas(5, 3);
    // The width here is 2^32 - 1, which does not fit in 32 bits, so a size worked out in int32
    // would overflow. All four borders lie outside the picture.
    canvas.Rectangle(kMin, kMin, kMax, kMax);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{"ooooo", "ooooo", "ooooo"}));
    // In order, the corners give the single column kMax - 1. The next call gives the single column
    // kMin, at the other extreme.
    canvas.Rectangle(kMax, kMax, kMax - 1, kMin);  // one column, far right: nothing visible
    canvas.Rectangle(kMin, 0, kMin + 1, 3);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{"ooooo", "ooooo", "ooooo"}));
}

// --- LineTo ---

TEST(LineTo, LeavesOutItsEndPixelAndMovesTheCurrentPoint) {
    Canvas canvas(6, 4);
    canvas.MoveTo(0, 0);
    canvas.LineTo(4, 0);
    canvas.LineTo(4, 3);
    // Going back from (4, 3), the exact rows are 3, 2.5, 2 and 1.5, and halves go up: 3, 3, 2, 2.
    // The end (0, 1) stays white, while (4, 3), left out by the line before, is drawn now as a
    // start.
    canvas.LineTo(0, 1);
    EXPECT_EQ(canvas.PenPosition(), (PixelPoint{0, 1}));
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{
                                        "#####.",
                                        "....#.",
                                        ".##.#.",
                                        "...##.",
                                    }));
}

// The one pixel of such a line is its own end, which is left out.
TEST(LineTo, ZeroLengthDrawsNothing) {
    Canvas canvas(3, 3);
    canvas.MoveTo(1, 1);
    canvas.LineTo(1, 1);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{"...", "...", "..."}));
}

// Adds the end pixel that LineTo leaves out, so that a line and its reverse can be compared whole.
// The end may lie outside the picture, hence the test before SetPixel.
Bitmap LineWithEnd(std::int32_t width, std::int32_t height, PixelPoint a, PixelPoint b) {
    Canvas canvas(width, height);
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
    if (b.x >= 0 && b.y >= 0 && b.x < width && b.y < height) canvas.Pixels().SetPixel(b.x, b.y, kBlack);
    return canvas.Pixels();
}

// Halves must be rounded the same way whichever end the line starts from; rounding them towards
// the start, say, would make the two directions differ. The 84 points reach beyond the 7 by 7
// picture on all sides, so clipping is held to the same rule.
TEST(LineTo, EqualsItsReverseApartFromTheExcludedEnds) {
    std::vector<PixelPoint> points;
    for (std::int32_t y = -3; y <= 9; y += 2) {
        for (std::int32_t x = -2; x <= 9; ++x) points.push_back({x, y});
    }
    for (const PixelPoint& a : points) {
        for (const PixelPoint& b : points) {
            ASSERT_EQ(LineWithEnd(7, 7, a, b), LineWithEnd(7, 7, b, a))
                << "(" << a.x << "," << a.y << ") to (" << b.x << "," << b.y << ")";
        }
    }
}

TEST(LineTo, ClippedEqualsTheCropOfTheUnclippedLine) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> coordinate(-40, 50);
    // Moves coordinates from -40..50 to 0..90, inside the 100 by 100 canvas, so the large line is
    // never clipped. A shift by whole pixels leaves the rounding as it was.
    constexpr std::int32_t kShift = 40;
    for (int i = 0; i < 3000; ++i) {
        const PixelPoint a{coordinate(random), coordinate(random)};
        const PixelPoint b{coordinate(random), coordinate(random)};
        Canvas small(8, 8);
        small.MoveTo(a.x, a.y);
        small.LineTo(b.x, b.y);
        Canvas large(100, 100);
        large.MoveTo(a.x + kShift, a.y + kShift);
        large.LineTo(b.x + kShift, b.y + kShift);
        ASSERT_EQ(small.Pixels(), Crop(large.Pixels(), kShift, kShift, 8, 8))
            << "(" << a.x << "," << a.y << ") to (" << b.x << "," << b.y << ")";
    }
}

// The visible pixels of a line by the definition, one major step at a time over the visible
// major range only: the minor coordinate of the exact line rounded half up, end left out.
Bitmap ReferenceLine(std::int32_t width, std::int32_t height, PixelPoint a, PixelPoint b) {
    Bitmap out(width, height);
    // The differences are taken in 64 bits because two int32 values can lie almost 2^32 apart. On
    // a tie either axis would do, as a slope of exactly 1 or -1 gives the same pixels.
    const bool xMajor = std::llabs(std::int64_t{b.x} - a.x) >= std::llabs(std::int64_t{b.y} - a.y);
    const std::int64_t m0 = xMajor ? a.x : a.y, m1 = xMajor ? b.x : b.y;
    const std::int64_t n0 = xMajor ? a.y : a.x, n1 = xMajor ? b.y : b.x;
    const std::int64_t count = std::llabs(m1 - m0);
    // Nothing is drawn for equal ends, and the division by count below needs a value above 0.
    if (count == 0) return out;
    const std::int64_t limit = xMajor ? width : height;
    for (std::int64_t m = 0; m < limit; ++m) {
        // Steps from the start, whichever way the line runs. Step 0 is the start pixel and step
        // count the end, which the next test drops along with columns or rows the line does not
        // reach.
        const std::int64_t t = (m1 > m0) ? m - m0 : m0 - m;
        if (t < 0 || t >= count) continue;
        // Adding count before dividing by 2 * count adds one half before the floor. From (4, 3) to
        // (0, 1), step 1 gives (-4 + 4) / 8 = 0, so row 3, and step 2 gives -4 / 8, floored to -1,
        // so row 2; plain division would cut that to 0 and give row 3. The product can reach about
        // 2^65, hence 128 bits.
        const Int128 numerator = Int128{2} * t * (n1 - n0) + count;
        const Int128 minor = n0 + FloorDiv(numerator, Int128{2} * count);
        const Int128 x = xMajor ? Int128{m} : minor, y = xMajor ? minor : Int128{m};
        // Tested in 128 bits before the casts, since the minor coordinate may be far outside the
        // picture.
        if (x >= 0 && y >= 0 && x < width && y < height) {
            out.SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), kBlack);
        }
    }
    return out;
}

// No canvas could hold these lines whole for a crop, so they are checked against the definition.
// From kMin + 1 to kMax is 2^32 - 2, twice the largest int32, which catches differences and
// products kept too narrow. Both directions, both major axes, exact diagonals and a level line are
// covered.
TEST(LineTo, HugeCoordinatesGiveExactlyTheUnclippedPixels) {
    const std::array<std::array<PixelPoint, 2>, 8> cases{{
        {{{kMin + 1, -5}, {kMax, 700}}},
        {{{kMax, 700}, {kMin + 1, -5}}},
        {{{-1000000007, -999999937}, {1000000009, 1000000021}}},
        {{{5, kMin + 1}, {6, kMax}}},
        {{{kMin + 1, kMin + 1}, {kMax, kMax}}},
        {{{kMax, kMin + 1}, {kMin + 1, kMax}}},
        {{{-300, 20}, {900, 25}}},
        {{{kMin + 1, 3}, {kMax, 3}}},
    }};
    for (const auto& [a, b] : cases) {
        Canvas canvas(40, 30);
        canvas.MoveTo(a.x, a.y);
        canvas.LineTo(b.x, b.y);
        EXPECT_EQ(canvas.Pixels(), ReferenceLine(40, 30, a, b))
            << "(" << a.x << "," << a.y << ") to (" << b.x << "," << b.y << ")";
    }
}

// Lines of every slope and both directions, inside, from and to the outside and across,
// against the definition pixel by pixel.
TEST(LineTo, EveryPixelIsTheExactLineRoundedHalfUp) {
    std::mt19937 random(23);
    std::uniform_int_distribution<std::int32_t> coordinate(-20, 70);
    for (int i = 0; i < 4000; ++i) {
        const PixelPoint a{coordinate(random), coordinate(random)};
        const PixelPoint b{coordinate(random), coordinate(random)};
        Canvas canvas(50, 40);
        canvas.MoveTo(a.x, a.y);
        canvas.LineTo(b.x, b.y);
        ASSERT_EQ(canvas.Pixels(), ReferenceLine(50, 40, a, b))
            << "(" << a.x << "," << a.y << ") to (" << b.x << "," << b.y << ")";
    }
}

// --- Polygon ---

TEST(Polygon, FillsCentresInsideThenOutlinesClosed) {
    Canvas canvas = SilverBrushCanvas(8, 6);
    const std::array<PixelPoint, 4> quad{{{1, 1}, {6, 1}, {6, 4}, {1, 2}}};
    // The outline is drawn over the fill and closes from the last point to the first, which is
    // what blackens (1, 2). The sloping edge from (6, 4) passes rows 4, 3.6, 3.2, 2.8 and 2.4,
    // drawn as 4, 4, 3, 3 and 2.
    canvas.Polygon(quad);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{
                                        "........",
                                        ".######.",
                                        ".##ooo#.",
                                        "...##o#.",
                                        ".....##.",
                                        "........",
                                    }));
}

TEST(Polygon, OutlineUsesPenAndKeepsTheCurrentPoint) {
    Canvas canvas = SilverBrushCanvas(5, 5);
    canvas.PenColour = kBlue;
    canvas.MoveTo(3, 3);
    const std::array<PixelPoint, 4> square{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}};
    canvas.Polygon(square);
    // The outline is made of lines, yet it must not leave the current point at a corner: a LineTo
    // after the polygon goes on from (3, 3).
    EXPECT_EQ(canvas.PenPosition(), (PixelPoint{3, 3}));
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{"bbbbb", "booob", "booob", "booob", "bbbbb"}));
}

// Whether the centre of pixel (c, r) is inside by the even-odd rule, a centre on an edge
// counting with that edge's left-hand crossing: exact integer arithmetic, any coordinates.
bool CentreInside(std::span<const PixelPoint> points, std::int64_t c, std::int64_t r) {
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        PixelPoint a = points[i];
        PixelPoint b = points[(i + 1) % points.size()];
        // A level edge never crosses the line through a row's centres, and it would make dy 0.
        if (a.y == b.y) continue;
        // With a above b, dy is positive, so the comparison below can be multiplied out without
        // turning the sign round. a and b are copies, so the caller's points stay in order.
        if (a.y > b.y) std::swap(a, b);
        // Corners are whole numbers and centres lie at r + 1/2, so an edge crosses exactly the
        // rows from a.y to b.y - 1. A corner shared by two edges is thus not counted twice.
        if (r < a.y || r >= b.y) continue;
        const Int128 dx = Int128{b.x} - a.x, dy = Int128{b.y} - a.y;
        // crossing x <= c + 1/2
        if ((Int128{2} * r + 1 - Int128{2} * a.y) * dx <= (Int128{2} * c + 1 - Int128{2} * a.x) * dy) {
            inside = !inside;
        }
    }
    return inside;
}

// Calls the fill directly, over all rows and without an outline, which would hide errors along the
// edges. A failed ASSERT leaves this helper only, so a caller's loop goes on with its next shape.
void ExpectFillMatchesEvenOddRule(std::span<const PixelPoint> points, std::int32_t size) {
    Bitmap bitmap(size, size);
    PolygonScratch scratch;
    FillPolygonEvenOdd(bitmap, {0, bitmap.Height()}, kSilver, points, scratch);
    for (std::int32_t r = 0; r < size; ++r) {
        for (std::int32_t c = 0; c < size; ++c) {
            ASSERT_EQ(bitmap.Pixel(c, r) == kSilver, CentreInside(points, c, r)) << "pixel " << c << "," << r;
        }
    }
}

TEST(Polygon, FillFollowsTheEvenOddRuleOnRandomShapes) {
    std::mt19937 random(11);
    // Slightly wider than the 10 by 10 picture, so corners fall inside, on the border and outside.
    std::uniform_int_distribution<std::int32_t> small(-4, 14);
    std::uniform_int_distribution<std::int32_t> any(kMin + 1, kMax);
    std::uniform_int_distribution<int> count(3, 9);
    for (int i = 0; i < 2000; ++i) {
        std::vector<PixelPoint> points(static_cast<std::size_t>(count(random)));
        for (PixelPoint& p : points) {
            // Now and then a vertex far away, so that edges cross the picture steeply.
            const bool far = i % 3 == 0 && random() % 4 == 0;
            p = far ? PixelPoint{any(random), any(random)} : PixelPoint{small(random), small(random)};
        }
        SCOPED_TRACE(i);
        ExpectFillMatchesEvenOddRule(points, 10);
    }
}

TEST(Polygon, SelfIntersectingHourglassFillsBothLobes) {
    const std::array<PixelPoint, 4> bowTie{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}};
    ExpectFillMatchesEvenOddRule(bowTie, 10);
    Bitmap bitmap(10, 10);
    PolygonScratch scratch;
    FillPolygonEvenOdd(bitmap, {0, bitmap.Height()}, kSilver, bowTie, scratch);
    EXPECT_EQ(bitmap.Pixel(1, 5), kSilver);  // left lobe
    EXPECT_EQ(bitmap.Pixel(8, 5), kSilver);  // right lobe
    // Row 1 has crossings at 0 and 1.5 to the left of this centre. Two crossings make it outside,
    // whereas (1, 5) has just the one at 0.
    EXPECT_EQ(bitmap.Pixel(5, 1), kWhite);   // the notch between them
}

TEST(Polygon, ClippedEqualsTheCropOfTheUnclippedPolygon) {
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> coordinate(-40, 50);
    constexpr std::int32_t kShift = 40;
    for (int i = 0; i < 1500; ++i) {
        // Three to eight corners in turn. Unlike the even-odd checks, this one covers fill and
        // outline together, so both must be clipped alike.
        std::vector<PixelPoint> points(3 + static_cast<std::size_t>(i % 6));
        for (PixelPoint& p : points) p = {coordinate(random), coordinate(random)};
        std::vector<PixelPoint> shifted = points;
        for (PixelPoint& p : shifted) p = {p.x + kShift, p.y + kShift};
        Canvas small = SilverBrushCanvas(8, 8);
        small.Polygon(points);
        Canvas large = SilverBrushCanvas(100, 100);
        large.Polygon(shifted);
        ASSERT_EQ(small.Pixels(), Crop(large.Pixels(), kShift, kShift, 8, 8)) << "case " << i;
    }
}

TEST(Polygon, HugeShapes) {
    Canvas canvas = SilverBrushCanvas(4, 3);
    const std::array<PixelPoint, 4> square{{{kMin + 1, kMin + 1}, {kMax, kMin + 1}, {kMax, kMax}, {kMin + 1, kMax}}};
    // The four edges lie outside the picture, so only the brush is seen.
    canvas.Polygon(square);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{"oooo", "oooo", "oooo"}));
    // Its hypotenuse x + y = 0 runs through pixel (0, 0) and leaves every other one outside.
    Canvas diagonal = SilverBrushCanvas(4, 3);
    const std::array<PixelPoint, 3> triangle{{{kMin + 1, kMin + 1}, {kMax, kMin + 1}, {kMin + 1, kMax}}};
    diagonal.Polygon(triangle);
    EXPECT_EQ(Art(diagonal.Pixels()), (Picture{"#...", "....", "...."}));
    const std::array<PixelPoint, 3> steep{{{kMin + 1, 2}, {kMax, 7}, {3, kMax}}};
    // Two edges here are neither level nor upright and span nearly the whole int range, so a
    // crossing worked out with too little precision would land in the wrong column.
    ExpectFillMatchesEvenOddRule(steep, 10);
}

// Shapes without area must neither fail nor leave stray pixels. Three equal points give only lines
// of zero length. Two points give a line and its return, and each pass draws the end that the
// other leaves out.
TEST(Polygon, DegenerateShapes) {
    Canvas canvas = SilverBrushCanvas(5, 3);
    canvas.Polygon(std::span<const PixelPoint>{});
    const std::array<PixelPoint, 3> coincident{{{2, 1}, {2, 1}, {2, 1}}};
    canvas.Polygon(coincident);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{".....", ".....", "....."}));
    const std::array<PixelPoint, 2> segment{{{0, 1}, {4, 1}}};  // there and back: both ends
    canvas.Polygon(segment);
    EXPECT_EQ(Art(canvas.Pixels()), (Picture{".....", "#####", "....."}));
}

TEST(NewDrawingBitmap, GivesAFreshWhitePictureWithBlackPenAndWhiteBrush) {
    Canvas canvas = SilverBrushCanvas(3, 3);
    canvas.PenColour = kBlue;
    canvas.Rectangle(0, 0, 3, 3);
    NewDrawingBitmap(canvas);
    EXPECT_EQ(canvas.Width(), 610);
    EXPECT_EQ(canvas.Height(), 610);
    EXPECT_EQ(canvas.PenColour, kBlack);
    EXPECT_EQ(canvas.BrushColour, kWhite);
    EXPECT_EQ(canvas.Pixels(), Bitmap(610, 610, kWhite));
    // Gives the second call something to erase. The canvas already has the right size by now, so a
    // call that only resized it would leave this border behind.
    canvas.Rectangle(0, 0, 5, 5);
    NewDrawingBitmap(canvas);
    EXPECT_EQ(canvas.Pixels(), Bitmap(610, 610, kWhite));
}

}  // namespace
}  // namespace tolescope
