// G66 and G67: the worked cuts, each message and what it stops, the cut's own frame turned by
// J while the rectangles turn by the tool angle alone, and the square opening.
#include <gtest/gtest.h>

#include "pattern_checks.h"

namespace tolescope {
namespace {

using namespace testing;

// Runs small programs that set a start point with G72 and then make a G66 cut or a G67 opening,
// and compares the trace with centres, sizes, angles, fills, messages and end positions worked by
// hand. Each table row gets a new Session, so nothing carries over between cases. Row and Rows
// build the expected hits of a cut, while the openings are read record by record, because their
// two rectangles differ in fill and size. A cut that is not refused moves the position to its end;
// an opening leaves it at the start.
const std::string kTooShort = "Longueur de coupe trop faible";
// Unlike the other messages here, this one does not stop the block: with Q-10 the row is still
// drawn, and with K-5 the position still moves to 200.
const std::string kSigns = "Le signe de P et Q doit être identique";
const std::string kTooNarrow = "Largeur de coupe trop faible";
const std::string kIndexAngle = "Angle d'index incorrect";

std::vector<ExpectedHit> Row(std::vector<double> xs, double y, double angle = 0) {
    std::vector<ExpectedHit> hits;
    for (double x : xs) hits.push_back({x, y, angle});
    return hits;
}

// Goes through ys on the outside, so the hits are listed a full row at a time, with the same xs in
// the same order in each row.
std::vector<ExpectedHit> Rows(std::vector<double> xs, std::vector<double> ys) {
    std::vector<ExpectedHit> hits;
    for (double y : ys) {
        for (const ExpectedHit& h : Row(xs, y)) hits.push_back(h);
    }
    return hits;
}

// One G66 block and its full outcome. A case without hits gives 0 for length and width, as there
// is no rectangle to measure. The end position tells a refused cut, which stays at (100, 100),
// from one that draws nothing but still moves.
struct CutCase {
    const char* name;
    const char* block;
    std::vector<ExpectedHit> hits;  // from (100, 100)
    double length, width;           // of every rectangle
    double endX, endY;
    std::vector<std::string> messages;
};

TEST(Shearing, CutsAndTheirMessages) {
    // The end rectangles lie flush with the cut: the first centre is 100 + 30 / 2 = 115 and the
    // last 200 - 30 / 2 = 185. The 70 between them makes three steps of 23.33, shorter than the 30
    // of a rectangle, so neighbours overlap.
    const std::vector<double> four{115, 138.33333333333333, 161.66666666666667, 185};
    const CutCase cases[] = {
        {"I100 P30 Q10: four rectangles", "G66I100.J0P30.Q10.", Row(four, 105), 30, 10, 200, 100, {}},
        {"D5: edges at -5 and 105", "G66I100.J0P30.Q10.D5.",
         Row({110, 136.66666666666667, 163.33333333333333, 190}, 105), 30, 10, 200, 100, {}},
        {"K25: 2.5 rounds to 2, then three rows", "G66I100.J0P30.Q10.K25.", Rows(four, {105, 112.5, 120}), 30, 10, 200,
         100, {}},
        {"K15: 1.5 rounds to 2 rows, 5 apart", "G66I100.J0P30.Q10.K15.", Rows(four, {105, 110}), 30, 10, 200, 100, {}},
        {"K14: too narrow, nothing drawn, nothing moved", "G66I100.J0P30.Q10.K14.", {}, 0, 0, 100, 100, {kTooNarrow}},
        {"I44 P30: too short", "G66I44.J0P30.Q10.", {}, 0, 0, 100, 100, {kTooShort}},
        {"I45 P30: just long enough", "G66I45.J0P30.Q10.", Row({115, 130}, 105), 30, 10, 145, 100, {}},
        {"Q negative: the message, then one row on the right", "G66I100.J0P30.Q-10.", Row(four, 95), 30, 10, 200, 100,
         {kSigns}},
        {"Q absent: P for both", "G66I100.J0P30.", Row(four, 115), 30, 30, 200, 100, {}},
        {"P absent: Q for both", "G66I100.J0Q30.", Row(four, 115), 30, 30, 200, 100, {}},
        {"P and Q absent: nothing drawn, the position moves", "G66I100.J0", {}, 0, 0, 200, 100, {}},
        {"negative I: nothing drawn, the position moves", "G66I-100.J0P30.Q10.", {}, 0, 0, 0, 100, {}},
        {"D so negative that one hit fits: nothing drawn", "G66I100.J0P30.Q10.D-45.", {}, 0, 0, 200, 100, {}},
        {"negative K passing the width test: no row", "G66I100.J0P30.Q-10.K-5.", {}, 0, 0, 200, 100, {kSigns}},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        // G72 only places the start and draws no hit, so the hits that follow all belong to the
        // cut.
        RunLines(session, {"G72X100.Y100.", c.block}, {RectTool(20, 6)});
        ExpectHits(session, c.hits);
        ExpectSizes(session, ItemOp::Rect, c.length, c.width);
        ExpectPosition(session, c.endX, c.endY);
        // Compares the whole list, so an extra message fails the case as much as a missing one.
        EXPECT_EQ(Messages(session), c.messages);
    }
}

// J90 turns the path and the sideways offset together: the centres run from y = 115 to 185 at x =
// 100 - 10 / 2 = 95. J adds nothing to the angle of the rectangles, which is the tool's angle plus
// C, as in 15 + 90 = 105.
TEST(Shearing, DirectionTurnsTheCutButNotTheRectangles) {
    struct Case {
        const char* name;
        ToolRecord tool;
        const char* block;
        double angle;
    };
    const Case cases[] = {
        {"C0 on a tool of angle 0: P stays along X", RectTool(20, 6), "G66I100.J90.P30.Q10.", 0},
        {"C90: the rectangles lie along the cut", RectTool(20, 6), "G66I100.J90.P30.Q10.C90.", 90},
        {"the tool's angle adds to C", RectTool(20, 6, 15), "G66I100.J90.P30.Q10.C90.", 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        RunLines(session, {"G72X100.Y100.", c.block}, {c.tool});
        // Along +Y, the first row's centre Q / 2 to the left of the travel: towards -X.
        ExpectHits(session, {{95, 115, c.angle}, {95, 138.33333333333333, c.angle}, {95, 161.66666666666667, c.angle},
                             {95, 185, c.angle}});
        ExpectSizes(session, ItemOp::Rect, 30, 10);
        ExpectPosition(session, 100, 200);
    }
}

TEST(Shearing, FillByEachHitsOwnCentre) {
    Session session;
    RunLines(session, {"G72X540.Y100.", "G66I100.J0P30.Q10."}, {RectTool(20, 6)});
    const std::vector<TraceRecord> hits = HitRecords(session);  // x = 555, 578.3, 601.7, 625
    ASSERT_EQ(hits.size(), 4u);
    // This rectangle reaches x = 601.7 + 15 = 616.7, past the limit of 610, yet stays white
    // because its centre is inside.
    EXPECT_EQ(hits[2].Fill, kWhite);
    EXPECT_EQ(hits[3].Fill, kYellow);
}

TEST(SquareOpening, OuterAndSilverInnerRectangles) {
    struct Case {
        const char* name;
        const char* block;
        double x, y, length, width, innerLength, innerWidth;
    };
    const Case cases[] = {
        {"I50 J30 P5", "G67I50.J30.P5.C0", 125, 115, 50, 30, 40, 20},
        {"I-50: on the -X side", "G67I-50.J30.P5.C90.", 75, 115, -50, 30, -40, 20},
        {"J-30: on the -Y side", "G67I50.J-30.P5.C180.", 125, 85, 50, -30, 40, -20},
        {"C absent is 0; P absent: silver covers all", "G67I50.J30.", 125, 115, 50, 30, 50, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        // The tool is set at 30 degrees so that the angle of 0 expected below shows that neither
        // it nor C turns the opening.
        RunLines(session, {"G72X100.Y100.", c.block}, {RectTool(20, 6, 30)});
        const std::vector<TraceRecord> hits = HitRecords(session);
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].Fill, kWhite);
        EXPECT_EQ(hits[1].Fill, kSilver);
        for (const TraceRecord& r : hits) {
            EXPECT_EQ(r.Op, ItemOp::Rect);
            EXPECT_EQ(r.X, c.x);
            EXPECT_EQ(r.Y, c.y);
            EXPECT_EQ(r.Angle, 0);
        }
        EXPECT_EQ(hits[0].Length, c.length);
        EXPECT_EQ(hits[0].Width, c.width);
        EXPECT_EQ(hits[1].Length, c.innerLength);
        EXPECT_EQ(hits[1].Width, c.innerWidth);
        ExpectPosition(session, 100, 100);
        EXPECT_TRUE(Messages(session).empty());
    }
}

TEST(SquareOpening, BadIndexAngleOrMissingSideDrawsNothing) {
    struct Case {
        const char* block;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"G67I50.J30.P5.C45.", {kIndexAngle}},
        {"G67I50.J30.P5.C360.", {kIndexAngle}},
        {"G67J30.P5.", {}},
        {"G67I50.P5.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        Session session;
        // The G69 line shows that the program goes on after a refused opening, and from where.
        RunLines(session, {"G72X100.Y100.", c.block, "G69I10.J0Q10."}, {RoundTool(10)});
        EXPECT_EQ(Messages(session), c.messages);
        EXPECT_EQ(HitRecords(session).size(), 2u);  // only the line after it
        // 100 + 10 from G69 alone: the refused G67 has not moved the start.
        ExpectPosition(session, 110, 100);
    }
}

// The start at 600 is within the limit and the centre at 615 is not, so a fill chosen by the start
// would be white. The inner rectangle is silver either way.
TEST(SquareOpening, OuterFillFollowsTheOpeningsCentre) {
    Session session;
    RunLines(session, {"G72X600.Y100.", "G67I30.J30.P5."}, {RectTool(20, 6)});
    const std::vector<TraceRecord> hits = HitRecords(session);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Fill, kYellow);  // centre at x = 615
    EXPECT_EQ(hits[1].Fill, kSilver);
}

}  // namespace
}  // namespace tolescope
