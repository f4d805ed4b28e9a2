// tolescope-cli's commands: one CLI11 application with a subcommand per command.
//
// A command declares its arguments on a CommandLine (the parse and its --help come from the
// same declarations), then runs with their values and returns the exit code: 0 success, 1 a
// check found a problem, 2 bad usage or a file that cannot be read. The tool reports for every
// command alike: bad usage (CLI11's findings, or a UsageError thrown by Run before any
// output) as one line "tolescope-cli NAME: REASON" and the usage line, exit 2; an IoError
// thrown by Run as "tolescope-cli NAME: FILE : REASON", exit 2.
//
// Adding a command: a cmd_NAME.cpp with a Command and its CommandInfo, declared below and
// listed in Commands() (tool.cpp).
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace tolescope::cli {

using Args = std::vector<std::string>;

struct CommandIo {
    std::ostream& Out;
    std::ostream& Err;
    std::string Command;  // "tolescope-cli render": how the command's messages begin
};

class Command {
public:
    virtual ~Command() = default;
    // Declares the arguments, bound to the command's own members.
    virtual void Declare(CommandLine& line) = 0;
    virtual int Run(const CommandIo& io) = 0;
};

struct CommandInfo {
    const char* Name;
    const char* Summary;      // one line in the tool's --help
    const char* Description;  // the command's --help, between its usage line and its arguments
    const char* Notes;        // the command's --help, after its arguments (exit codes)
    std::unique_ptr<Command> (*Make)();
};

CommandInfo DecodeCommandInfo();
CommandInfo HitsCommandInfo();
CommandInfo RenderCommandInfo();
CommandInfo CheckCommandInfo();
CommandInfo StatsCommandInfo();
CommandInfo SheetCommandInfo();
CommandInfo ConvertCommandInfo();
CommandInfo ExportCommandInfo();

// Every command, in the order the tool's --help lists them.
std::vector<CommandInfo> Commands();

// The whole tool, `args` being its arguments after the program's name.
int RunTool(const Args& args, std::ostream& out, std::ostream& err);
// One command: the same as RunTool with `name` in front of `args`.
int RunToolCommand(const std::string& name, const Args& args, std::ostream& out, std::ostream& err);

inline int Decode(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("decode", args, out, err); }
inline int Hits(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("hits", args, out, err); }
inline int Render(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("render", args, out, err); }
inline int Check(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("check", args, out, err); }
inline int Stats(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("stats", args, out, err); }
inline int Sheet(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("sheet", args, out, err); }
inline int Convert(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("convert", args, out, err); }
inline int Export(const Args& args, std::ostream& out, std::ostream& err) { return RunToolCommand("export", args, out, err); }

}  // namespace tolescope::cli
