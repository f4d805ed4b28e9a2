// `tolescope-cli check` in a process of its own, its wall time from start to exit and its peak
// resident memory (the child's, from wait4): on programs of ten million lines (a smoke run's
// largest size there), the figures check_10m_seconds, check_10m_empty_seconds and
// check_10m_peak_mib; on the looping programs that the budgets stop, check_loops_max_seconds and
// check_loops_peak_mib.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_context.h"

extern char** environ;

namespace tolescope::bench {

namespace {

struct CheckRun {
    bool Ok = false;
    double Seconds = 0;
    double PeakMiB = 0;
};

// `cli check [options] file`, its output thrown away; Ok when the check ended (exit 0, or 1 for a
// program with an erreur among its findings).
CheckRun RunCheck(const std::string& cli, const std::filesystem::path& file,
                  const std::vector<std::string>& options = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{cli, "check"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(file.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    CheckRun run;
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return run;
    run.Seconds = SecondsSince(start);
    run.PeakMiB = static_cast<double>(usage.ru_maxrss) / 1024;  // the kernel gives KiB
    run.Ok = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
    return run;
}

// A program of `lines` lines, all empty but 16: the cheapest lines there are, the most of them
// the 1 GiB cap lets through.
std::filesystem::path WriteEmptyLines(const std::filesystem::path& folder, std::size_t lines) {
    std::string bytes =
        "EMPTY\r\nS235\r\n2\r\n300000\r\n150000\r\n5000\r\n45000\r\n"
        "RO\r\n10.\r\n10.\r\n0\r\n0\r\n1\r\nG92X3000.Y1500.\r\nX100.Y100.T1\r\n";
    const std::size_t empty = lines - 16;
    bytes.reserve(bytes.size() + 2 * empty + 5);
    for (std::size_t k = 0; k < empty; ++k) bytes += "\r\n";
    bytes += "G50\r\n";
    return WriteFile(folder, "EMPTY10M.NC", bytes);
}

// A plain program of `lines` lines of 106 bytes (13 hits each: the words the decoder
// reads most), a gigabyte at ten million: as large as the size and line caps let a file be.
std::filesystem::path WriteHundredByteLines(const std::filesystem::path& folder, std::size_t lines) {
    WriteFile(folder, "TOOLDT", "RO\r\n10.\r\n10.\r\n0\r\n0\r\n1\r\n");  // T1, a round of 10
    const std::filesystem::path file = folder / "P1G.NC";
    std::ofstream out(file, std::ios::binary);
    out << "G92X3000.Y1500.\r\nT1\r\n";
    std::string line;
    for (int k = 0; k < 13; ++k) line += "X1" + std::to_string(k % 10) + ".Y2" + std::to_string(k % 7) + ".";
    line += "\r\n";
    std::string piece;
    for (int k = 0; k < 1000; ++k) piece += line;
    for (std::size_t written = 3; written < lines; written += 1000) out << piece;
    out << "G50\r\n";
    return file;
}

// A plain program whose one line between its G92 and its G50 is `bytes` bytes of `unit` repeated.
std::filesystem::path WriteOneLongLine(const std::filesystem::path& folder, std::size_t bytes, std::string_view unit) {
    const std::filesystem::path file = folder / "LINE1G.NC";
    std::ofstream out(file, std::ios::binary);
    out << "G92X600.Y600.\r\n";
    std::string piece;
    while (piece.size() < (std::size_t{1} << 20)) piece += unit;
    for (std::size_t written = 0; written < bytes; written += piece.size())
        out.write(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), bytes - written)));
    out << "\r\nG50\r\n";
    return file;
}

// The median of three runs (the machine is shared), the largest peak of them; returns the
// median, 0 when a run failed.
double Measure(BenchContext& context, const std::filesystem::path& file, const std::string& figure,
               const std::string& what, double& peak) {
    std::vector<double> seconds;
    for (int pass = 0; pass < 3; ++pass) {
        const CheckRun run = RunCheck(context.Options.CheckTool, file);
        if (!run.Ok) {
            context.Notes.push_back("warning: check failed on " + file.filename().string());
            return 0;
        }
        seconds.push_back(run.Seconds);
        peak = std::max(peak, run.PeakMiB);
    }
    context.Figures[figure] = {Median(seconds), "s",
                               "tolescope-cli check of " + what + ", own process, median of 3"};
    return Median(seconds);
}

// The looping programs of tests/fixtures/fuzz: the layout loop stopped by the block budget, the
// hit loops by the hit budget, one of them with every hit on both clamps, off the sheet and
// outside the working limits (eight million findings, written as they are found), and a loop
// of sheet moves too far, a million messages.
constexpr const char* kLoopingPrograms[] = {"plain_g92_layout_loop.nc", "zoomed_hit_loop.nc",
                                            "huge_round_tool_loop.nc", "clamp_findings_loop.nc",
                                            "message_loop.nc"};

}  // namespace

void MeasureLoopChecks(BenchContext& context) {
    const std::filesystem::path folder = context.Options.LoopingPrograms;
    double slowest = 0;
    double peak = 0;
    std::string which;
    for (const char* name : kLoopingPrograms) {
        for (const bool json : {false, true}) {
            // A smoke run proves the measure runs: once, on one program's text output.
            if (context.Options.Smoke && (json || name != std::string_view(kLoopingPrograms[1]))) continue;
            std::vector<double> seconds;
            for (int pass = 0; pass < (context.Options.Smoke ? 1 : 3); ++pass) {
                const CheckRun run = RunCheck(context.Options.CheckTool, folder / name,
                                              json ? std::vector<std::string>{"--json"} : std::vector<std::string>{});
                if (!run.Ok) {
                    context.Notes.push_back(std::string("warning: check failed on ") + name);
                    return;
                }
                seconds.push_back(run.Seconds);
                peak = std::max(peak, run.PeakMiB);
            }
            if (Median(seconds) > slowest) {
                slowest = Median(seconds);
                which = std::string(name) + (json ? " --json" : "");
            }
        }
    }
    context.Figures["check_loops_max_seconds"] = {slowest, "s",
                                                  "slowest check of the looping fixtures, own process, median of 3: " + which};
    context.Figures["check_loops_peak_mib"] = {peak, "MiB", "largest peak resident memory of those checks"};
}

void MeasureNearCapCheck(BenchContext& context) {
    ScratchFolder folder;
    const std::filesystem::path file = WriteHundredByteLines(folder.Path(), context.Options.CheckLines);
    double peak = 0;
    Measure(context, file, "check_1g_seconds",
            std::to_string(context.Options.CheckLines) + " lines of 106 bytes", peak);
    std::filesystem::remove(file);
    // As many bytes in one line: every byte a word; a word every three bytes, a point every
    // three; a tool call first, spaces to drop, the whole line the call's tail to keep.
    const std::size_t bytes = 107 * context.Options.CheckLines;
    double slowest = 0;
    std::string which;
    for (const std::string_view unit : {"X", "X1.Y1.", "T1X1. Y1. "}) {
        const std::filesystem::path line = WriteOneLongLine(folder.Path(), bytes, unit);
        const double seconds = Measure(context, line, "check_one_line_seconds", "", peak);
        std::filesystem::remove(line);
        if (seconds == 0) return;
        if (seconds > slowest) {
            slowest = seconds;
            which = std::string(unit);
        }
    }
    context.Figures["check_one_line_seconds"] = {
        slowest, "s",
        "tolescope-cli check of one line of " + std::to_string(bytes) +
            " bytes, the slowest of three, own process, median of 3: \"" + which + "\" repeated"};
    if (peak > 0) context.Figures["check_1g_peak_mib"] = {peak, "MiB", "largest peak resident memory of those checks"};
}

void MeasureLargeCheck(BenchContext& context) {
    ScratchFolder folder;
    double peak = 0;
    {
        const GeneratedProgram program = GenerateProgram(context.Options.CheckLines);
        const std::filesystem::path file = WriteFile(folder.Path(), "P10M.NC", program.Bytes);
        Measure(
            context, file, "check_10m_seconds",
            "the benchmarks' program of " + std::to_string(context.Options.CheckLines) + " lines",
            peak);
        std::filesystem::remove(file);
    }
    const std::filesystem::path empty = WriteEmptyLines(folder.Path(), context.Options.CheckLines);
    Measure(context, empty, "check_10m_empty_seconds",
            std::to_string(context.Options.CheckLines) + " lines, all but 16 empty", peak);
    std::filesystem::remove(empty);
    if (peak > 0)
        context.Figures["check_10m_peak_mib"] = {peak, "MiB",
                                                 "largest peak resident memory of those checks"};
}

}  // namespace tolescope::bench
