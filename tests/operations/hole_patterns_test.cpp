// G26, G28 and G29: hit centres, tool angles, sizes by shape and the current point afterwards,
// read from the trace. The tool is a 20 x 6 rectangle wherever a swapped axis could hide.
#include <gtest/gtest.h>

#include "pattern_checks.h"

namespace tolescope {
namespace {

using namespace testing;

// Runs hole blocks through the program runner and compares the recorded trace with hits worked out
// by hand. A HoleCase row goes through RunHoleCase, which sets the reference point with G72, runs
// the one block and then checks hits, end point and messages. Tests that need several blocks, a
// colour or a drawn size run their lines directly, since the row checks cover none of these. Every
// run has its own Session, so no position or message carries over from one to the next.
struct HoleCase {
    const char* name;
    ToolRecord tool;
    const char* block;
    std::vector<ExpectedHit> hits;
    double endX, endY;  // CurrentPosition afterwards; the reference point is (100, 100)
};

// A wrong number of hits ends ExpectHits alone, because a gtest ASSERT returns only from the
// function it stands in; the end point and the messages of that row are still checked.
void RunHoleCase(const HoleCase& c) {
    Session session;
    RunLines(session, {"G72X100.Y100.", c.block}, {c.tool});
    ExpectHits(session, c.hits, c.name);
    ExpectPosition(session, c.endX, c.endY, c.name);
    // This also holds for the rows that draw nothing: a zero, missing or negative K passes without
    // a message.
    EXPECT_TRUE(Messages(session).empty()) << c.name;
}

TEST(HolePatterns, WorkedValuesAndEdgeCases) {
    const ToolRecord rect = RectTool(20, 6);
    // The third argument is the tool's own Angle, and C adds to it: 10 with C5. gives the 15
    // expected below.
    const ToolRecord turned = RectTool(20, 6, 10);
    // G26 ends on the reference point, while G28 and G29 end on their last hit: J0, P30. and K4
    // reach 3 * 30 = 90 degrees, hence (100, 200). In G26, J places the first hit but does not
    // turn the tool: J30. with K3 puts centres at 30, 150 and 270 degrees with tool angles 15, 135
    // and 255.
    const HoleCase cases[] = {
        {"G26 four hits, tool turning with the circle", rect, "G26I50.J0K4",
         {{150, 100, 0}, {100, 150, 90}, {50, 100, 180}, {100, 50, 270}}, 100, 100},
        {"G26 first hit at J, tool angle from Angle + C without J", turned, "G26I50.J30.K3C5.",
         ArcHits(100, 100, 50, 30, 120, 3, 15, 120), 100, 100},
        {"G26 negative radius: opposite side, same tool angles", rect, "G26I-50.J0K4",
         {{50, 100, 0}, {100, 50, 90}, {150, 100, 180}, {100, 150, 270}}, 100, 100},
        {"G26 no I: every hit on the reference point", rect, "G26J45.K3",
         {{100, 100, 0}, {100, 100, 120}, {100, 100, 240}}, 100, 100},
        {"G26 K1", turned, "G26I50.J90.K1C5.", {{100, 150, 15}}, 100, 100},
        {"G26 X and Y words take no part", rect, "G26X5.Y7.I50.J0K4",
         {{150, 100, 0}, {100, 150, 90}, {50, 100, 180}, {100, 50, 270}}, 100, 100},
        {"G26 does not read P, whatever it holds", rect, "G26I50.J0K4P1E9999",
         {{150, 100, 0}, {100, 150, 90}, {50, 100, 180}, {100, 50, 270}}, 100, 100},
        {"G28 I10 J90 K3", rect, "G28I10.J90.K3", {{100, 110, 0}, {100, 120, 0}, {100, 130, 0}}, 100, 130},
        {"G28 does not read P, whatever it holds", rect, "G28I10.J90.K3P-1E9999",
         {{100, 110, 0}, {100, 120, 0}, {100, 130, 0}}, 100, 130},
        {"G28 along 30 degrees, constant tool angle", turned, "G28I20.J30.K2C5.",
         {{100 + 20 * std::cos(M_PI / 6), 100 + 20 * std::sin(M_PI / 6), 15},
          {100 + 40 * std::cos(M_PI / 6), 100 + 40 * std::sin(M_PI / 6), 15}},
         100 + 40 * std::cos(M_PI / 6), 100 + 40 * std::sin(M_PI / 6)},
        {"G28 K written with a point counts the digits before it", rect, "G28I10.J0K6.",
         {{110, 100}, {120, 100}, {130, 100}, {140, 100}, {150, 100}, {160, 100}}, 160, 100},
        {"G29 I100 J0 P30 K4", turned, "G29I100.J0P30.K4C5.", ArcHits(100, 100, 100, 0, 30, 4, 15, 30), 100, 200},
        {"G29 negative P runs clockwise, tool angle decreasing", rect, "G29I100.J0P-30.K4",
         ArcHits(100, 100, 100, 0, -30, 4, 0, -30), 100, 0},
        {"G29 no P: all hits at angle J, one tool angle", rect, "G29I100.J0K3",
         {{200, 100, 0}, {200, 100, 0}, {200, 100, 0}}, 200, 100},
        {"G26 K0 draws nothing", rect, "G26I50.J0K0", {}, 100, 100},
        {"G28 no K: nothing drawn, nothing moved", rect, "G28I10.J0", {}, 100, 100},
        {"G29 negative K: nothing drawn, nothing moved", rect, "G29I100.J0P30.K-2", {}, 100, 100},
    };
    for (const HoleCase& c : cases) RunHoleCase(c);
}

TEST(HolePatterns, SizesByShapeAndTheZeroLengthRuleOfG28Only) {
    struct Case {
        const char* name;
        ToolRecord tool;
        const char* block;
        ItemOp op;
        // For a round hit only the width is compared, with the diameter; the length of such a row
        // is not looked at.
        double length, width;
    };
    // The same 0 x 8 tool gives 8 x 8 under G28 but stays 0 x 8 under G26 and G29, so the
    // zero-length rule cannot move into code that all three share.
    const Case cases[] = {
        {"G28 zero length takes the width", RectTool(0, 8), "G28I10.J0K2", ItemOp::Rect, 8, 8},
        {"G26 keeps a zero length", RectTool(0, 8), "G26I10.J0K2", ItemOp::Rect, 0, 8},
        {"G29 keeps a zero length", RectTool(0, 8), "G29I10.J0P10.K2", ItemOp::Rect, 0, 8},
        {"SQ drawn as RE with its length and width", SquareTool(20, 6), "G26I30.J0K3", ItemOp::Rect, 20, 6},
        {"RO: the width is the diameter", {"RO", 30, 12, 0, 0, ""}, "G28I20.J0K2", ItemOp::Round, 0, 12},
        {"OB with length and width", ObroundTool(24, 8), "G29I30.J0P20.K3", ItemOp::Obround, 24, 8},
        {"negative sizes drawn with their absolute values", {"RE", -20, -6, 0, 0, ""}, "G28I30.J0K2", ItemOp::Rect,
         20, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        RunLines(session, {"G72X100.Y100.", c.block}, {c.tool});
        // ExpectSizes loops over the hits and would pass on an empty trace, so at least one hit is
        // required first.
        ASSERT_FALSE(HitRecords(session).empty());
        ExpectSizes(session, c.op, c.length, c.width);
    }
}

TEST(HolePatterns, ObroundTurnsByAngleAndC) {
    Session session;
    RunLines(session, {"G72X100.Y100.", "G28I20.J0K2C30."}, {ObroundTool(24, 8, 10)});
    ExpectHits(session, {{120, 100, 40}, {140, 100, 40}});
}

TEST(HolePatterns, UnknownOrLowerCaseShapeDrawsNothingYetG28AndG29Move) {
    for (const char* shape : {"re", "XX", ""}) {
        SCOPED_TRACE(shape);
        Session session;
        // The blocks chain: G26 stays at (100, 100), G28 moves on by 3 * 10, and G29 turns about
        // the point reached. The position must therefore be worked out even when no hit is drawn.
        RunLines(session, {"G72X100.Y100.", "G26I50.J0K4", "G28I10.J0K3", "G29I20.J90.P90.K2"},
                 {{shape, 20, 6, 0, 0, ""}});
        EXPECT_TRUE(HitRecords(session).empty());
        ExpectPosition(session, 110, 100);  // (130, 100), then the arc's last hit at 180 degrees
    }
}

TEST(HolePatterns, FillByEachHitsOwnCentreBoundsIncluded) {
    Session session;
    // From (590, -10): hits at x = 600, 610 (on the bound) and 620; then one at x = 610.01.
    RunLines(session, {"G72X590.Y-10.", "G28I10.J0K3", "G72X600.01Y0", "G28I10.J0K1"}, {RectTool(20, 6)});
    const std::vector<TraceRecord> hits = HitRecords(session);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].Fill, kWhite);
    EXPECT_EQ(hits[1].Fill, kWhite);
    EXPECT_EQ(hits[2].Fill, kYellow);
    // A hundredth past the bound already changes the colour, so the comparison has no room for a
    // tolerance that wide.
    EXPECT_EQ(hits[3].Fill, kYellow);
}

TEST(HolePatterns, ReferencePointIsTheAbsoluteCurrentPosition) {
    Session session;
    // G93 moves the origin by (10, 20); G91 makes the base the current point (30, 40).
    RunLines(session, {"G93X10.Y20.", "G72X30.Y40.", "G91G28I5.J0K2"}, {RectTool(20, 6)});
    ExpectHits(session, {{10 + 30 + 30 + 5, 20 + 40 + 40}, {10 + 30 + 30 + 10, 20 + 40 + 40}});
    // The position is kept without the G93 shift and grows only by the pattern itself: 30 + 2 * 5
    // = 40 in X, nothing in Y.
    ExpectPosition(session, 40, 40);
}

}  // namespace
}  // namespace tolescope
