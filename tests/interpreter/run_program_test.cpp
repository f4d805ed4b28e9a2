// The block loop: tool change, mode step, G92/G93/G72/G50, LastBlock and the trace's blocks.
#include <gtest/gtest.h>

#include "../support/program_runner.h"
#include "interpreter/interpreter.h"

namespace tolescope {
namespace {

using testing::HitPoint;
using testing::HitPoints;
using testing::HitRecords;
using testing::Messages;
using testing::RecordsOf;
using testing::RoundTool;
using testing::RunLines;

TEST(RunProgram, FirstBlockG50DrawsOnlyTheSheet) {
    Session session;
    RunLines(session, {"G50", "X100.Y100."}, {RoundTool(10)});
    const auto& records = TraceRecords(session.Drawing.List);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Op, ItemOp::Sheet);
    EXPECT_EQ(records[0].Block, -1);
}

TEST(RunProgram, StopsAfterLastBlockEvenThroughAJump) {
    Session session;
    std::vector<std::string> lines;
    for (int k = 0; k < 10; ++k) lines.push_back("X" + std::to_string(10 * (k + 1)) + ".Y10.");
    testing::LoadLines(session, lines, {RoundTool(5)});
    ResetRun(session);
    RunProgram(session, 3);
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{10, 10}, {20, 10}, {30, 10}, {40, 10}}));

    // A G98 at block 2 whose G75 lies at block 8: the jump leads past LastBlock.
    lines[2] = "G98X100.Y100.I50.J50.P1K1";
    lines[8] = "G75W01Q1";
    testing::LoadLines(session, lines, {RoundTool(5)});
    session.Drawing.List.Clear();
    ResetRun(session);
    RunProgram(session, 3);
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{10, 10}, {20, 10}}));
    ASSERT_EQ(RecordsOf(session, ItemOp::Origin).size(), 1u);
    EXPECT_EQ(RecordsOf(session, ItemOp::Origin)[0].Block, 2);
}

TEST(RunProgram, IncrementalBaseIsTakenFromThePreviousProgrammedPoint) {
    Session session;
    RunLines(session, {"G91X10.Y0", "G91X10.Y0", "G91X10.Y0", "G90", "X1.Y1."}, {RoundTool(5)});
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{10, 0}, {20, 0}, {20, 0}, {1, 1}}));
    EXPECT_EQ(session.Coordinates.IncrementalBase.X, 0);
}

TEST(RunProgram, G90AloneResetsTheBaseAndDrawsNothing) {
    Session session;
    RunLines(session, {"G91X10.Y20.", "G91X5.", "G90"}, {RoundTool(5)});
    EXPECT_EQ(HitRecords(session).size(), 2u);
    EXPECT_EQ(session.Coordinates.IncrementalBase.X, 0);
    EXPECT_EQ(session.Coordinates.IncrementalBase.Y, 0);
    EXPECT_EQ(TraceRecords(session.Drawing.List).back().Op, ItemOp::Round);
}

TEST(RunProgram, ToolChangeSelectsByNumberAndStopsOnAToolWithoutSize) {
    Session session;
    const std::vector<ToolRecord> tools{RoundTool(10), {"RO", 0, 5, 0, 0, "1"}, {"RO", 0, 0, 0, 0, "1"}};
    RunLines(session, {"X10.Y10.", "T2X20.Y10.", "X30.Y10.T3", "X40.Y10."}, tools);
    const auto hits = HitRecords(session);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Diameter, 10);
    EXPECT_EQ(hits[1].Diameter, 5);  // Length 0, Width 5: accepted
    EXPECT_EQ(Messages(session), std::vector<std::string>{"Outil courant sans dimensions"});
    EXPECT_EQ(TraceRecords(session.Drawing.List).back().Block, 2);
    EXPECT_EQ(session.CurrentToolIndex, 3);
}

TEST(RunProgram, ToolNumberOutsideTheTableEndsTheRun) {
    struct Case {
        const char* word;
        const char* message;
    };
    for (const Case& c : {Case{"T0", "Outil inexistant : T0"}, Case{"T3", "Outil inexistant : T3"},
                          Case{"T-1", "Outil inexistant : T-1"}, Case{"T.", "Outil inexistant : T."},
                          Case{"T999", "Outil inexistant : T999"}}) {
        SCOPED_TRACE(c.word);
        Session session;
        RunLines(session, {"X10.Y10.", std::string(c.word) + "X20.Y20.", "X30.Y30."},
                 {RoundTool(10), RoundTool(20)});
        EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{10, 10}}));
        EXPECT_EQ(Messages(session), std::vector<std::string>{c.message});
        EXPECT_EQ(session.CurrentTool.Width, 10);
    }
}

TEST(RunProgram, EmptyToolTableDrawsNothingAndEndsWell) {
    Session session;
    RunLines(session, {"X10.Y10.", "G25X5."}, {});
    EXPECT_TRUE(session.CurrentTool.Shape.empty());
    EXPECT_EQ(RecordsOf(session, ItemOp::Clamps).size(), 1u);  // the move still shows
}

TEST(RunProgram, G92RewritesThePlainHeaderAndRedrawsTheSheet) {
    testing::ProgramOptions plain;
    plain.PlainFormat = true;
    Session session;
    RunLines(session, {"X10.Y10.", "G92X600.Y450.", "X20.Y20."}, {RoundTool(5)}, plain);
    EXPECT_EQ(session.Program.FileLines[kSheetLengthLine], " 60000");
    EXPECT_EQ(session.Program.FileLines[kSheetWidthLine], " 45000");
    const auto sheets = RecordsOf(session, ItemOp::Sheet);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].Block, 1);
    EXPECT_EQ(sheets[1].Length, 600);
    EXPECT_EQ(sheets[1].Width, 450);
    EXPECT_EQ(HitRecords(session).size(), 2u);

    // Whole numbers of at least six characters, never cut.
    RunLines(session, {"G92X2500.125Y1."}, {RoundTool(5)}, plain);
    EXPECT_EQ(session.Program.FileLines[kSheetLengthLine], "250012");
    EXPECT_EQ(session.Program.FileLines[kSheetWidthLine], "   100");
    RunLines(session, {"G92X12345.6Y0"}, {RoundTool(5)}, plain);
    EXPECT_EQ(session.Program.FileLines[kSheetLengthLine], "1234560");

    testing::ProgramOptions dialog;
    RunLines(session, {"G92X600.Y450."}, {RoundTool(5)}, dialog);
    EXPECT_EQ(session.Program.FileLines[kSheetLengthLine], dialog.Header[kSheetLengthLine]);
    EXPECT_EQ(RecordsOf(session, ItemOp::Sheet).size(), 1u);
}

// Two G92s in a layout's macro, each writing the sizes the other changed: every pass writes
// its own again, and every sheet is drawn from the header as the G92 before it left it.
TEST(RunProgram, G92sTakingTurnsInALoopEachRewriteTheHeader) {
    testing::ProgramOptions plain;
    plain.PlainFormat = true;
    Session session;
    RunLines(session, {"G98X100.Y100.I10.J0P1K0", "U1", "G92X500.Y400.", "X1.Y1.", "G92X600.Y450.", "V1", "G75W1Q1"},
             {RoundTool(5)}, plain);
    struct Sheet {
        std::int32_t Block;
        double Length;
        double Width;
        bool operator==(const Sheet&) const = default;
    };
    std::vector<Sheet> sheets;
    for (const TraceRecord& r : RecordsOf(session, ItemOp::Sheet)) sheets.push_back({r.Block, r.Length, r.Width});
    EXPECT_EQ(sheets, (std::vector<Sheet>{{-1, 600, 600}, {2, 500, 400}, {4, 600, 450}, {2, 500, 400}, {4, 600, 450}}));
    EXPECT_EQ(session.Program.FileLines[kSheetLengthLine], " 60000");
    EXPECT_EQ(session.Program.FileLines[kSheetWidthLine], " 45000");

    // A header changed between two runs is the one the next run's first sheet shows, and its
    // G92s write their sizes over it again.
    session.Program.SetFileLine(kSheetLengthLine, " 70000");
    session.Drawing.List.Clear();
    RedrawProgram(session);
    const std::vector<TraceRecord> again = RecordsOf(session, ItemOp::Sheet);
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again[0].Length, 700);
    EXPECT_EQ(again[1].Length, 500);
    EXPECT_EQ(again[4].Length, 600);
    EXPECT_EQ(session.Program.FileLines[kSheetLengthLine], " 60000");
}

TEST(RunProgram, G72SetsThePositionAndAMissingValueGivesZero) {
    Session session;
    RunLines(session, {"X50.Y70.", "G72X10.", "G91Y5."}, {RoundTool(5)});
    EXPECT_EQ(session.Coordinates.CurrentPosition.X, 10);
    EXPECT_EQ(session.Coordinates.CurrentPosition.Y, 5);
    // The G91 hit: base (10, 0), programmed (10, 5) since ST keeps X.
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{50, 70}, {20, 5}}));
}

TEST(RunProgram, G93SetsTheOffsetAndMarksIt) {
    Session session;
    RunLines(session, {"G93X100.Y50.", "X0Y0", "G93X1.2.3"}, {RoundTool(5)});
    const auto origins = RecordsOf(session, ItemOp::Origin);
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_EQ(origins[0].X, 100);
    EXPECT_EQ(origins[0].Y, 50);
    // Read as it comes: the digits before the bad character, and 0 for the missing Y.
    EXPECT_EQ(origins[1].X, 12);
    EXPECT_EQ(origins[1].Y, 0);
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{100, 50}}));
}

TEST(RunProgram, OtherCodesAreSteppedOver) {
    Session session;
    RunLines(session, {"G05", "M00", "G90", "G100", "", "F100", "X5.Y5."}, {RoundTool(5)});
    const auto& records = TraceRecords(session.Drawing.List);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].Block, 6);
}

TEST(RedrawProgram, WithoutAFileDoesNothingAndAsksForTheTimer) {
    Session session;
    EXPECT_TRUE(RedrawProgram(session));
    EXPECT_TRUE(session.Drawing.List.Items.empty());
}

TEST(RedrawProgram, AppliesTheRunResetFirst) {
    Session session;
    RunLines(session, {"G91X10.Y0", "T2"}, {RoundTool(5), RoundTool(8)});
    ASSERT_EQ(session.CurrentToolIndex, 2);
    session.Drawing.List.Clear();
    RedrawProgram(session);
    // Without the reset the base would be 10 and the tool the second one.
    const auto hits = HitRecords(session);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].X, 10);
    EXPECT_EQ(hits[0].Diameter, 5);
}

// With no block there is nothing to step through: the step drawing leaves the full drawing as
// it is and records nothing (it used to clear the picture and draw the sheet).
TEST(DrawProgramUpTo, AProgramWithoutBlocksDrawsNothingAfterTheFullDrawing) {
    Session session;
    testing::RunLines(session, {}, {testing::RoundTool(10)});
    ASSERT_TRUE(session.Program.DecodedProgram.empty());
    ASSERT_FALSE(session.Program.FileLines.empty());
    session.Drawing.DrawingBitmap.Pixels().SetPixel(5, 5, kRed);  // a mark the sheet would clear
    const Bitmap before = session.Drawing.DrawingBitmap.Pixels();
    session.Drawing.List.Clear();
    DrawProgramUpTo(session, 0);
    EXPECT_TRUE(session.Drawing.List.Items.empty());
    EXPECT_TRUE(session.Drawing.DrawingBitmap.Pixels() == before);
}

}  // namespace
}  // namespace tolescope
