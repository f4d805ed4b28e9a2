/*
 * Turns the command line into the sizes, pass counts and tool paths that the benchmarks read, and
 * supplies the generated programs they load. The options must be parsed before any benchmark is
 * registered, since registration already reads them. Program files are made on first request and
 * shared by later requests for the same size.
 */
#include <cstring>
#include <string_view>

#include "bench_context.h"

namespace tolescope::bench {

BenchOptions ParseBenchOptions(int& argc, char** argv) {
    BenchOptions options;
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        if (std::string_view(argv[k]) == "--smoke") {
            options.Smoke = true;
        } else if (std::string_view(argv[k]) == "--memory-only") {
            options.MemoryOnly = true;
        } else {
            // Kept arguments move down in place. kept never passes k, so no unread argument is
            // overwritten: "bench --smoke --x" becomes "bench --x" with argc 2.
            argv[kept++] = argv[k];
        }
    }
    argc = kept;
    argv[argc] = nullptr;

    if (options.Smoke) {
        options.PipelineLines = {1'000, 10'000};
        options.RedrawHits = 10'000;
        options.PickHits = 10'000;
        options.EditorLines = 10'000;
        options.LargeEditorLines = 20'000;
        options.PipelineIterations = 1;
    } else {
        options.PipelineLines = {10'000, 100'000, 1'000'000};
        options.RedrawHits = 100'000;
        options.PickHits = 1'000'000;
        options.EditorLines = 100'000;
        options.LargeEditorLines = 1'000'000;
        options.PipelineIterations = 7;
    }
    // back() is the largest size only while both lists above stay in ascending order.
    options.LargestLines = options.PipelineLines.back();
    options.MemoryProbe = TOLESCOPE_BENCH_MEMORY_PROBE;
    options.CheckTool = TOLESCOPE_BENCH_CLI;
    options.LoopingPrograms = TOLESCOPE_FUZZ_FIXTURES;
    options.CheckLines = options.Smoke ? options.LargestLines : 10'000'000;
    return options;
}

const ProgramFile& InputFiles::ProgramOfLines(std::size_t lines) {
    auto found = files_.find(lines);
    if (found != files_.end()) return found->second;
    GeneratedProgram program = GenerateProgram(lines);
    ProgramFile file;
    file.Folder = scratch_.Path();
    file.Name = "P" + std::to_string(program.LineCount) + ".NC";
    file.LineCount = program.LineCount;
    file.HitCount = program.HitCount;
    file.ByteCount = program.Bytes.size();
    WriteFile(file.Folder, file.Name, program.Bytes);
    // Map entries do not move when others are added, so returned references stay valid as long as
    // this object lives.
    return files_.emplace(lines, file).first->second;
}

}  // namespace tolescope::bench
