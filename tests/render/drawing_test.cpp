// The figures of a program's picture: exact pixels, the pen and brush they leave, their trace.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "render/drawing.h"
#include "render/drawing_internal.h"
#include "drawing_modes.h"
#include "pixel_art.h"

namespace tolescope {
namespace {

// Draws figures into fresh contexts and compares the result with pixels worked out by hand, with
// ink boxes, or with a second picture built another way. Pen and brush colours live in the context
// and pass from one figure to the next, so the order of draws within a test matters. Most tests
// take a drawing mode as their parameter, alone or combined with a table of cases. The later part
// writes outlines out vertex by vertex and hands them to the canvas directly, which checks the hit
// functions without using their own geometry.
const std::vector<std::string> kDefaultHeader{"PIECE", "ACIER", "2", "60000", "60000", "5000", "45000"};

WorldPoint At(long double x, long double y) { return WorldPoint{x, y}; }

// Every drawing test runs with the fast paths on and with each hit drawn by its reference.
class Sheet : public test::InEachDrawingMode {
protected:
    const FastPaths& Fast() const { return GetParam().Fast; }
};
// GoogleTest pairs a fixture with its instantiation when tests are registered, so this may stand
// before the TEST_P bodies. A fixture with TEST_P bodies but no instantiation is reported as a
// failure by default.
TOLESCOPE_IN_EACH_DRAWING_MODE(Sheet);
class ClampMarks : public test::InEachDrawingMode {
protected:
    const FastPaths& Fast() const { return GetParam().Fast; }
};
TOLESCOPE_IN_EACH_DRAWING_MODE(ClampMarks);
class RoundHit : public test::InEachDrawingMode {
protected:
    // RoundHitPicture builds its own context and cannot call NewContext, so the tests hand it the
    // mode through this.
    const FastPaths& Fast() const { return GetParam().Fast; }
};
TOLESCOPE_IN_EACH_DRAWING_MODE(RoundHit);
class ObroundHit : public test::InEachDrawingMode {
protected:
    const FastPaths& Fast() const { return GetParam().Fast; }
};
TOLESCOPE_IN_EACH_DRAWING_MODE(ObroundHit);
class RectHit : public test::InEachDrawingMode {
protected:
    const FastPaths& Fast() const { return GetParam().Fast; }
};
TOLESCOPE_IN_EACH_DRAWING_MODE(RectHit);
class Segment : public test::InEachDrawingMode {
protected:
    const FastPaths& Fast() const { return GetParam().Fast; }
};
TOLESCOPE_IN_EACH_DRAWING_MODE(Segment);
class OriginMarker : public test::InEachDrawingMode {
protected:
    const FastPaths& Fast() const { return GetParam().Fast; }
};
TOLESCOPE_IN_EACH_DRAWING_MODE(OriginMarker);
class BadValues : public test::InEachDrawingMode {
protected:
    const FastPaths& Fast() const { return GetParam().Fast; }
};
TOLESCOPE_IN_EACH_DRAWING_MODE(BadValues);

struct Box {
    // The start values are an empty box turned inside out: the first inked pixel replaces all
    // four, and an all-white picture keeps left above right. top copies left, which works because
    // members are initialised in the order they are declared.
    std::int32_t left = std::numeric_limits<std::int32_t>::max(), top = left, right = -1, bottom = -1;
    friend bool operator==(const Box&, const Box&) = default;
};

// GoogleTest prints a failed comparison through this, so the message gives pixel ranges to check
// against the picture.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "columns " << b.left << ".." << b.right << ", rows " << b.top << ".." << b.bottom;
}

// The smallest box holding every pixel that is not white.
Box InkBox(const Bitmap& bitmap) {
    Box box;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
            // A white fill is not ink: a hit filled in kWhite counts only by its outline. The
            // tests that measure a filled shape use a coloured fill.
            if (bitmap.Pixel(x, y) == kWhite) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Both bounds belong to the range, as in the columns and rows of Box.
bool Within(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

// --- Sheet and clamps ---

// The default sheet at scale 1, built by hand: frame, sheet 600 x 600, clamps at 50 and 450
// filled black.
Colour DefaultSheetPixel(std::int32_t x, std::int32_t y) {
    // Clamps are tested first because they lie over the sheet, its bottom edge at row 609
    // included. A mark is 60 wide and 15 high, so one centred on 50 covers columns 50 - 30 = 20 to
    // 79 and rows 595 to 609.
    const bool inClamp = Within(y, 595, 609) && (Within(x, 20, 79) || Within(x, 420, 479));
    if (inClamp) return kBlack;
    // World y points up and pixel rows count down, so a 600 mm sheet standing on the bottom of a
    // 610 pixel picture starts at row 610 - 600 = 10. The sheet has to be tested before the frame,
    // since it covers most of the frame's left and bottom sides.
    if (Within(x, 0, 599) && Within(y, 10, 609)) {
        const bool border = x == 0 || x == 599 || y == 10 || y == 609;
        return border ? kBlack : kSilver;
    }
    const bool frame = x == 0 || y == 0 || x == 609 || y == 609;
    return frame ? kBlack : kWhite;
}

TEST_P(Sheet, DefaultSheetAndClampsPixelByPixel) {
    DrawingContext ctx = NewContext();
    ctx.DrawingBitmap.Rectangle(100, 100, 200, 200);  // wiped by the sheet
    DrawSheet(ctx, kDefaultHeader);
    const Bitmap& bitmap = ctx.DrawingBitmap.Pixels();
    for (std::int32_t y = 0; y < 610; ++y) {
        for (std::int32_t x = 0; x < 610; ++x) {
            // ASSERT stops at the first wrong pixel; EXPECT could print up to 372,100 failures for
            // one shifted edge.
            ASSERT_EQ(bitmap.Pixel(x, y), DefaultSheetPixel(x, y)) << "pixel " << x << "," << y;
        }
    }
}

// Strings 3 to 6 of the header are length, width, clamp 1 and clamp 2 in hundredths of a
// millimetre; the numbers are the millimetres expected in the trace, so "25050" becomes 250.5.
struct HeaderCase {
    const char* name;
    std::vector<std::string> header;
    double length, width, clamp1, clamp2;
};

// The parameter is a pair of case and mode, so this cannot derive from InEachDrawingMode and its
// tests build their context with ContextIn. The other table-driven fixtures do the same.
class SheetHeaders : public testing::TestWithParam<std::tuple<HeaderCase, test::DrawingMode>> {};

TEST_P(SheetHeaders, ReadsHundredthsOrFallsBackToDefaults) {
    const HeaderCase& c = std::get<0>(GetParam());
    DrawingContext ctx = test::ContextIn(std::get<1>(GetParam()).Fast);
    ctx.CurrentBlock = 4;
    DrawSheet(ctx, c.header);
    ASSERT_EQ(ctx.List.Items.size(), 1u);  // the clamps drawn inside are not recorded
    const TraceRecord& r = ctx.List.RecordOf(ctx.List.Items[0]);
    EXPECT_EQ(r.Op, ItemOp::Sheet);
    EXPECT_EQ(r.Block, 4);
    // Exact comparison of doubles works here because the expected values, 250.5 among them, have
    // exact binary forms. A new row with a value such as 250.1 would depend on how the division
    // rounds.
    EXPECT_EQ(r.Length, c.length);
    EXPECT_EQ(r.Width, c.width);
    EXPECT_EQ(r.Clamp1, c.clamp1);
    EXPECT_EQ(r.Clamp2, c.clamp2);
}

// Six headers in two modes give twelve tests. An unreadable field falls back on its own: length
// and width to 600, clamp 1 to 50, clamp 2 to the width less 50, so a width of 300 gives 250. That
// is why an empty header ends with clamp 2 at 550 while the default header, which states it, gives
// 450. A leading blank is accepted, trailing letters are not.
INSTANTIATE_TEST_SUITE_P(
    Values, SheetHeaders,
    testing::Combine(testing::Values(HeaderCase{"Defaults", kDefaultHeader, 600, 600, 50, 450},
                    HeaderCase{"NotSquare", {"", "", "", "125000", " 25050", "3000", "91000"}, 1250, 250.5, 30, 910},
                    HeaderCase{"UnreadableWidthAndClamp2", {"", "", "", "60000", "large", "5000", "?"}, 600, 600, 50, 550},
                    // The clamp 2 default follows the sheet width read.
                    HeaderCase{"Clamp2FromWidth", {"", "", "", "60000", "30000", "", ""}, 600, 300, 50, 250},
                    HeaderCase{"BadDigitsAreNotTakenPartly", {"", "", "", "1.2.3", "6x", "5000", "45000"}, 600, 600, 50, 450},
                    HeaderCase{"NoHeaderAtAll", {}, 600, 600, 50, 550}),
                     testing::ValuesIn(test::kDrawingModes)),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).Name; });

TEST_P(Sheet, NotSquareSheetReachesItsFarCorner) {
    DrawingContext ctx = NewContext();
    // Length runs along x and width along y. Two different values, 300 and 250, make an exchange
    // of the two show at the far corner.
    DrawSheet(ctx, {"", "", "", "30000", "25000", "5000", "20000"});
    const Bitmap& b = ctx.DrawingBitmap.Pixels();
    EXPECT_EQ(b.Pixel(299, 400), kBlack);   // right edge of the sheet
    EXPECT_EQ(b.Pixel(298, 400), kSilver);
    EXPECT_EQ(b.Pixel(300, 400), kWhite);
    EXPECT_EQ(b.Pixel(150, 360), kBlack);   // its top edge: 610 - 250
    EXPECT_EQ(b.Pixel(150, 359), kWhite);
    EXPECT_EQ(b.Pixel(169, 600), kSilver);  // clamp 2 centred on 200 mm, 60 mm wide
    EXPECT_EQ(b.Pixel(170, 600), kBlack);
    EXPECT_EQ(b.Pixel(229, 600), kBlack);
    EXPECT_EQ(b.Pixel(230, 600), kSilver);
}

TEST_P(ClampMarks, UseTheZoomForTheirWidthAndTheCurrentPen) {
    DrawingContext ctx = NewContext();
    ctx.View.ViewScale = 2;
    // The marks set no pen of their own. A pen unlike the fill lets the checks tell outline pixels
    // from filled ones.
    ctx.DrawingBitmap.PenColour = kRed;
    DrawClampMarks(ctx, 100, 300, kGreen);
    const Bitmap& b = ctx.DrawingBitmap.Pixels();
    // Mark 1: columns 140 .. 259, rows 580 .. 609; mark 2 from column 540, cut by the edge.
    EXPECT_EQ(InkBox(test::Crop(b, 0, 0, 400, 610)), (Box{140, 580, 259, 609}));
    EXPECT_EQ(b.Pixel(140, 590), kRed);
    EXPECT_EQ(b.Pixel(141, 590), kGreen);
    EXPECT_EQ(b.Pixel(259, 590), kRed);
    EXPECT_EQ(b.Pixel(539, 590), kWhite);
    EXPECT_EQ(b.Pixel(540, 590), kRed);
    EXPECT_EQ(b.Pixel(541, 590), kGreen);
    // Mark 2 is centred on 300 * 2 = 600 and would end at column 659. The last column of the
    // picture therefore shows fill, not an outline drawn along the cut.
    EXPECT_EQ(b.Pixel(609, 590), kGreen);
    // Called directly, the marks leave a record; drawn as part of DrawSheet they leave none.
    ASSERT_EQ(ctx.List.Items.size(), 1u);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[0]).Op, ItemOp::Clamps);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[0]).Fill, kGreen);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[0]).Clamp1, 100);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[0]).Clamp2, 300);
}

TEST_P(Sheet, AfterARectHitTheOutlinesAreBlue) {
    DrawingContext ctx = NewContext();
    // The hit is here for the blue pen it leaves. DrawSheet sets no pen, so the frame, the sheet's
    // edge and the clamp edges take over that colour.
    DrawRectHit(ctx, At(300, 300), kWhite, 10, 10, 0);
    DrawSheet(ctx, kDefaultHeader);
    const Bitmap& b = ctx.DrawingBitmap.Pixels();
    EXPECT_EQ(b.Pixel(300, 0), kBlue);    // frame
    EXPECT_EQ(b.Pixel(599, 300), kBlue);  // sheet edge
    EXPECT_EQ(b.Pixel(300, 10), kBlue);
    EXPECT_EQ(b.Pixel(20, 600), kBlue);   // clamp edge
    EXPECT_EQ(b.Pixel(300, 300), kSilver);  // the hit is wiped
}

// --- Pen and brush left behind ---

struct LeftBehind {
    const char* name;
    void (*draw)(DrawingContext&);
    Colour pen, brush;
};

class PenAndBrush : public testing::TestWithParam<std::tuple<LeftBehind, test::DrawingMode>> {};

TEST_P(PenAndBrush, AreLeftAsTheNextFiguresExpect) {
    DrawingContext ctx = test::ContextIn(std::get<1>(GetParam()).Fast);
    // No figure in the table sets green itself, so green afterwards proves that the figure left
    // that colour alone. DrawSegment leaves both, DrawSheet and DrawClampMarks leave the pen.
    ctx.DrawingBitmap.PenColour = kGreen;
    ctx.DrawingBitmap.BrushColour = kGreen;
    std::get<0>(GetParam()).draw(ctx);
    // Comparing names instead of values makes a failure message readable.
    EXPECT_EQ(ColourName(ctx.DrawingBitmap.PenColour), ColourName(std::get<0>(GetParam()).pen));
    EXPECT_EQ(ColourName(ctx.DrawingBitmap.BrushColour), ColourName(std::get<0>(GetParam()).brush));
}

// Later figures rely on these colours: a segment is drawn in whatever pen the last hit left, black
// after a round hit and blue after a rectangle or obround. An early return for bad values must
// therefore come after the colours are set, which the two NaN rows hold it to.
INSTANTIATE_TEST_SUITE_P(
    EachFigure, PenAndBrush,
    testing::Combine(testing::Values(
        LeftBehind{"Sheet", [](DrawingContext& c) { DrawSheet(c, kDefaultHeader); }, kGreen, kWhite},
        LeftBehind{"ClampMarks", [](DrawingContext& c) { DrawClampMarks(c, 50, 450, kRed); }, kGreen, kRed},
        LeftBehind{"Segment", [](DrawingContext& c) { DrawSegment(c, At(1, 1), At(50, 80)); }, kGreen, kGreen},
        LeftBehind{"RoundHit", [](DrawingContext& c) { DrawRoundHit(c, At(100, 100), kYellow, 10); }, kBlack, kYellow},
        LeftBehind{"RectHit", [](DrawingContext& c) { DrawRectHit(c, At(100, 100), kYellow, 10, 5, 30); }, kBlue, kYellow},
        LeftBehind{"ObroundHit", [](DrawingContext& c) { DrawObroundHit(c, At(100, 100), kWhite, 20, 5, 0); }, kBlue, kWhite},
        LeftBehind{"OriginMarker", [](DrawingContext& c) { DrawOriginMarker(c, At(100, 100)); }, kBlack, kRed},
        // Figures that cannot be drawn still leave the same colours.
        LeftBehind{"RoundHitAtNaN", [](DrawingContext& c) { DrawRoundHit(c, At(NAN, 1), kWhite, 10); }, kBlack, kWhite},
        LeftBehind{"RectHitOfNaNSize", [](DrawingContext& c) { DrawRectHit(c, At(1, 1), kYellow, NAN, 5, 0); }, kBlue, kYellow}),
                     testing::ValuesIn(test::kDrawingModes)),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).Name; });

// --- Round hits ---

Bitmap RoundHitPicture(const FastPaths& fast, double diameter, long double scale = 1) {
    DrawingContext ctx = test::ContextIn(fast);
    ctx.View.ViewScale = scale;
    // The centre lies in the middle of a pixel: x 100.5 falls in column 100, and 610 - 100.5 =
    // 509.5 in row 509. A box of radius r is then 100 - r to 100 + r and 509 - r to 509 + r.
    DrawRoundHit(ctx, At(100.5, 100.5), kYellow, diameter);
    return ctx.DrawingBitmap.Pixels();
}

// The radius is scaled before it is rounded. Diameter 5 at zoom 2 gives 2.5 * 2 = 5 pixels and
// columns 196 to 206; rounding first would give 2 * 2 = 4 and a smaller disc.
TEST_P(RoundHit, RadiusRoundsHalvesToEven) {
    // 1.5 and 2.5 both round to 2 pixels; 3.5 to 4.
    EXPECT_EQ(RoundHitPicture(Fast(), 3), RoundHitPicture(Fast(), 5));
    EXPECT_NE(RoundHitPicture(Fast(), 5), RoundHitPicture(Fast(), 7));
    EXPECT_EQ(InkBox(RoundHitPicture(Fast(), 5)), (Box{98, 507, 102, 511}));
    EXPECT_EQ(InkBox(RoundHitPicture(Fast(), 7)), (Box{96, 505, 104, 513}));
    EXPECT_EQ(InkBox(RoundHitPicture(Fast(), 10)), (Box{95, 504, 105, 514}));
    // At zoom 2 the centre is pixel (201, 409) and the radius doubles.
    EXPECT_EQ(InkBox(RoundHitPicture(Fast(), 5, 2)), (Box{196, 404, 206, 414}));
}

TEST_P(RoundHit, OutlinedInBlackFilledInTheFill) {
    const Bitmap b = RoundHitPicture(Fast(), 10);
    EXPECT_EQ(b.Pixel(105, 509), kBlack);  // vertex 0 at (cx + r, cy)
    EXPECT_EQ(b.Pixel(100, 509), kYellow);
    EXPECT_EQ(b.Pixel(106, 509), kWhite);
}

TEST(ArcVertexCount, AtLeast24MoreForLargeArcsAtHighZoom) {
    using drawing_detail::ArcVertexCount;
    // The count is radius times scale over the picture size, rounded, and never below 24. Here 5 *
    // 1 / 610 is under 0.01, so the lower bound decides, as it also does for zero, negative and
    // NaN radii.
    EXPECT_EQ(ArcVertexCount(5, 1, 610), 24u);
    EXPECT_EQ(ArcVertexCount(0, 20, 610), 24u);
    EXPECT_EQ(ArcVertexCount(1000, 20, 610), 33u);    // 32.79
    EXPECT_EQ(ArcVertexCount(778.125L, 20, 610), 26u);  // 25.5 rounds to even 26
    EXPECT_EQ(ArcVertexCount(747.25L, 20, 610), 24u);  // 24.5 rounds to even 24
    EXPECT_EQ(ArcVertexCount(-500, 20, 610), 24u);
    EXPECT_EQ(ArcVertexCount(NAN, 20, 610), 24u);
    // Unbounded, this radius would ask for about 3e28 vertices.
    EXPECT_EQ(ArcVertexCount(1e30L, 20, 610), 65536u);  // bounded for corrupt sizes
}

// --- Rectangles and obrounds ---

struct ShapeCase {
    const char* name;
    bool obround;
    long double length, width, angle;
    Box ink;
};

class HitShapes : public testing::TestWithParam<std::tuple<ShapeCase, test::DrawingMode>> {};

TEST_P(HitShapes, CoverTheirTurnedExtents) {
    // The half-millimetre centre keeps the outermost edges in the middle of a pixel, so tiny
    // errors in the sine and cosine of a turn cannot move them to a neighbour: 100.5 - 10 = 90.5
    // is column 90 with some room either way.
    const ShapeCase& c = std::get<0>(GetParam());
    DrawingContext ctx = test::ContextIn(std::get<1>(GetParam()).Fast);
    const WorldPoint centre = At(100.5, 100.5);  // pixel (100, 509.5 -> 509)
    if (c.obround) {
        DrawObroundHit(ctx, centre, kYellow, c.length, c.width, c.angle);
    } else {
        DrawRectHit(ctx, centre, kYellow, c.length, c.width, c.angle);
    }
    const Bitmap& b = ctx.DrawingBitmap.Pixels();
    EXPECT_EQ(InkBox(b), c.ink);
    EXPECT_EQ(b.Pixel(100, 509), kYellow);
    // The row through the centre meets the outline at both ends of the box, which shows that the
    // extents are outline pixels and not fill that has leaked out.
    EXPECT_EQ(b.Pixel(c.ink.left, 509), kBlue);
    EXPECT_EQ(b.Pixel(c.ink.right, 509), kBlue);
}

// Length is the full extent, rounded ends included: 40 by 10 has end centres at 15 either side and
// reaches 20, columns 80 to 120. A turn of 90 degrees exchanges the extents, and -270 must give
// the same box as 90.
INSTANTIATE_TEST_SUITE_P(
    Values, HitShapes,
    testing::Combine(testing::Values(ShapeCase{"Rect", false, 20, 10, 0, Box{90, 504, 110, 514}},
                    ShapeCase{"RectTurned90", false, 20, 10, 90, Box{95, 499, 105, 519}},
                    ShapeCase{"RectTurnedMinus270", false, 20, 10, -270, Box{95, 499, 105, 519}},
                    ShapeCase{"Obround", true, 40, 10, 0, Box{80, 504, 120, 514}},
                    ShapeCase{"ObroundTurned90", true, 40, 10, 90, Box{95, 489, 105, 529}},
                    // Length equal to width: a circle of that diameter.
                    ShapeCase{"ObroundRound", true, 10, 10, 0, Box{95, 504, 105, 514}}),
                     testing::ValuesIn(test::kDrawingModes)),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).Name; });

TEST_P(ObroundHit, LengthBelowWidthCrossesItsEndsAndIsDrawnAsItComes) {
    DrawingContext ctx = NewContext();
    // The end radius is 5 and the end centre sits at 4 / 2 - 5 = -3. One arc runs in x from -3 to
    // -3 + 5 = 2 and its mirror from -2 to 3, so the ink is six millimetres wide although the
    // length is 4.
    DrawObroundHit(ctx, At(100.5, 100.5), kYellow, 4, 10, 0);
    // Each end's centre lies 3 mm on the far side: the arcs reach from -3 to 3 mm.
    EXPECT_EQ(InkBox(ctx.DrawingBitmap.Pixels()), (Box{97, 504, 103, 514}));
    EXPECT_EQ(ctx.DrawingBitmap.Pixels().Pixel(100, 509), kYellow);
}

TEST_P(RectHit, TraceHoldsTheWorldValues) {
    DrawingContext ctx = NewContext();
    ctx.CurrentBlock = 12;
    DrawRectHit(ctx, At(10.25, -3), kYellow, 20, 5, 45);
    DrawObroundHit(ctx, At(1, 2), kWhite, 30, 8, -90);
    ASSERT_EQ(ctx.List.Items.size(), 2u);
    const TraceRecord& r = ctx.List.RecordOf(ctx.List.Items[0]);
    EXPECT_EQ(r.Op, ItemOp::Rect);
    EXPECT_EQ(r.Block, 12);
    EXPECT_EQ(r.X, 10.25);
    EXPECT_EQ(r.Y, -3);
    EXPECT_EQ(r.Length, 20);
    EXPECT_EQ(r.Width, 5);
    EXPECT_EQ(r.Angle, 45);
    EXPECT_EQ(r.Fill, kYellow);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[1]).Op, ItemOp::Obround);
    // The angle is recorded as given, not brought into 0 to 360.
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[1]).Angle, -90);
}

// --- Segments and the origin marker ---

TEST_P(Segment, UsesTheCurrentPenAndIsNotRecorded) {
    DrawingContext ctx = NewContext();
    ctx.DrawingBitmap.PenColour = kGreen;
    DrawSegment(ctx, At(10.5, 10.5), At(20.5, 10.5));
    const Bitmap& b = ctx.DrawingBitmap.Pixels();
    // The line stops before its end pixel: from column 10 to 20 it inks 10 to 19. Its row is 610 -
    // 10.5 = 599.5, so 599.
    EXPECT_EQ(InkBox(b), (Box{10, 599, 19, 599}));
    EXPECT_EQ(b.Pixel(10, 599), kGreen);
    EXPECT_TRUE(ctx.List.Items.empty());
}

TEST_P(OriginMarker, RedDiscAndCrossRecordedOnce) {
    DrawingContext ctx = NewContext();
    ctx.CurrentBlock = 3;
    DrawOriginMarker(ctx, At(100.5, 100.5));
    const Bitmap& b = ctx.DrawingBitmap.Pixels();
    // Arms from 82.5 to 118.5 mm, their end pixels left out.
    EXPECT_EQ(b.Pixel(82, 509), kRed);
    EXPECT_EQ(b.Pixel(117, 509), kRed);
    EXPECT_EQ(b.Pixel(118, 509), kWhite);
    // The vertical arm also leaves out one end, the upper one: 610 - 82.5 gives row 527, which is
    // drawn, and 610 - 118.5 gives row 491, which is not.
    EXPECT_EQ(b.Pixel(100, 527), kRed);
    EXPECT_EQ(b.Pixel(100, 492), kRed);
    EXPECT_EQ(b.Pixel(100, 491), kWhite);
    EXPECT_EQ(b.Pixel(104, 513), kBlack);  // the disc's outline, off the arms
    EXPECT_EQ(b.Pixel(103, 511), kRed);    // its fill
    // Disc and cross together make one record; the disc must not add a round hit of its own to the
    // trace.
    ASSERT_EQ(ctx.List.Items.size(), 1u);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[0]).Op, ItemOp::Origin);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[0]).Block, 3);
    EXPECT_EQ(ctx.List.RecordOf(ctx.List.Items[0]).X, 100.5);
}

// --- Fill rule ---

struct FillCase {
    long double x, y;
    Colour fill;
};

TEST(HitFillColour, BoundsCountAsInside) {
    const DrawingContext ctx;
    // The limits are -10 and 610 on both axes, and one coordinate outside is enough for yellow.
    // The last two rows of cases pin the tolerance between 0.9e-6 and 1.1e-6 mm.
    const FillCase cases[] = {
        {610, -10, kWhite},    {-10, 610, kWhite},  {300, 300, kWhite},     {610.001L, 0, kYellow},
        {-10.001L, 0, kYellow}, {0, 610.001L, kYellow}, {0, -10.001L, kYellow}, {5000, 5000, kYellow},
        // a few ulps or up to 1e-6 mm past a limit (a pattern's cosine) is on it; more is outside
        {610 + 1e-12L, 0, kWhite}, {-10 - 1e-12L, 0, kWhite}, {0, 610 + 0.9e-6L, kWhite}, {0, -10 - 0.9e-6L, kWhite},
        {610 + 1.1e-6L, 0, kYellow}, {0, -10 - 1.1e-6L, kYellow},
    };
    for (const FillCase& c : cases) {
        EXPECT_EQ(HitFillColour(ctx, At(c.x, c.y)), c.fill) << static_cast<double>(c.x) << "," << static_cast<double>(c.y);
    }
}

// --- Bad values ---

TEST_P(BadValues, NonFiniteFiguresDrawNothingButAreRecorded) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    DrawingContext ctx = NewContext();
    DrawRoundHit(ctx, At(nan, 10), kYellow, 10);
    DrawRoundHit(ctx, At(10, 10), kYellow, std::numeric_limits<double>::quiet_NaN());
    DrawRoundHit(ctx, At(inf, 10), kYellow, 10);
    DrawRectHit(ctx, At(10, 10), kYellow, 10, 10, nan);
    // This is finite in a long double with a wider exponent range but becomes infinite when
    // narrowed to double, so a finiteness check made only before the narrowing would let it
    // through.
    DrawRectHit(ctx, At(1e4000L, 10), kYellow, 10, 10, 0);
    DrawObroundHit(ctx, At(10, 10), kYellow, inf, 10, 0);
    DrawObroundHit(ctx, At(10, 10), kYellow, 10, nan, 0);
    DrawOriginMarker(ctx, At(10, nan));
    DrawSegment(ctx, At(nan, 0), At(10, 10));
    DrawClampMarks(ctx, nan, inf, kGreen);
    EXPECT_EQ(ctx.DrawingBitmap.Pixels(), Bitmap(610, 610, kWhite));
    // Ten calls give nine records, because a segment is not recorded even when its values are
    // good.
    EXPECT_EQ(ctx.List.Items.size(), 9u);
}

TEST_P(BadValues, HugeSizesAreClippedToThePicture) {
    DrawingContext ctx = NewContext();
    DrawRoundHit(ctx, At(300, 300), kYellow, 1e300);
    // The whole picture is fill because the outline lies far outside it. The fill alternates from
    // one huge hit to the next, so a hit that draws nothing cannot pass on the colour left by the
    // one before.
    EXPECT_EQ(ctx.DrawingBitmap.Pixels(), Bitmap(610, 610, kYellow));
    DrawRectHit(ctx, At(300, 300), kWhite, 1e30L, 1e30L, 17);
    EXPECT_EQ(ctx.DrawingBitmap.Pixels(), Bitmap(610, 610, kWhite));
    DrawObroundHit(ctx, At(300, 300), kYellow, 1e12L, 1e12L, 0);
    EXPECT_EQ(ctx.DrawingBitmap.Pixels(), Bitmap(610, 610, kYellow));
    // Far away, huge or negative: nothing on the picture and nothing undefined.
    DrawRoundHit(ctx, At(-1e18L, 1e18L), kWhite, 1e15);
    DrawRectHit(ctx, At(1e9L, 5), kWhite, -20, -10, 0);
    DrawSegment(ctx, At(-1e20L, -1e20L), At(-1e20L, 1e20L));
    EXPECT_EQ(ctx.DrawingBitmap.Pixels(), Bitmap(610, 610, kYellow));
}

TEST_P(BadValues, NegativeSizesDrawTheMirroredShape) {
    DrawingContext a = NewContext();
    // Negating both sizes lists the same four corners starting from the opposite one, so the
    // covered area does not change.
    DrawRectHit(a, At(100.5, 100.5), kYellow, -20, -10, 0);
    DrawingContext b = NewContext();
    DrawRectHit(b, At(100.5, 100.5), kYellow, 20, 10, 0);
    EXPECT_EQ(InkBox(a.DrawingBitmap.Pixels()), InkBox(b.DrawingBitmap.Pixels()));
}

}  // namespace
}  // namespace tolescope

namespace tolescope {
namespace {

// The drawing keeps the outlines of recent shapes; a hit drawn from them must be the hit
// drawn afresh. More shapes than the cache holds, in turn, at two zooms.
TEST(ShapeCache, HitsFromItEqualHitsDrawnAfresh) {
    for (const long double scale : {1.0L, 2.3L}) {
        // Both contexts are made anew for each zoom, so the cache is tried within one scale and
        // not across a change of scale.
        DrawingContext cached;
        DrawingContext fresh;
        cached.View.ViewScale = fresh.View.ViewScale = scale;
        for (int i = 0; i < 60; ++i) {
            // The fractional steps put repeated shapes at different places within a pixel, where
            // an outline merely shifted by whole pixels could differ from one computed afresh.
            // Later centres run off the right of the picture.
            const WorldPoint centre{17.3L * i, 9.1L * (i % 13) + 40};
            const long double size = 3 + i % 6;
            // Six sizes and four angles repeat together every 12 steps, so hit 12 has the shape of
            // hit 0 at another centre, and 60 steps go round five times.
            const long double angle = (i % 4) * 22.5L;
            // Emptying the cache before each group forces new outlines. The three hits that follow
            // are different shapes, so none can reuse another's.
            fresh.ShapeCache = HitShapeCache{};
            for (DrawingContext* ctx : {&cached, &fresh}) {
                DrawRoundHit(*ctx, centre, kWhite, static_cast<double>(size * 2));
                DrawRectHit(*ctx, WorldPoint{centre.X, centre.Y + 60}, kYellow, size * 3, size, angle);
                DrawObroundHit(*ctx, WorldPoint{centre.X, centre.Y + 120}, kWhite, size * 4, size, angle);
            }
        }
        EXPECT_EQ(cached.DrawingBitmap.Pixels(), fresh.DrawingBitmap.Pixels()) << static_cast<double>(scale);
    }
}

}  // namespace
}  // namespace tolescope

namespace tolescope {
namespace {

// The outlines written out from their definitions, vertex by vertex, and drawn with the
// canvas's own Polygon: a hit must give exactly that picture. A vertex list out of order, an
// obround end mirrored the wrong way round or a vertex too many shows in the outline's pixels.
std::vector<PixelPoint> ToPixels(const DrawingContext& ctx, const std::vector<WorldPoint>& points) {
    std::vector<PixelPoint> pixels;
    for (const WorldPoint& p : points) {
        pixels.push_back({ToPixelX(ctx.View, static_cast<double>(p.X)), ToPixelY(ctx.View, static_cast<double>(p.Y))});
    }
    return pixels;
}

std::vector<WorldPoint> ObroundVertices(const WorldPoint& centre, long double length, long double width,
                                        long double angle, long double scale) {
    const long double h = width / 2;
    // h is the end radius and e the distance from the middle to an end's centre. A length below
    // the width makes e negative and the ends cross: 12 by 40 gives h = 20 and e = 6 - 20 = -14.
    const long double e = length / 2 - h;
    std::size_t n = static_cast<std::size_t>(std::nearbyint(h * scale / 610));
    if (h == 0 || n < 24) n = 24;
    std::vector<WorldPoint> points{At(0, -h)};
    long double theta = -kHalfPi;
    // theta is built up by adding, starting at -pi/2, and its last value used is pi/2 - pi/n. No
    // vertex lies at pi/2 itself; the top edge joins the last vertex to its mirror image.
    for (std::size_t k = 1; k <= n; ++k, theta += kPi / static_cast<long double>(n)) {
        points.push_back(At(e + h * std::cos(theta), h * std::sin(theta)));
    }
    // Walking backwards keeps the outline going round in one direction. The last step mirrors the
    // starting point (0, -h) onto itself, so n = 24 gives 25 + 25 = 50 vertices.
    for (std::size_t k = 0; k <= n; ++k) points.push_back(At(-points[n - k].X, points[n - k].Y));
    EXPECT_EQ(points.size(), 2 * n + 2);
    for (WorldPoint& p : points) {
        if (angle != 0) p = RotatePoint(p, DegToRad(angle));
        AddPoints(p, centre, p);
    }
    return points;
}

std::vector<WorldPoint> RectVertices(const WorldPoint& centre, long double length, long double width,
                                     long double angle) {
    const long double hx = length / 2, hy = width / 2;
    // The corners follow one another round the rectangle; any other order would make the sides
    // cross.
    std::vector<WorldPoint> points{At(hx, hy), At(hx, -hy), At(-hx, -hy), At(-hx, hy)};
    for (WorldPoint& p : points) {
        p = RotatePoint(p, DegToRad(angle));
        AddPoints(p, centre, p);
    }
    return points;
}

std::vector<PixelPoint> RoundVertices(const DrawingContext& ctx, const WorldPoint& centre, double diameter) {
    const std::int32_t cx = ToPixelX(ctx.View, static_cast<double>(centre.X));
    const std::int32_t cy = ToPixelY(ctx.View, static_cast<double>(centre.Y));
    const long double scale = ctx.View.ViewScale;
    // Unlike the other two outlines, this one is computed in pixels: centre and radius are rounded
    // first and the vertices are placed around that whole-pixel centre. At zoom 20 a diameter of
    // 150 gives r = 1500 and 1500 * 20 / 610 = 49.2, so 49 vertices.
    const auto r = static_cast<std::int32_t>(std::nearbyint(static_cast<long double>(diameter) / 2 * scale));
    auto n = static_cast<std::int32_t>(std::nearbyint(r * scale / 610));
    if (r == 0 || n < 24) n = 24;
    const double step = static_cast<double>(2 * kPi / n);
    std::vector<PixelPoint> pixels;
    for (std::int32_t i = 0; i < n; ++i) {
        // The angle is i times a step already narrowed to double, not a running sum as for the
        // obround. The two can differ in the last digits, enough to move a vertex that falls near
        // a rounding limit.
        pixels.push_back({static_cast<std::int32_t>(std::nearbyint(std::cos(i * static_cast<long double>(step)) * r + cx)),
                          static_cast<std::int32_t>(std::nearbyint(std::sin(i * static_cast<long double>(step)) * r + cy))});
    }
    return pixels;
}

struct OutlineCase {
    const char* name;
    char shape;  // 'r' round, 'q' rectangle, 'o' obround
    long double scale;
    long double x, y, length, width, angle;
};

// Keeps GoogleTest from dumping the bytes of the struct in test listings and failures.
void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class OutlineVertices : public testing::TestWithParam<std::tuple<OutlineCase, test::DrawingMode>> {};

TEST_P(OutlineVertices, HitIsThePolygonOfItsDefinedVertices) {
    const OutlineCase& c = std::get<0>(GetParam());
    DrawingContext drawn = test::ContextIn(std::get<1>(GetParam()).Fast);
    // Only the canvas draws in this context, so its fast-path settings play no part in the
    // expected picture.
    DrawingContext expected;
    drawn.View.ViewScale = expected.View.ViewScale = c.scale;
    const WorldPoint centre = At(c.x, c.y);
    Canvas& canvas = expected.DrawingBitmap;
    switch (c.shape) {
        case 'r':
            DrawRoundHit(drawn, centre, kYellow, static_cast<double>(c.length));
            // A direct Polygon call takes the colours as they are, so they are set to those the
            // hit function uses: black outline for round hits, blue for the others.
            canvas.PenColour = kBlack;
            canvas.BrushColour = kYellow;
            canvas.Polygon(RoundVertices(expected, centre, static_cast<double>(c.length)));
            break;
        case 'q':
            DrawRectHit(drawn, centre, kYellow, c.length, c.width, c.angle);
            canvas.PenColour = kBlue;
            canvas.BrushColour = kYellow;
            canvas.Polygon(ToPixels(expected, RectVertices(centre, c.length, c.width, c.angle)));
            break;
        default:
            DrawObroundHit(drawn, centre, kYellow, c.length, c.width, c.angle);
            canvas.PenColour = kBlue;
            canvas.BrushColour = kYellow;
            canvas.Polygon(ToPixels(expected, ObroundVertices(centre, c.length, c.width, c.angle, c.scale)));
            break;
    }
    EXPECT_EQ(test::Art(drawn.DrawingBitmap.Pixels()), test::Art(expected.DrawingBitmap.Pixels()));
}

// Round cases use only length, as the diameter. The 2400 by 1830 obround has 915 * 20 / 610 = 30
// steps an end and so 62 vertices, above the minimum that the smaller obrounds get.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OutlineVertices,
    testing::Combine(testing::Values(OutlineCase{"Round", 'r', 1, 100.5L, 100.5L, 37, 0, 0},
                    // 1500 pixels of radius at zoom 20: 49 vertices, centre off the picture.
                    OutlineCase{"RoundOf49Vertices", 'r', 20, 20, 20, 150, 0, 0},
                    OutlineCase{"RectTurned", 'q', 3.7L, 80.3L, 90.1L, 44, 17, 33},
                    OutlineCase{"Obround", 'o', 2.5L, 100.2L, 110.7L, 90, 41, 0},
                    OutlineCase{"ObroundTurned", 'o', 4.4L, 70.6L, 60.9L, 70, 36, -27.5L},
                    // An end radius of 915 mm at zoom 20: 30 vertices on each end.
                    OutlineCase{"ObroundOf30VerticesAnEnd", 'o', 20, 10, 10, 2400, 1830, 12},
                    OutlineCase{"ObroundCrossedEnds", 'o', 6, 50.5L, 50.5L, 12, 40, 61}),
                     testing::ValuesIn(test::kDrawingModes)),
    [](const auto& row) { return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).Name; });

}  // namespace
}  // namespace tolescope
