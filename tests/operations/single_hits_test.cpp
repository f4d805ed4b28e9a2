// ST, G93, G25/G27 and G70: positions, shapes, fills and the move marks, read from the trace.
#include <gtest/gtest.h>

#include "../support/program_runner.h"

namespace tolescope {
namespace {

using testing::HitPoint;
using testing::HitPoints;
using testing::HitRecords;
using testing::Messages;
using testing::RecordsOf;
using testing::RoundTool;
using testing::RunLines;

// Runs short programs through RunLines and reads back the records they leave in the session: hits,
// origins, clamps and messages, each with its block index counted from 0. The position lives in
// the session and passes from block to block, so the order of the lines in a program matters: a
// missing or unreadable coordinate takes the value left by the block before. Here X1.2.3 keeps X
// at 100 while the Y20 beside it is still used. A G93 offset is added when a hit is drawn, not to
// the stored position.
TEST(ExecST, MissingOrUnreadableCoordinatesKeepTheCurrentPosition) {
    Session session;
    RunLines(session, {"X100.Y100.", "Y50.", "X1.2.3Y20.", "X7."}, {RoundTool(10)});
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{100, 100}, {100, 50}, {100, 20}, {7, 20}}));
    EXPECT_EQ(session.Coordinates.CurrentPosition.X, 7);
}

// A round tool takes its diameter from the second size, and a square takes it for both sides, so
// the 30 in those rows must not show up in the result. C is added to the tool's own angle: 45 + 45
// = 90.
TEST(ExecST, DrawsByTheToolShape) {
    struct Case {
        const char* name;
        ToolRecord tool;
        const char* line;
        ItemOp op;
        double length, width, angle, diameter;
    };
    const Case cases[] = {
        {"round: width is the diameter", {"RO", 30, 20, 0, 0, ""}, "X100.Y100.", ItemOp::Round, 0, 0, 0, 20},
        {"rectangle", {"RE", 30, 10, 15, 0, ""}, "X100.Y100.", ItemOp::Rect, 30, 10, 15, 0},
        {"square: width as side", {"SQ", 30, 10, 0, 0, ""}, "X100.Y100.", ItemOp::Rect, 10, 10, 0, 0},
        {"obround", {"OB", 40, 12, 30, 0, ""}, "X100.Y100.", ItemOp::Obround, 40, 12, 30, 0},
        {"C turns the tool further", {"RE", 30, 10, 45, 0, ""}, "X100.Y100.C45.", ItemOp::Rect, 30, 10, 90, 0},
        {"unreadable C is 0", {"RE", 30, 10, 45, 0, ""}, "X100.Y100.C4.5.", ItemOp::Rect, 30, 10, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        RunLines(session, {c.line}, {c.tool});
        const auto hits = HitRecords(session);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].Op, c.op);
        EXPECT_EQ(hits[0].X, 100);
        EXPECT_EQ(hits[0].Y, 100);
        EXPECT_EQ(hits[0].Fill, kWhite);
        EXPECT_EQ(hits[0].Block, 0);
        // A round hit is compared by diameter alone; the zeros for its other sizes in the table
        // are not checked.
        if (c.op == ItemOp::Round) {
            EXPECT_EQ(hits[0].Diameter, c.diameter);
        } else {
            EXPECT_EQ(hits[0].Length, c.length);
            EXPECT_EQ(hits[0].Width, c.width);
            EXPECT_EQ(hits[0].Angle, c.angle);
        }
    }
}

// Shape codes are case-sensitive, so "ro" is not a round tool. The undrawn block still stores X =
// 100, which G91 then takes as its base, and the position becomes the 5 measured from there.
TEST(ExecST, OtherShapesDrawNothingButMove) {
    Session session;
    RunLines(session, {"X100.Y100.", "G91X5."}, {{"ro", 10, 10, 0, 0, ""}});
    EXPECT_TRUE(HitRecords(session).empty());
    EXPECT_EQ(session.Coordinates.CurrentPosition.X, 5);
    EXPECT_EQ(session.Coordinates.IncrementalBase.X, 100);
}

// Both limits belong to the inside: 610 and -10 stay white, 611 and -10.001 turn yellow. The other
// coordinate is kept within range in the yellow cases, so X alone decides.
TEST(ExecST, FillsYellowOutsideTheHitLimits) {
    Session session;
    RunLines(session, {"X611.Y300.", "X610.Y300.", "X-10.Y-10.", "X-10.001Y0"}, {RoundTool(10)});
    const auto hits = HitRecords(session);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].Fill, kYellow);
    EXPECT_EQ(hits[1].Fill, kWhite);
    EXPECT_EQ(hits[2].Fill, kWhite);
    EXPECT_EQ(hits[3].Fill, kYellow);
}

TEST(ExecG93, MarksTheNewOriginFromTheLayoutOrigin) {
    Session session;
    // The layout leaves LayoutOrigin at (200, 0); its part steps then play no further part.
    RunLines(session, {"G98X200.Y0P0K0", "U1", "V1", "G75W1", "G93X100.Y50.", "X0Y0"}, {RoundTool(10)});
    const auto origins = RecordsOf(session, ItemOp::Origin);
    ASSERT_EQ(origins.size(), 2u);
    // The layout origin's 200 plus the 100 of G93. Index 1 is used because an earlier origin
    // record precedes this one.
    EXPECT_EQ(origins[1].X, 300);
    EXPECT_EQ(origins[1].Y, 50);
    EXPECT_EQ(origins[1].Block, 4);
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{300, 50}}));
}

// The position 250 is less than the move of 300, which brings the message but does not stop the
// clamps and discs from being drawn. The large G93 offset is there to make a disc that wrongly
// used it stand out: it would lie past 1000.
TEST(ExecG25G27, ShiftsTheClampsAndMarksTheProgrammedPosition) {
    Session session;
    RunLines(session, {"G93X1000.Y0", "X250.Y100.", "G25X300."}, {RoundTool(10)});
    EXPECT_EQ(Messages(session), std::vector<std::string>{"Deplacement impossible, reduisez sa valeur"});
    const auto clamps = RecordsOf(session, ItemOp::Clamps);
    ASSERT_EQ(clamps.size(), 1u);
    EXPECT_EQ(clamps[0].Clamp1, 350);  // header clamps 50 and 450, moved 300
    EXPECT_EQ(clamps[0].Clamp2, 750);
    EXPECT_EQ(clamps[0].Fill, kGreen);
    const auto hits = HitRecords(session);
    ASSERT_EQ(hits.size(), 3u);
    // Without the G93 offset: the discs take the programmed position.
    for (std::size_t k : {1u, 2u}) {
        EXPECT_EQ(hits[k].Fill, kRed);
        EXPECT_EQ(hits[k].Diameter, 50);
        EXPECT_EQ(hits[k].Y, 100);
        EXPECT_EQ(hits[k].Block, 2);
    }
    // The discs lie 200 to each side of the programmed X: 250 - 200 and 250 + 200.
    EXPECT_EQ(hits[1].X, 50);
    EXPECT_EQ(hits[2].X, 450);
    // The message comes before the drawing.
    const auto& records = TraceRecords(session.Drawing.List);
    // The last four records are the message, the clamps and the two discs.
    EXPECT_EQ(records[records.size() - 4].Op, ItemOp::Message);
    EXPECT_EQ(session.Drawing.DrawingBitmap.BrushColour, kRed);  // left by the last disc
}

// With neither header line readable, the clamps start from 50 and 450, and G27 adds its move of
// 100 to both. The move equals the position, which is still enough to avoid the message.
TEST(ExecG25G27, UsesItsOwnDefaultsForUnreadableClamps) {
    testing::ProgramOptions options;
    options.Header[kClamp1Line] = "";
    options.Header[kClamp2Line] = "abc";
    Session session;
    RunLines(session, {"X100.Y0", "G27X100.", "X5.Y5."}, {RoundTool(10)}, options);
    const auto clamps = RecordsOf(session, ItemOp::Clamps);
    ASSERT_EQ(clamps.size(), 1u);
    EXPECT_EQ(clamps[0].Clamp1, 150);
    EXPECT_EQ(clamps[0].Clamp2, 550);
    EXPECT_EQ(clamps[0].Fill, kRed);
    EXPECT_TRUE(Messages(session).empty());  // 100 >= 100
    EXPECT_EQ(HitPoints(session).back(), (HitPoint{5, 5}));  // later hits are not shifted
}

// G70 stores 100 + 10 = 110 as the position, and the next hit adds the G93 offset once more: 110 +
// 100 = 210.
TEST(ExecG70, StoresTheAbsolutePointWhichLaterHitsOffsetAgain) {
    Session session;
    RunLines(session, {"G93X100.Y0", "G70X10.Y20.", "Y20."}, {RoundTool(10)});
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{210, 20}}));
    // A second run in the same session starts with a new trace and without the old offset: one hit
    // is found, and a bare G70 gives 0, not 100.
    RunLines(session, {"X5.Y5.", "G70"}, {RoundTool(10)});
    EXPECT_EQ(session.Coordinates.CurrentPosition.X, 0);
    EXPECT_EQ(session.Coordinates.CurrentPosition.Y, 0);
    EXPECT_EQ(HitRecords(session).size(), 1u);
}

}  // namespace
}  // namespace tolescope
