// A view change after steps puts the full drawing back and paints it: the picture, the
// messages shown and everything the session keeps must be what running the whole program
// again at that view leaves (the window's view change before the full drawing was kept), and
// what the same view change leaves when no step was taken; and no block runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../support/program_files.h"
#include "../support/program_runner.h"
#include "../support/session_state.h"
#include "files/io_error.h"
#include "interpreter/findings.h"
#include "interpreter/interpreter.h"
#include "interpreter/statistics.h"

namespace tolescope {
namespace {

struct View {
    int Zoom;
    std::int32_t X;
    std::int32_t Y;
};

void SetView(Session& session, const View& view) {
    session.Drawing.View.ViewScale = view.Zoom * 0.1L;
    session.Drawing.View.ViewOriginX = view.X;
    session.Drawing.View.ViewOriginY = view.Y;
}

using testing::HexOf;

std::string KeyOf(const TraceRecord& r) {
    // A message by its text (below), not by its place among the list's texts.
    std::string key = std::to_string(r.Block) + " " + std::to_string(static_cast<int>(r.Op)) + " " +
                      std::to_string(r.Fill);
    for (const double v : {r.X, r.Y, r.Length, r.Width, r.Angle, r.Diameter, r.Clamp1, r.Clamp2}) key += " " + HexOf(v);
    return key;
}

std::vector<std::string> TraceFrom(const DisplayList& list, std::size_t first) {
    std::vector<std::string> keys;
    const std::vector<TraceRecord> records = TraceRecords(list);
    for (std::size_t k = first; k < records.size(); ++k) {
        keys.push_back(KeyOf(records[k]));
        if (records[k].Op == ItemOp::Message) keys.back() += " " + list.TextOf(records[k]);
    }
    return keys;
}

// What a view change leaves: the picture, the messages as shown, the run's items and the
// session's state (session_state.h).
struct Left {
    Bitmap Pixels{1, 1};
    Colour Pen = 0;
    Colour Brush = 0;
    std::vector<std::string> Shown;  // each message with the block it is shown for
    std::vector<std::string> Run;    // the run's items, its first (the sheet) left out
    std::string FirstSheet;
    std::vector<std::string> State;
};

Left LeftBy(Session& session, const std::function<void()>& viewChange) {
    Left left;
    session.OnMessage = [&](const std::string& text) {
        left.Shown.push_back(std::to_string(session.Drawing.CurrentBlock) + " " + text);
    };
    viewChange();
    session.OnMessage = nullptr;
    const DrawingContext& ctx = session.Drawing;
    left.Pixels = ctx.DrawingBitmap.Pixels();
    left.Pen = ctx.DrawingBitmap.PenColour;
    left.Brush = ctx.DrawingBitmap.BrushColour;
    const std::vector<std::string> run = TraceFrom(ctx.List, ctx.List.RunStart);
    if (!run.empty()) {
        left.FirstSheet = run.front();
        left.Run.assign(run.begin() + 1, run.end());
    }
    left.State = testing::SessionState(session);
    return left;
}

// The window's step: on the picture as it is, from a reset state.
void Step(Session& session, std::int32_t block) {
    StartStepDrawing(session);
    DrawProgramUpTo(session, block);
}

void Rerun(Session& session, const View& view) {
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    SetView(session, view);
    session.Drawing.List.Clear();
    RedrawProgram(session);
}

void Replay(Session& session, const View& view) {
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    SetView(session, view);
    ASSERT_TRUE(ReplayDrawing(session));
}

std::string Key(const Finding& f) {
    std::string key = std::to_string(static_cast<int>(f.Kind)) + " " + std::to_string(static_cast<int>(f.Severity)) +
                      " " + std::to_string(f.Block) + " " + std::to_string(f.Line.value_or(-1)) + " " +
                      std::to_string(f.Tool) + " " + f.Text;
    if (f.Position) key += " " + HexOf(f.Position->X) + " " + HexOf(f.Position->Y);
    return key;
}

std::vector<std::string> ReadingsOf(const Session& session) {
    std::vector<std::string> out;
    for (const Finding& f : CollectFindings(session)) out.push_back(Key(f));
    const ProgramStatistics stats = CollectStatistics(session);
    out.push_back("stats " + std::to_string(stats.Hits) + " " + std::to_string(stats.YellowHits) + " " +
                  std::to_string(stats.ToolChanges) + " " + std::to_string(stats.Moves) + " " +
                  HexOf(stats.MoveDistance));
    for (const ToolStatistics& t : stats.Tools)
        out.push_back("tool " + std::to_string(t.Tool) + " " + std::to_string(t.Hits) + " " +
                      std::to_string(t.Blocks) + " " + std::to_string(t.NibbleHits) + " " + HexOf(t.NibbleLength));
    return out;
}

// `stepped` and `rerun` loaded alike, `unstepped` too: the same steps on the first two, then
// the same view change, by replay and by running again; `unstepped` takes the view change
// without steps.
void ExpectViewChangeAfterSteps(Session& stepped, Session& rerun, Session& unstepped,
                                const std::vector<std::int32_t>& steps, const View& view) {
    SCOPED_TRACE("view at zoom " + std::to_string(view.Zoom));
    const std::uint64_t runs = stepped.RunsRecorded;
    const std::vector<std::string> fullList = TraceFrom(stepped.Drawing.List, 0);
    for (const std::int32_t block : steps) {
        Step(stepped, block);
        Step(rerun, block);
    }
    EXPECT_TRUE(stepped.Drawing.DrawingBitmap.Pixels() == rerun.Drawing.DrawingBitmap.Pixels());
    EXPECT_EQ(testing::SessionState(stepped), testing::SessionState(rerun));

    const Left expected = LeftBy(rerun, [&] { Rerun(rerun, view); });
    const Left got = LeftBy(stepped, [&] { Replay(stepped, view); });
    EXPECT_TRUE(got.Pixels == expected.Pixels);
    EXPECT_EQ(got.Pen, expected.Pen);
    EXPECT_EQ(got.Brush, expected.Brush);
    EXPECT_EQ(got.Shown, expected.Shown);
    EXPECT_EQ(got.Run, expected.Run);
    EXPECT_EQ(got.State, expected.State);
    // Nothing ran: the list is the one the full drawing recorded.
    EXPECT_EQ(stepped.RunsRecorded, runs + steps.size());
    EXPECT_EQ(TraceFrom(stepped.Drawing.List, 0), fullList);
    EXPECT_TRUE(HoldsFullDrawing(stepped));
    EXPECT_FALSE(stepped.SetAside.Held);

    const Left alike = LeftBy(unstepped, [&] { Replay(unstepped, view); });
    EXPECT_TRUE(got.Pixels == alike.Pixels);
    EXPECT_EQ(got.Shown, alike.Shown);
    EXPECT_EQ(got.FirstSheet, alike.FirstSheet);
    EXPECT_EQ(got.State, alike.State);
    EXPECT_EQ(ReadingsOf(stepped), ReadingsOf(unstepped));
}

const std::vector<View> kViews{{37, 25, 50}, {200, 290, 310}, {3, -100, -50}};

// Steps to the first block, the middle two and the last, each followed by a view change.
void ExpectForEveryStepKind(const std::function<void(Session&)>& load) {
    Session stepped;
    Session rerun;
    Session unstepped;
    load(stepped);
    load(rerun);
    load(unstepped);
    const auto blocks = static_cast<std::int32_t>(stepped.Program.DecodedProgram.size());
    if (blocks == 0) return;
    const std::vector<std::vector<std::int32_t>> steps{{0}, {blocks / 2, blocks / 2 + 1}, {blocks - 1}};
    for (std::size_t k = 0; k < steps.size(); ++k) {
        std::vector<std::int32_t> sequence;
        for (const std::int32_t p : steps[k]) sequence.push_back(std::min(p, blocks - 1));
        SCOPED_TRACE("steps to " + std::to_string(sequence.back()));
        ExpectViewChangeAfterSteps(stepped, rerun, unstepped, sequence, kViews[k % kViews.size()]);
    }
}

using testing::ProgramsIn;

TEST(StepReplay, EqualsARerunForTheExamplesAndFixtures) {
    std::vector<std::filesystem::path> files = ProgramsIn(TOLESCOPE_EXAMPLES);
    for (const auto& file : ProgramsIn(TOLESCOPE_FIXTURES)) {
        // The looping fuzz fixtures run to their budget: the regression test has them.
        if (file.parent_path().filename() != "fuzz") files.push_back(file);
    }
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto load = [&](Session& session) {
            LoadSequenceOutcome outcome;
            try {
                RunLoadSequence(session, file.filename().string(), file.parent_path(), outcome);
            } catch (const IoError&) {
            }
        };
        Session probe;
        load(probe);
        if (!HoldsFullDrawing(probe)) continue;  // refused, or nothing drawn
        ExpectForEveryStepKind(load);
    }
}

// Three G92s rewriting the header's sheet sizes, tool changes, messages before and after the
// G92s, a layout of a macro, nibbling, and a T word naming no tool that ends the run.
const std::vector<std::string> kMixedProgram{
    "G92X1000.Y800.", "T1", "X100.Y100.", "G25X9000.", "G98X50.Y50.I300.J250.P2K2", "U1", "X10.Y10.T2",
    "G26I40.J30.K4", "V1", "G75W1Q1", "G92X1200.Y900.", "T3", "X400.Y300.", "G68I25.J0K90Q5.", "G27X9000.",
    "G92X1500.Y1000.", "X600.Y500.T1", "G93X20.Y20.", "X30.Y30.", "T9", "X700.Y700."};

TEST(StepReplay, EqualsARerunForAProgramOfG92sToolsMessagesAndALoop) {
    const std::vector<ToolRecord> tools{testing::RoundTool(10), testing::RectTool(30, 10, 15),
                                        testing::ObroundTool(25, 8, 30)};
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "with a header");
        testing::ProgramOptions options;
        options.PlainFormat = plain;
        ExpectForEveryStepKind([&](Session& session) { testing::RunLines(session, kMixedProgram, tools, options); });
    }
    // The decoder's message of an unreadable line stays in the list before the run, as the
    // window's load leaves it.
    {
        SCOPED_TRACE("a message before the run");
        std::vector<std::string> lines = kMixedProgram;
        lines.insert(lines.end() - 2, "#1");
        ExpectForEveryStepKind([&](Session& session) {
            testing::LoadLines(session, lines, tools);
            NewDrawingBitmap(session.Drawing.DrawingBitmap);
            RedrawProgram(session);
            ASSERT_GT(session.Drawing.List.RunStart, 0u);
        });
    }
    // The hits' budget spent in the layout: the run stops there with its message.
    SCOPED_TRACE("budget spent");
    ExpectForEveryStepKind([&](Session& session) {
        session.Budget.MaxHits = 9;
        testing::RunLines(session, kMixedProgram, tools);
        ASSERT_TRUE(session.Budget.Interrupted);
    });
}

// Every block of the mixed program in turn, each step followed by a view change.
TEST(StepReplay, EqualsARerunAtEveryBlock) {
    const std::vector<ToolRecord> tools{testing::RoundTool(10), testing::RectTool(30, 10, 15),
                                        testing::ObroundTool(25, 8, 30)};
    testing::ProgramOptions options;
    options.PlainFormat = true;
    Session stepped;
    Session rerun;
    Session unstepped;
    for (Session* session : {&stepped, &rerun, &unstepped}) testing::RunLines(*session, kMixedProgram, tools, options);
    const auto blocks = static_cast<std::int32_t>(stepped.Program.DecodedProgram.size());
    for (std::int32_t p = 0; p < blocks; ++p) {
        SCOPED_TRACE("step to " + std::to_string(p));
        ExpectViewChangeAfterSteps(stepped, rerun, unstepped, {p}, kViews[static_cast<std::size_t>(p) % kViews.size()]);
    }
}

// Whatever changes the program after the steps leaves nothing to put back: a view change then
// runs the program as it is now.
TEST(StepReplay, ANewDrawingOrLoadDropsTheSetAsideDrawing) {
    const std::vector<ToolRecord> tools{testing::RoundTool(10), testing::RoundTool(20)};
    Session session;
    testing::RunLines(session, {"T1", "X100.Y100.", "X200.Y200."}, tools);
    Step(session, 0);
    ASSERT_TRUE(session.SetAside.Held);
    // An edit validated: the program decoded again and drawn whole.
    testing::LoadLines(session, {"T2", "X300.Y300."}, tools);
    session.Drawing.List.Clear();
    RedrawProgram(session);
    EXPECT_FALSE(session.SetAside.Held);
    const std::vector<testing::HitPoint> hits = testing::HitPoints(session);
    ASSERT_TRUE(ReplayDrawing(session));
    EXPECT_EQ(testing::HitPoints(session), hits);

    Step(session, 0);
    ASSERT_TRUE(session.SetAside.Held);
    DropSetAsideDrawing(session);  // the tool or data editors, before they change anything
    EXPECT_FALSE(ReplayDrawing(session));

    Step(session, 0);
    LoadSequenceOutcome outcome;
    try {
        RunLoadSequence(session, "MISSING.NC", TOLESCOPE_FIXTURES, outcome);
    } catch (const IoError&) {
    }
    EXPECT_FALSE(outcome.Loaded);
    EXPECT_FALSE(session.SetAside.Held);
    EXPECT_FALSE(ReplayDrawing(session));
}

// The replay's index of the full drawing comes back with it, still its own: the view change
// after steps does not build it again.
TEST(StepReplay, TheFullDrawingsIndexComesBackWithIt) {
    Session session;
    testing::RunLines(session, kMixedProgram, {testing::RoundTool(10), testing::RectTool(30, 10, 15),
                                               testing::ObroundTool(25, 8, 30)});
    const ItemIndex& index = session.Drawing.Index;
    const std::size_t first = index.First();
    ASSERT_TRUE(index.Matches(session.Drawing.List, first, session.Drawing.List.Items.size()));
    Step(session, 3);
    Step(session, 4);
    ASSERT_TRUE(PutBackFullDrawing(session));
    EXPECT_TRUE(index.Matches(session.Drawing.List, first, session.Drawing.List.Items.size()));
}

// The step drawing changed after the step (anything added to the list): it is not the one the
// set-aside drawing may replace.
TEST(StepReplay, AListChangedAfterTheStepIsNotReplaced) {
    Session session;
    testing::RunLines(session, {"T1", "X100.Y100.", "X200.Y200."}, {testing::RoundTool(10)});
    Step(session, 0);
    DrawSheet(session.Drawing, session.Program.FileLines);
    EXPECT_FALSE(PutBackFullDrawing(session));
    EXPECT_FALSE(ReplayDrawing(session));
}

}  // namespace
}  // namespace tolescope
