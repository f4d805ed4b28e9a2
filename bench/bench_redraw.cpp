// A view change on a loaded program: a fresh white bitmap and RedrawProgram, trace on (the
// window keeps the trace of its last drawing for the read-out under the mouse, so each view
// change starts it again).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_context.h"
#include "interpreter/interpreter.h"

namespace tolescope::bench {

namespace {

void ViewChange(benchmark::State& state, BenchContext& context) {
    const std::size_t lines = LinesForHits(context.Options.RedrawHits);
    const ProgramFile& file = context.Inputs.ProgramOfLines(lines);
    auto session = std::make_unique<Session>();
    LoadSequenceOutcome outcome;
    RunLoadSequence(*session, file.Name, file.Folder, outcome);
    if (!outcome.Loaded) {
        context.Failed = true;
        state.SkipWithError("the generated program did not load");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        session->Drawing.List.Clear();
        NewDrawingBitmap(session->Drawing.DrawingBitmap);
        RedrawProgram(*session);
        benchmark::DoNotOptimize(session->Drawing.DrawingBitmap.Pixels().Data());
        const double seconds = SecondsSince(start);
        samples.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    const double ms = Median(samples) * 1e3;
    state.counters["hits"] = static_cast<double>(file.HitCount);
    state.counters["ns_per_hit"] = ms * 1e6 / static_cast<double>(file.HitCount);
    context.Figures["redraw_100k_hits_ms"] = {ms, "ms",
        "fresh bitmap + RedrawProgram, " + std::to_string(file.HitCount) + " hits in " +
            std::to_string(file.LineCount) + " lines, median"};
}

}  // namespace

void RegisterRedrawBenchmarks(BenchContext& context) {
    benchmark::RegisterBenchmark("redraw_view_change", [&context](benchmark::State& s) { ViewChange(s, context); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(context.Options.Smoke ? 1 : 30);
}

}  // namespace tolescope::bench
