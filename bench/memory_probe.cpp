// tolescope_bench_memory FOLDER NAME: loads the program NAME of FOLDER exactly as the window's
// file selection does (load, clean, decode, full redraw with its display list) and prints
//   lines <file lines> peak_growth_bytes <n> retained_bytes <n> hwm_reset <0|1>
//   breakdown <container> <bytes> ...
// where peak growth is the process's resident high-water mark after the load less its resident
// size just before (the mark is reset there when the kernel allows it), and retained is the
// resident size after the load less the same. Alone in its process so that nothing else (the
// generator, other benchmarks, Qt) moves the mark.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <memory>
#include <vector>

#include "interpreter/interpreter.h"

namespace {

// A field of /proc/self/status in bytes (the kernel gives kB), 0 when absent.
long long StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atoll(line.c_str() + field.size() + 1) * 1024;
    }
    return 0;
}

// Resets VmHWM to the current resident size (Linux 4.0 and later); false when not allowed.
bool ResetHighWaterMark() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Heap bytes held by the program's lines: the file lines' buffer and places, and those of the
// program lines when they are held apart (otherwise they read the file lines: nothing more).
std::size_t ProgramLinesBytes(const tolescope::ProgramData& p) {
    return p.ProgramLinesApart() ? tolescope::LineList(p.ProgramLines()).MemoryBytes() : 0;
}

// Where the retained memory is, container by container (capacities, not sizes).
void PrintBreakdown(const tolescope::Session& session) {
    const tolescope::ProgramData& p = session.Program;
    const tolescope::DisplayList& trace = session.Drawing.List;
    std::cout << "breakdown FileLines " << p.FileLines.MemoryBytes() << " ProgramLines "
              << ProgramLinesBytes(p) << " DecodedProgram "
              << p.DecodedProgram.MemoryBytes() << " DecodedProgram_written " << p.DecodedProgram.UsedBytes() << " Trace "
              << trace.Items.capacity() * sizeof(tolescope::DisplayItem) << " trace_records "
              << trace.Items.size() << " sizeof_TraceRecord " << sizeof(tolescope::DisplayItem)
              << " decoded_bytes_per_line " << p.DecodedProgram.UsedBytes() / std::max<std::size_t>(p.DecodedProgram.size(), 1)
              << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tolescope_bench_memory FOLDER NAME\n";
        return 2;
    }
    auto session = std::make_unique<tolescope::Session>();
    tolescope::LoadSequenceOutcome outcome;
    const bool reset = ResetHighWaterMark();
    const long long before = reset ? StatusBytes("VmRSS") : StatusBytes("VmHWM");
    try {
        tolescope::RunLoadSequence(*session, argv[2], argv[1], outcome);
    } catch (const std::exception& e) {
        std::cerr << "tolescope_bench_memory: " << e.what() << "\n";
        return 2;
    }
    const long long peak = StatusBytes("VmHWM");
    const long long after = StatusBytes("VmRSS");
    if (!outcome.Loaded) {
        std::cerr << "tolescope_bench_memory: the program did not load\n";
        return 1;
    }
    std::cout << "lines " << session->Program.FileLines.size() << " peak_growth_bytes " << (peak - before)
              << " retained_bytes " << (after - before) << " hwm_reset " << (reset ? 1 : 0) << "\n";
    PrintBreakdown(*session);
    return 0;
}
