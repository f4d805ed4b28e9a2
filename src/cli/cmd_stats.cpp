// tolescope-cli stats FILE [--json]: per-tool hits and the program's totals.
#include "cli/commands.h"
#include "cli/program_loading.h"
#include "cli/stats_report.h"
#include "interpreter/statistics.h"

namespace tolescope::cli {

namespace {

// The figures are collected from a finished run and then written in one of two forms, so the table
// and the JSON object rest on the same numbers.
class StatsCommand : public Command {
public:
    void Declare(CommandLine& line) override {
        line.File(run_.File, "the program file");
        line.Flag("--json", json_,
                  "one JSON object instead: totals (hits, yellow_hits, tool_changes, moves,\n"
                  "move_distance, blocks, lines), tools (tool, shape, length, width, angle, hits,\n"
                  "blocks, nibble_hits, nibble_length) and bounds (min_x, min_y, max_x, max_y, or null)");
    }

    int Run(const CommandIo& io) override {
        Session session;
        // A refused file stops here with the result of ReportRefused, so no statistics of an
        // undrawn program are printed.
        if (!LoadAndDraw(session, run_, io)) return ReportRefused(run_, io);
        // Has to follow LoadAndDraw on the same session, since the counts come from what the run
        // left there.
        const ProgramStatistics stats = CollectStatistics(session);
        if (json_)
            WriteStatisticsJson(stats, io.Out);
        else
            WriteStatisticsTable(stats, io.Out);
        // Covers both forms: if the stream failed at some point while writing, the exit code is 2
        // though the program itself was read and drawn.
        return io.Out.good() ? 0 : 2;
    }

private:
    ProgramRun run_;
    // The initial value is needed: CLI11 writes the variable only when the flag is given, so
    // without it a plain "stats FILE" would read an unset bool.
    bool json_ = false;
};

}  // namespace

CommandInfo StatsCommandInfo() {
    return {"stats", "hits per tool and the program's totals",
            "Loads FILE as the window does and draws the whole program, then gives per tool of the\n"
            "run (by its number, with its shape, length, width and angle) the hits it punched, the\n"
            "blocks that punched with it and its nibbling (hits of G68/G69/G78/G79 blocks and the\n"
            "length of each such block's run from hit centre to hit centre, mm; a block run again,\n"
            "as by a macro called twice, adds its own length and never the jump between the runs);\n"
            "then the totals: hits, hits outside the working limits (yellow), tool changes, G25/G27\n"
            "moves and their distance (mm), decoded blocks, program lines, and the box that holds\n"
            "every hit's outline (mm).",
            "Exit 0 when the file was read and drawn, 1 when it was refused, 2 on bad usage or a\n"
            "file that cannot be read.",
            [] { return std::unique_ptr<Command>(new StatsCommand); }};
}

}  // namespace tolescope::cli
