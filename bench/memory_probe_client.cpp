// Runs tolescope_bench_memory in a process of its own (posix_spawn with an argument vector:
// no shell reads the paths) and turns its line into the bytes_per_line figure.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_context.h"

extern char** environ;

namespace tolescope::bench {

namespace {

// The standard output of `argv` run to its end; empty on any failure.
std::string RunAndRead(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output.clear();
    }
    ::close(pipeEnds[0]);
    return output;
}

// A dialog-layout program of one hit and `emptyLines` empty lines, the cheapest lines a
// file can hold: what each costs is the load's own overhead per line.
std::string WriteEmptyLinesProgram(const std::filesystem::path& folder, std::size_t emptyLines) {
    const std::string name = "EMPTY_LINES.NC";
    std::string bytes = "EMPTY\r\nS235\r\n2\r\n300000\r\n150000\r\n5000\r\n45000\r\n"
                        "RO\r\n10.\r\n10.\r\n0\r\n0\r\n1\r\nG92X3000.Y1500.\r\nX100.Y100.T1\r\n";
    for (std::size_t k = 0; k < emptyLines; ++k) bytes += "\r\n";
    bytes += "G50\r\n";
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return name;
}

// bytes_per_empty_line: the probe on a program of empty lines as long as the largest one.
void MeasureEmptyLines(BenchContext& context, const std::filesystem::path& folder) {
    const std::string name = WriteEmptyLinesProgram(folder, context.Options.LargestLines);
    std::istringstream fields(RunAndRead({context.Options.MemoryProbe, folder.string(), name}));
    std::filesystem::remove(folder / name);
    std::string key;
    long long lines = 0, peak = 0;
    fields >> key >> lines >> key >> peak;
    if (!fields || lines <= 0) {
        context.Notes.push_back("warning: the memory probe failed on the program of empty lines");
        return;
    }
    context.Figures["bytes_per_empty_line"] = {static_cast<double>(peak) / static_cast<double>(lines), "B",
        "peak RSS growth of the window's load of " + std::to_string(lines) + " lines, all but 16 empty"};
}

}  // namespace

void MeasurePeakMemory(BenchContext& context) {
    const ProgramFile& file = context.Inputs.ProgramOfLines(context.Options.LargestLines);
    MeasureEmptyLines(context, file.Folder);
    const std::string output = RunAndRead({context.Options.MemoryProbe, file.Folder.string(), file.Name});
    std::istringstream fields(output);
    std::string key;
    long long lines = 0, peak = 0, retained = 0, reset = 0;
    fields >> key >> lines >> key >> peak >> key >> retained >> key >> reset;
    if (!fields || lines <= 0) {
        context.Notes.push_back("warning: the memory probe failed (" + context.Options.MemoryProbe + ")");
        return;
    }
    context.Figures["bytes_per_line"] = {static_cast<double>(peak) / static_cast<double>(lines), "B",
        "peak RSS growth of the window's load in its own process, " + std::to_string(lines) + " lines" +
            (reset ? "" : " (high-water mark not resettable: growth over the start-up mark)")};
    std::string breakdown;
    std::getline(fields, breakdown);  // the rest of the first line
    std::getline(fields, breakdown);
    if (!breakdown.empty()) context.Notes.push_back("memory " + breakdown + " (bytes)");
    context.Notes.push_back("memory of " + std::to_string(lines) + " lines: peak growth " +
                            std::to_string(peak / (1024 * 1024)) + " MiB, retained after the load " +
                            std::to_string(retained / (1024 * 1024)) + " MiB (" +
                            std::to_string(retained / lines) + " B/line)");
}

}  // namespace tolescope::bench
