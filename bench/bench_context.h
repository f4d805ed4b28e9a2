// What every benchmark of tolescope_bench shares: the options, the generated inputs and the
// figures collected for the closing table. Owned by main and passed by reference.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "program_generator.h"
#include "render/band_plan.h"

namespace tolescope::bench {

struct BenchOptions {
    bool Smoke = false;                   // small sizes, one pass: proves every benchmark runs
    bool MemoryOnly = false;              // only the memory probe (--memory-only)
    std::vector<std::size_t> PipelineLines;  // program sizes of the pipeline benchmark
    std::size_t LargestLines = 0;         // the size of pipeline_1m_seconds and bytes_per_line
    std::int64_t RedrawHits = 0;          // hits of the view-change program
    std::int64_t PickHits = 0;            // hits of the picking program
    std::size_t EditorLines = 0;          // numbered lines put in the editor
    std::size_t LargeEditorLines = 0;     // program lines of the editor view of editor_open_1m_ms
    std::int64_t PipelineIterations = 0;  // timed passes of the largest program
    std::string MemoryProbe;              // path of tolescope_bench_memory
    std::string CheckTool;                // path of tolescope-cli
    std::string LoopingPrograms;          // the folder of the looping fixtures (tests/fixtures/fuzz)
    std::size_t CheckLines = 0;           // lines of the programs of check_10m_seconds
};

// Parses and removes the options of tolescope_bench (--smoke, --memory-only) from argv, leaving the rest for
// Google Benchmark.
BenchOptions ParseBenchOptions(int& argc, char** argv);

// A generated program written to the scratch folder, with what the generator knows of it.
struct ProgramFile {
    std::filesystem::path Folder;
    std::string Name;
    std::size_t LineCount = 0;
    std::int64_t HitCount = 0;
    std::size_t ByteCount = 0;
};

// Generated programs, written once per size into one scratch folder.
class InputFiles {
public:
    const ProgramFile& ProgramOfLines(std::size_t lines);
    const std::filesystem::path& Folder() const { return scratch_.Path(); }

private:
    ScratchFolder scratch_;
    std::map<std::size_t, ProgramFile> files_;
};

// One figure of the closing table: its value, what it was measured against, and its target.
struct Figure {
    double Value = 0;
    std::string Unit;
    std::string Measured;  // how, in a few words
};

struct BenchContext {
    BenchOptions Options;
    InputFiles Inputs;
    std::map<std::string, Figure> Figures;  // by RESULT name
    std::vector<std::string> Notes;          // extra lines for the table (sizes, stages)
    bool Failed = false;                     // a benchmark could not measure what it should
};

// Seconds on the steady clock since `start`.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of the samples (the middle two averaged); 0 for none.
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// The painting threads as the window and the command line take them: the cores, or
// TOLESCOPE_THREADS.
inline std::size_t WindowPaintingThreads() {
    return PaintingThreads(std::getenv("TOLESCOPE_THREADS"), std::thread::hardware_concurrency());
}

// Registration of each group of benchmarks (bench_*.cpp).
void RegisterPipelineBenchmarks(BenchContext& context);
void RegisterCanvasBenchmarks(BenchContext& context);
void RegisterRedrawBenchmarks(BenchContext& context);
void RegisterEditorBenchmarks(BenchContext& context);
void RegisterWindowBenchmarks(BenchContext& context);
void RegisterPartBenchmarks(BenchContext& context);

// Runs tolescope_bench_memory on the largest program and records bytes_per_line.
void MeasurePeakMemory(BenchContext& context);
// Runs tolescope-cli check on programs of CheckLines lines: check_10m_seconds and its kin.
void MeasureLargeCheck(BenchContext& context);
void MeasureLoopChecks(BenchContext& context);
void MeasureNearCapCheck(BenchContext& context);

// The closing table, then one `RESULT name value` line per figure (full runs only). Returns
// false when a figure is missing or a benchmark failed.
bool PrintSummary(const BenchContext& context);

}  // namespace tolescope::bench
