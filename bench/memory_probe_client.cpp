// Runs tolescope_bench_memory in a process of its own (posix_spawn with an argument vector:
// no shell reads the paths) and turns its line into the bytes_per_line figure.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

}  // namespace

void MeasurePeakMemory(BenchContext& context) {
    const ProgramFile& file = context.Inputs.ProgramOfLines(context.Options.LargestLines);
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
