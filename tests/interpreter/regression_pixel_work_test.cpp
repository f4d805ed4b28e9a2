// Found by fuzzing: programs whose every block may repaint the whole 610 x 610 picture.
//  - plain_g92_layout_loop.nc: the G75's W word names no macro, so each part step starts
//    again at block 0, the G92, whose G98 arms the layout once more: millions of sheets
//    before the block budget ends the run;
//  - zoomed_hit_loop.nc: a macro that calls itself around a 9999-hit bolt circle: 2,000,000
//    obround hits before the hit budget ends the run, each covering a sixth of the picture
//    at the largest zoom.
// Both end on the budgets of blocks and hits, which do not depend on the view: the list and
// the messages are the same at every zoom, and a view change paints the list again (only
// the items after the last sheet, only those in view) instead of running the program. Their
// times are figures of bench/ (`pathological_*`).
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/program_runner.h"
#include "interpreter/interpreter.h"

namespace tolescope {
namespace {

const std::filesystem::path kFuzzFixtures = std::filesystem::path(TOLESCOPE_FIXTURES) / "fuzz";

void LoadAtZoom(Session& session, const char* name, int zoom) {
    session.Drawing.View.ViewScale = zoom * 0.1L;
    LoadSequenceOutcome outcome;
    RunLoadSequence(session, name, kFuzzFixtures, outcome);
    ASSERT_TRUE(outcome.Loaded);
}

TEST(RegressionPixelWork, ALoopingProgramRecordsTheSameAtEveryZoomAndReplaysEachView) {
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case c : {Case{"plain_g92_layout_loop.nc", kTooManyBlocksMessage},
                         Case{"zoomed_hit_loop.nc", kTooManyHitsMessage}}) {
        SCOPED_TRACE(c.name);
        Session first;
        LoadAtZoom(first, c.name, 1);
        EXPECT_TRUE(first.Budget.Interrupted);
        EXPECT_EQ(testing::Messages(first), std::vector<std::string>{c.message});
        Session zoomed;
        LoadAtZoom(zoomed, c.name, 200);
        ASSERT_EQ(zoomed.Drawing.List.Items.size(), first.Drawing.List.Items.size());

        // The view change of the window: a new picture, the list painted again, the same
        // picture as the load made at that zoom.
        NewDrawingBitmap(first.Drawing.DrawingBitmap);
        first.Drawing.View.ViewScale = 200 * 0.1L;
        ASSERT_TRUE(ReplayDrawing(first));
        EXPECT_TRUE(first.Drawing.DrawingBitmap.Pixels() == zoomed.Drawing.DrawingBitmap.Pixels());
    }
}

}  // namespace
}  // namespace tolescope
