// A view change paints the display list again: the picture, the pen and brush left and the
// messages shown must be those of running the program again at that view, as the window did
// before. Programs: the examples, the fixtures that load, the fuzzing fixtures and random
// programs of every shape of hit, with messages among them.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../support/program_files.h"
#include "../support/program_runner.h"
#include "../support/random_blocks.h"
#include "files/io_error.h"
#include "interpreter/interpreter.h"
#include "render/replay.h"

namespace tolescope {
namespace {

struct View {
    int Zoom;
    std::int32_t X;
    std::int32_t Y;
};

const std::vector<View> kViews{{10, 0, 0}, {1, 0, 0}, {37, 25, 50}, {200, 100, 100}, {200, 290, 310},
                               {5, 3000, 1500}, {60, -50, 300}, {2, -2000, -2000}};

void SetView(Session& session, const View& view) {
    session.Drawing.View.ViewScale = view.Zoom * 0.1L;
    session.Drawing.View.ViewOriginX = view.X;
    session.Drawing.View.ViewOriginY = view.Y;
}

struct Drawn {
    Bitmap Pixels{1, 1};
    Colour Pen = 0;
    Colour Brush = 0;
    std::vector<std::string> Shown;
};

Drawn DrawnBy(Session& session, const std::function<void()>& draw) {
    Drawn drawn;
    session.OnMessage = [&drawn](const std::string& text) { drawn.Shown.push_back(text); };
    draw();
    session.OnMessage = nullptr;
    drawn.Pixels = session.Drawing.DrawingBitmap.Pixels();
    drawn.Pen = session.Drawing.DrawingBitmap.PenColour;
    drawn.Brush = session.Drawing.DrawingBitmap.BrushColour;
    return drawn;
}

// The window's view change before the list (a new picture, the list emptied, the program run
// again) against its view change now (a new picture, the list painted again).
void ExpectReplayIsRerun(Session& replayed, Session& rerun) {
    // First a drawing on the picture as it is, as the window's validation of an edit makes:
    // its outlines start in the pen the last drawing left, not in a new picture's.
    replayed.Drawing.List.Clear();
    RedrawProgram(replayed);
    for (const View& view : kViews) {
        SCOPED_TRACE("zoom " + std::to_string(view.Zoom) + " at " + std::to_string(view.X) + ", " +
                     std::to_string(view.Y));
        const Drawn expected = DrawnBy(rerun, [&] {
            NewDrawingBitmap(rerun.Drawing.DrawingBitmap);
            SetView(rerun, view);
            rerun.Drawing.List.Clear();
            RedrawProgram(rerun);
        });
        const std::size_t items = replayed.Drawing.List.Items.size();
        const Drawn got = DrawnBy(replayed, [&] {
            NewDrawingBitmap(replayed.Drawing.DrawingBitmap);
            SetView(replayed, view);
            ASSERT_TRUE(ReplayDrawing(replayed));
        });
        EXPECT_EQ(replayed.Drawing.List.Items.size(), items);  // nothing ran
        EXPECT_TRUE(got.Pixels == expected.Pixels);
        EXPECT_EQ(got.Pen, expected.Pen);
        EXPECT_EQ(got.Brush, expected.Brush);
        EXPECT_EQ(got.Shown, expected.Shown);
    }
}

void ExpectReplayIsRerunForFile(const std::filesystem::path& file) {
    SCOPED_TRACE(file.string());
    Session replayed;
    Session rerun;
    LoadSequenceOutcome outcome;
    try {
        RunLoadSequence(replayed, file.filename().string(), file.parent_path(), outcome);
    } catch (const IoError&) {
        return;  // a fixture of a refused load
    }
    if (!outcome.Loaded) return;
    RunLoadSequence(rerun, file.filename().string(), file.parent_path(), outcome);
    ExpectReplayIsRerun(replayed, rerun);
}

using testing::ProgramsIn;

TEST(Replay, EqualsARerunForTheExamplesAndFixtures) {
    for (const auto& file : ProgramsIn(TOLESCOPE_EXAMPLES)) ExpectReplayIsRerunForFile(file);
    for (const auto& file : ProgramsIn(TOLESCOPE_FIXTURES)) {
        // The looping fuzz fixtures are checked at two views by the regression test.
        if (file.parent_path().filename() == "fuzz") continue;
        ExpectReplayIsRerunForFile(file);
    }
}

// Random blocks of hits (single, patterns, nibbling), tool changes (one naming no tool ends
// the run with its message), move marks, origins and hits far off the sheet.
std::vector<std::string> RandomProgram(std::mt19937& random) {
    const std::vector<std::string> kinds{"G90X{x}Y{y}", "X{x}Y{y}C{a}", "G26I{s}J{a}K7", "G28I{s}J{a}K5",
                                         "G66I{s}J{a}P20.Q10.D1.", "G68I25.J0K90Q5.", "G93X{x}Y{y}",
                                         "G25X{s}",     "G27X{s}",     "T{t}",         "G92X{x}Y{y}"};
    std::vector<std::string> lines{"T1"};
    const int count = std::uniform_int_distribution<int>(5, 60)(random);
    testing::AppendRandomBlocks(lines, random, kinds, count, {400, 6});
    return lines;
}

TEST(Replay, EqualsARerunForRandomPrograms) {
    std::mt19937 random(1313);
    const std::vector<ToolRecord> tools{testing::RoundTool(10), testing::RectTool(30, 10, 15),
                                        testing::ObroundTool(25, 8, 30), testing::SquareTool(20, 20),
                                        testing::RoundTool(2500)};
    for (int program = 0; program < 40; ++program) {
        const std::vector<std::string> lines = RandomProgram(random);
        SCOPED_TRACE("program " + std::to_string(program));
        testing::ProgramOptions options;
        options.PlainFormat = program % 3 == 0;
        Session replayed;
        Session rerun;
        testing::RunLines(replayed, lines, tools, options);
        testing::RunLines(rerun, lines, tools, options);
        ExpectReplayIsRerun(replayed, rerun);
    }
}

// The replay's culling (the item index's boxes, the last item covering the picture, hits drawn
// again alike left out) against every item of the run painted in order, at every view: the
// picture as each message is shown, and at the end.
void ExpectCullingPaintsAsEveryItem(Session& session) {
    DrawingContext& ctx = session.Drawing;
    const DisplayList& list = ctx.List;
    const std::size_t end = list.Items.size();
    std::vector<std::size_t> stops;  // the messages of the run, then its end
    for (const std::uint32_t m : list.MessageItems) {
        if (m >= list.RunStart) stops.push_back(m);
    }
    stops.push_back(end);
    const ReplayStart start{kBlack, FirstPenSetter(list, list.RunStart, end)};
    for (const View& view : kViews) {
        SCOPED_TRACE("zoom " + std::to_string(view.Zoom) + " at " + std::to_string(view.X) + ", " +
                     std::to_string(view.Y));
        std::vector<Bitmap> culled;
        session.OnMessage = [&](const std::string&) { culled.push_back(ctx.DrawingBitmap.Pixels()); };
        NewDrawingBitmap(ctx.DrawingBitmap);
        SetView(session, view);
        ASSERT_TRUE(ReplayDrawing(session));
        session.OnMessage = nullptr;
        culled.push_back(ctx.DrawingBitmap.Pixels());
        ASSERT_EQ(culled.size(), stops.size());
        for (std::size_t s = 0; s < stops.size(); ++s) {
            std::vector<std::uint32_t> every;
            for (std::size_t k = list.RunStart; k < stops[s]; ++k) every.push_back(static_cast<std::uint32_t>(k));
            NewDrawingBitmap(ctx.DrawingBitmap);
            PaintItems(ctx, list, every, start);
            EXPECT_TRUE(culled[s] == ctx.DrawingBitmap.Pixels()) << "at item " << stops[s];
        }
    }
}

TEST(Replay, CullingPaintsAsEveryItemForTheExamplesFixturesAndRandomPrograms) {
    for (const auto& folder : {TOLESCOPE_EXAMPLES, TOLESCOPE_FIXTURES}) {
        for (const auto& file : ProgramsIn(folder)) {
            if (file.parent_path().filename() == "fuzz") continue;
            SCOPED_TRACE(file.string());
            Session session;
            LoadSequenceOutcome outcome;
            try {
                RunLoadSequence(session, file.filename().string(), file.parent_path(), outcome);
            } catch (const IoError&) {
                continue;
            }
            if (outcome.Loaded) ExpectCullingPaintsAsEveryItem(session);
        }
    }
    std::mt19937 random(1717);
    const std::vector<ToolRecord> tools{testing::RoundTool(10), testing::RectTool(30, 10, 15),
                                        testing::ObroundTool(25, 8, 30), testing::SquareTool(20, 20),
                                        testing::RoundTool(2500)};
    for (int program = 0; program < 20; ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        Session session;
        testing::RunLines(session, RandomProgram(random), tools);
        ExpectCullingPaintsAsEveryItem(session);
    }
}

// Hits of every shape and angle crowded on a small part of the sheet, most of them painted
// over by later ones: the replay leaves those out, and must paint every item's picture, on
// one thread and in bands.
std::vector<std::string> CrowdedProgram(std::mt19937& random) {
    std::uniform_int_distribution<int> quarter(400, 640);  // 100 to 160 mm, in quarters
    std::uniform_int_distribution<int> angle(-180, 180);
    std::uniform_int_distribution<int> tool(1, 5);
    const auto mm = [&] {
        const int q = quarter(random);
        return std::to_string(q / 4) + "." + std::to_string(q % 4 * 25);
    };
    std::vector<std::string> lines;
    for (int k = 0; k < 300; ++k) {
        if (k % 9 == 0) lines.push_back("T" + std::to_string(tool(random)));
        lines.push_back("X" + mm() + "Y" + mm() + (k % 2 == 0 ? "C" + std::to_string(angle(random)) + "." : ""));
    }
    return lines;
}

TEST(Replay, LeavingOutHitsPaintedOverPaintsAsEveryItem) {
    std::mt19937 random(2929);
    const std::vector<ToolRecord> tools{testing::RoundTool(10), testing::RectTool(30, 10, 15),
                                        testing::ObroundTool(25, 8, 30), testing::SquareTool(20, 20),
                                        testing::RoundTool(3)};
    for (int program = 0; program < 6; ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        Session session;
        testing::RunLines(session, CrowdedProgram(random), tools);
        for (const std::size_t threads : {1u, 3u}) {
            session.Drawing.Threads = threads;
            session.Drawing.ItemsPerThread = 1;
            ExpectCullingPaintsAsEveryItem(session);
        }
    }
}

// Hits drawn again and again at the same places, overlapping one another, some with a
// message between two drawings alike (the move too long of a G25): only the last drawing of
// each, and the earlier ones a message shows, may be left out of the painting.
TEST(Replay, CullingOfHitsDrawnAgainKeepsTheirOrder) {
    std::vector<std::string> lines;
    for (int turn = 0; turn < 40; ++turn) {
        lines.insert(lines.end(), {"T1", "X100.Y100.", "X104.Y100.", "T2", "X102.Y103.C" + std::to_string(turn % 3 * 30) + "."});
        if (turn % 7 == 3) lines.push_back("G25X9000.");
    }
    lines.insert(lines.end(), {"T1", "X100.Y100."});
    Session session;
    testing::RunLines(session, lines, {testing::RoundTool(10), testing::RectTool(30, 10, 15)});
    ExpectCullingPaintsAsEveryItem(session);
}

// A step drawing that replaced the full drawing without setting it aside (as the command-line
// tool draws one): nothing to replay, the view change runs the program again.
TEST(Replay, AfterAStepDrawingTheViewChangeRunsTheProgram) {
    Session session;
    testing::RunLines(session, {"T1", "X100.Y100.", "X200.Y200."}, {testing::RoundTool(10)});
    session.Drawing.List.Clear();
    DrawProgramUpTo(session, 1);
    EXPECT_FALSE(ReplayDrawing(session));
}

}  // namespace
}  // namespace tolescope
