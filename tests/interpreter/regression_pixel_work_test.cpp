// Found by fuzzing: the run budget bounds the blocks and the hits, not the pixels they paint.
//
// Each block may paint the whole 610 x 610 picture: a G92 of a plain-layout file wipes it and
// draws the sheet again, and at a high zoom one hit covers it. A program that loops within the
// budget therefore freezes the window for minutes on a redraw:
//  - plain_g92_layout_loop.nc: the G75's W word names no macro, so each part step starts
//    again at block 0, the G92, whose G98 arms the layout once more: 3.3 million sheet
//    redraws before the block budget ends the run (about 400 s);
//  - zoomed_hit_loop.nc: a macro that calls itself around a 9999-hit bolt circle, drawn at
//    the largest zoom, where each obround hit covers a sixth of the picture (2,000,000 hits
//    before the hit budget ends the run, about a minute).
// Both end, as every run must. The first ends on the budget of painted work in about a
// second. In the second, the hits are small at the load's zoom, so the load's own drawing
// runs into the hit budget (2,000,000 obrounds turned anew at every hit, some seconds of
// painting); the redraw at the largest zoom is timed here: most of its hits lie wholly off
// the picture and cost their placement alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "../support/timing.h"
#include "../support/program_runner.h"
#include "interpreter/interpreter.h"

namespace tolescope {
namespace {

const std::filesystem::path kFuzzFixtures = std::filesystem::path(TOLESCOPE_FIXTURES) / "fuzz";

using testing::kTimedBuild;
using testing::SecondsOf;

TEST(RegressionPixelWork, APlainProgramLoopingThroughItsG92EndsWithinSeconds) {
    Session session;
    LoadSequenceOutcome outcome;
    const double seconds =
        SecondsOf([&] { RunLoadSequence(session, "plain_g92_layout_loop.nc", kFuzzFixtures, outcome); });
    ASSERT_TRUE(outcome.Loaded);
    ASSERT_TRUE(session.Program.PlainFormat);
    EXPECT_TRUE(session.Budget.Interrupted);
    EXPECT_EQ(testing::Messages(session), std::vector<std::string>{kTooMuchDrawingMessage});
    if (kTimedBuild) {
        EXPECT_LT(seconds, 3.0);
    }
}

TEST(RegressionPixelWork, AHitLoopAtTheLargestZoomEndsWithinSeconds) {
    Session session;
    LoadSequenceOutcome outcome;
    RunLoadSequence(session, "zoomed_hit_loop.nc", kFuzzFixtures, outcome);
    ASSERT_TRUE(outcome.Loaded);

    // UD_echelle at 200, as the window's zoom does: a new picture, drawn anew.
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    session.Drawing.View.ViewScale = 200 * 0.1L;
    session.Drawing.List.Clear();
    const double seconds = SecondsOf([&] { RedrawProgram(session); });
    EXPECT_TRUE(session.Budget.Interrupted);
    if (kTimedBuild) {
        EXPECT_LT(seconds, 3.0);
    }
}

}  // namespace
}  // namespace tolescope
