// tolescope-cli hits FILE [--last-block N]: the trace of the window's drawing as JSON Lines.
#include <optional>

#include "cli/commands.h"
#include "cli/program_loading.h"
#include "cli/trace_json.h"

namespace tolescope::cli {

namespace {

// The trace is the command's whole output, so a refused file still prints what was recorded for
// it.
class HitsCommand : public Command {
public:
    // Unlike the export and render commands, this one sets no message route and keeps the default
    // of ProgramRun, as messages are records of the trace itself.
    void Declare(CommandLine& line) override {
        line.File(run_.File, "the program file");
        line.WholeNumber("--last-block", run_.LastBlock, "N",
                         "print instead the step mode's drawing up to block N alone\n"
                         "(run reset, sheet, blocks 0 .. N)");
    }

    int Run(const CommandIo& io) override {
        Session session;
        // The result is not looked at: a refusal changes neither the printing nor the exit code.
        LoadAndDraw(session, run_, io);
        WriteTraceJsonLines(session.Drawing.List, io.Out);
        // Checked after the last write, so output that failed part way, for instance on a full
        // disk, ends with 2 and not with 0.
        return io.Out.good() ? 0 : 2;
    }

private:
    ProgramRun run_;
};

}  // namespace

CommandInfo HitsCommandInfo() {
    return {"hits", "every drawing call and message, JSON Lines",
            "Loads FILE as the window does (its folder's TOOLDT and extensions.txt), draws the whole\n"
            "program and prints every drawing call and message as JSON Lines, in order: one object\n"
            "per record with \"block\" (-1 outside a block) and \"op\" (sheet, clamps, round, rect,\n"
            "obround, origin, message) and the fields of that kind. Messages of the load come first.",
            "Exit 0 when the file was read, 2 on bad usage or a file that cannot be read.",
            [] { return std::unique_ptr<Command>(new HitsCommand); }};
}

}  // namespace tolescope::cli
