// tolescope_bench [--smoke] [--memory-only] [Google Benchmark options]: the benchmarks of the engine, the
// canvas and the editor, then the memory probe and the closing table of figures. --smoke runs
// everything once at small sizes (the test suite's pass that keeps the benchmarks alive).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <exception>
#include <string_view>

#include "bench_context.h"

int main(int argc, char** argv) {
    using namespace tolescope::bench;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        BenchContext context;
        context.Options = ParseBenchOptions(argc, argv);
        bool filtered = false;
        for (int k = 1; k < argc; ++k) filtered |= std::string_view(argv[k]).starts_with("--benchmark_filter");
        if (context.Options.MemoryOnly) {
            MeasurePeakMemory(context);
            MeasureLargeCheck(context);
            MeasureLoopChecks(context);
            MeasureNearCapCheck(context);
            PrintSummary(context);
            return context.Figures.count("bytes_per_line") ? 0 : 1;
        }
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
        RegisterPartBenchmarks(context);
        RegisterCanvasBenchmarks(context);
        RegisterRedrawBenchmarks(context);
        RegisterEditorBenchmarks(context);
        RegisterWindowBenchmarks(context);
        RegisterPipelineBenchmarks(context);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        // A filtered run measures what it names; the memory probe belongs to whole runs.
        if (!filtered) {
            MeasurePeakMemory(context);
            MeasureLargeCheck(context);
            MeasureLoopChecks(context);
            MeasureNearCapCheck(context);
        }
        const bool complete = PrintSummary(context);
        return complete || !context.Options.Smoke ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolescope_bench: %s\n", e.what());
        return 1;
    }
}
