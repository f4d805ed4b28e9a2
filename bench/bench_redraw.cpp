// View changes on a loaded program of 10^5 hits: the list painted again at a new zoom and
// origin (what the window does), against the program run again at the same views.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>
#include <thread>

#include "bench_context.h"
#include "render/band_plan.h"
#include "interpreter/interpreter.h"

namespace tolescope::bench {

namespace {

// A view to paint at, with the zoom in tenths: 12 is a scale of 1.2 and 200 a scale of 20. X and Y
// reach the view origin as they stand.
struct ViewAt {
    int Zoom;
    std::int32_t X;
    std::int32_t Y;
};

// Changes only the view's settings and paints nothing, so the picture follows from what the caller
// runs next. Zoom 12 becomes 12 * 0.1L, computed in long double.
void SetView(Session& session, const ViewAt& view) {
    session.Drawing.View.ViewScale = view.Zoom * 0.1L;
    session.Drawing.View.ViewOriginX = view.X;
    session.Drawing.View.ViewOriginY = view.Y;
}

// Loads the generated program outside the timed part. `file` is set even when the load fails and
// points to an object the caller does not own. A null result means the failure is already recorded
// in both `context` and `state`, so the caller has only to return.
std::unique_ptr<Session> LoadedSession(BenchContext& context, benchmark::State& state, const ProgramFile*& file) {
    file = &context.Inputs.ProgramOfLines(LinesForHits(context.Options.RedrawHits));
    auto session = std::make_unique<Session>();
    // Set before the load, so that the load and the timed paints run under the same setting.
    session->Drawing.Threads = WindowPaintingThreads();
    LoadSequenceOutcome outcome;
    RunLoadSequence(*session, file->Name, file->Folder, outcome);
    if (!outcome.Loaded) {
        context.Failed = true;
        state.SkipWithError("the generated program did not load");
        return nullptr;
    }
    return session;
}

// Median of one view change over `views` in turn: a new picture, then `draw`.
template <typename Draw>
double MedianViewChange(benchmark::State& state, Session& session, const std::vector<ViewAt>& views, Draw&& draw) {
    std::vector<double> samples;
    std::size_t next = 0;
    for (auto _ : state) {
        // The views are taken in turn and wrap round: with four of them, pass 4 is back at view 0.
        // An empty list would divide by zero here.
        const ViewAt& view = views[next++ % views.size()];
        const auto start = std::chrono::steady_clock::now();
        // The new bitmap is inside the timed part, because a view change pays for it as well as
        // for the drawing.
        NewDrawingBitmap(session.Drawing.DrawingBitmap);
        SetView(session, view);
        draw();
        // Gives the pixels a use the optimiser has to respect, before the clock is read.
        benchmark::DoNotOptimize(session.Drawing.DrawingBitmap.Pixels().Data());
        const double seconds = SecondsSince(start);
        samples.push_back(seconds);
        // The benchmarks are registered with UseManualTime, so the library reports the seconds
        // handed over here and not its own timing of the loop.
        state.SetIterationTime(seconds);
    }
    // A median, so that a single pass held up by the machine hardly moves the figure.
    return Median(samples);
}

// Zoom 1 and 1.2 at two origins: the whole program in view, hits of their usual size.
const std::vector<ViewAt> kNewViews{{12, 25, 25}, {10, 0, 0}, {12, 0, 25}, {10, 25, 0}};

void Replay(benchmark::State& state, BenchContext& context) {
    const ProgramFile* file = nullptr;
    auto session = LoadedSession(context, state, file);
    if (!session) return;
    const double replay = MedianViewChange(state, *session, kNewViews, [&] { ReplayDrawing(*session); });
    // Samples are in seconds and the figure in milliseconds: a median of 0.012 is stored as 12.
    // Rerun looks this entry up by name for its ratio.
    context.Figures["view_change_100k_ms"] = {replay * 1e3, "ms",
        "new bitmap + ReplayDrawing at zoom 10/12 and two origins, " + std::to_string(file->HitCount) +
            " hits, median"};
}

void Rerun(benchmark::State& state, BenchContext& context) {
    const ProgramFile* file = nullptr;
    auto session = LoadedSession(context, state, file);
    if (!session) return;
    const double rerun = MedianViewChange(state, *session, kNewViews, [&] {
        // Cleared inside the timed part, so that emptying the list counts towards the rerun.
        session->Drawing.List.Clear();
        RedrawProgram(*session);
    });
    context.Figures["redraw_100k_hits_ms"] = {rerun * 1e3, "ms",
        "new bitmap + list cleared + RedrawProgram (the program run again), same views, median"};
    // The ratio needs Replay to have stored its figure earlier in the same process; when it was
    // filtered out or failed, no ratio is stored. Both sides are in milliseconds: a rerun of 40
    // over a replay of 16 gives 2.5. The test for a value above 0 keeps the division defined.
    const auto replay = context.Figures.find("view_change_100k_ms");
    if (replay != context.Figures.end() && replay->second.Value > 0) {
        context.Figures["replay_vs_rerun_100k"] = {rerun * 1e3 / replay->second.Value, "x",
                                                   "redraw_100k_hits_ms over view_change_100k_ms"};
    }
}

// Step mode: the program drawn up to its middle block (not timed), then the view change, which
// puts the full drawing back and paints it, as the window does.
void StepViewChange(benchmark::State& state, BenchContext& context) {
    const ProgramFile* file = nullptr;
    auto session = LoadedSession(context, state, file);
    if (!session) return;
    // Integer division: 9 decoded blocks give block 4.
    const auto middle = static_cast<std::int32_t>(session->Program.DecodedProgram.size() / 2);
    std::vector<double> samples;
    std::size_t next = 0;
    for (auto _ : state) {
        // The step is repeated on every pass, because the replay below puts the full drawing back
        // and would leave the next pass nothing to restore.
        StartStepDrawing(*session);
        DrawProgramUpTo(*session, middle);
        const ViewAt& view = kNewViews[next++ % kNewViews.size()];
        const auto start = std::chrono::steady_clock::now();
        NewDrawingBitmap(session->Drawing.DrawingBitmap);
        SetView(*session, view);
        // False means there was no full drawing to put back, so the time would be that of
        // something else. Returning here stores no figure, and the summary then lists it as not
        // measured.
        if (!ReplayDrawing(*session)) {
            state.SkipWithError("nothing to put back after the step");
            context.Failed = true;
            return;
        }
        benchmark::DoNotOptimize(session->Drawing.DrawingBitmap.Pixels().Data());
        const double seconds = SecondsSince(start);
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    context.Figures["view_change_after_step_100k_ms"] = {Median(samples) * 1e3, "ms",
        "after a step to the middle block: new bitmap + ReplayDrawing (the full drawing put back), same views, "
        "median"};
}

// The zoom is in tenths, as in ViewAt: 40 paints at scale 4 and 200 at scale 20.
void ZoomedReplay(benchmark::State& state, BenchContext& context, int zoom) {
    const ProgramFile* file = nullptr;
    auto session = LoadedSession(context, state, file);
    if (!session) return;
    // Origins over the program's parts and one between them.
    const std::vector<ViewAt> views{{zoom, 100, 100}, {zoom, 300, 250}, {zoom, 480, 520}, {zoom, 40, 560}};
    const double replay = MedianViewChange(state, *session, views, [&] { ReplayDrawing(*session); });
    // The zoom becomes part of the name, as in "view_change_zoomed_100k_ms_z40". The summary's
    // table holds these names in full, so a new zoom needs an entry there to be printed.
    context.Figures["view_change_zoomed_100k_ms_z" + std::to_string(zoom)] = {replay * 1e3, "ms",
        "new bitmap + ReplayDrawing at zoom " + std::to_string(zoom) + ", four origins, median"};
}

// The looping programs found by fuzzing (tests/fixtures/fuzz): each loaded at zooms 1, 10 and
// 200, then a view change to zoom 200 after a load at 10; the slowest of all.
void Pathological(benchmark::State& state, BenchContext& context) {
    const std::filesystem::path folder = TOLESCOPE_FUZZ_FIXTURES;
    double slowest = 0;
    std::string which;
    for (auto _ : state) {
        for (const char* name : {"plain_g92_layout_loop.nc", "zoomed_hit_loop.nc", "huge_round_tool_loop.nc"}) {
            for (const int zoom : {1, 10, 200}) {
                // A new session for each load, so that no drawing or budget carries over from the
                // load before.
                Session session;
                if (context.Options.Smoke) {  // the loops cut short: the smoke run proves it runs
                    session.Budget.MaxBlocks = 20'000;
                    session.Budget.MaxHits = 20'000;
                }
                // Set before the load, so that the program is loaded at this zoom and not changed
                // to it afterwards.
                SetView(session, {zoom, 0, 0});
                LoadSequenceOutcome outcome;
                const auto start = std::chrono::steady_clock::now();
                RunLoadSequence(session, name, folder, outcome);
                const double load = SecondsSince(start);
                if (load > slowest) {
                    slowest = load;
                    which = std::string(name) + " loaded at zoom " + std::to_string(zoom);
                }
                // Only the load at zoom 10 goes on to the view change, which makes nine loads and
                // three view changes in a pass.
                if (zoom != 10) continue;
                const auto change = std::chrono::steady_clock::now();
                NewDrawingBitmap(session.Drawing.DrawingBitmap);
                SetView(session, {200, 0, 0});
                ReplayDrawing(session);
                const double replay = SecondsSince(change);
                if (replay > slowest) {
                    slowest = replay;
                    which = std::string(name) + " view change to zoom 200";
                }
            }
        }
        // The time reported is the slowest single load or view change so far, not the sum of the
        // pass.
        state.SetIterationTime(slowest);
    }
    context.Figures["pathological_max_seconds"] = {slowest, "s", "slowest: " + which};
}

}  // namespace

// The lambdas hold `context` by reference and run after this function has returned, so it must
// outlive the benchmark run. Replay is registered before Rerun because the ratio computed in Rerun
// reads Replay's figure.
void RegisterRedrawBenchmarks(BenchContext& context) {
    benchmark::RegisterBenchmark("pathological_programs", [&context](benchmark::State& s) { Pathological(s, context); })
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    // Forty passes over four views paint each view ten times; a smoke run paints the first view
    // only.
    const int iterations = context.Options.Smoke ? 1 : 40;
    benchmark::RegisterBenchmark("view_change_replay", [&context](benchmark::State& s) { Replay(s, context); })
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    benchmark::RegisterBenchmark("view_change_rerun", [&context](benchmark::State& s) { Rerun(s, context); })
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(context.Options.Smoke ? 1 : 30);
    benchmark::RegisterBenchmark("view_change_after_step",
                                 [&context](benchmark::State& s) { StepViewChange(s, context); })
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(context.Options.Smoke ? 1 : 30);
    // `zoom` is captured by value, since the loop variable is gone by the time the benchmark runs.
    for (const int zoom : {40, 200}) {
        benchmark::RegisterBenchmark(("view_change_zoomed_z" + std::to_string(zoom)).c_str(),
                                     [&context, zoom](benchmark::State& s) { ZoomedReplay(s, context, zoom); })
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
    }
}

}  // namespace tolescope::bench
