// tolescope-cli hits FILE [--last-block N]: the trace of the window's drawing as JSON Lines.
#include <optional>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/session_loading.h"
#include "cli/trace_json.h"
#include "files/io_error.h"

namespace tolescope::cli {

namespace {

constexpr const char* kHitsUsage =
    "usage: tolescope-cli hits FILE [--last-block N]\n"
    "\n"
    "Loads FILE as the window does (its folder's TOOLDT and extensions.txt), draws the whole\n"
    "program and prints every drawing call and message as JSON Lines, in order: one object\n"
    "per record with \"block\" (-1 outside a block) and \"op\" (sheet, clamps, round, rect,\n"
    "obround, origin, message) and the fields of that kind. Messages of the load come first.\n"
    "\n"
    "  --last-block N  print instead the step mode's drawing up to block N alone\n"
    "                  (run reset, sheet, blocks 0 .. N)\n"
    "\n"
    "Exit 0 when the file was read, 2 on bad usage or a file that cannot be read.\n";

struct HitsOptions {
    std::string File;
    std::optional<std::int32_t> LastBlock;
};

// False (after the reason on `err`) on bad usage.
bool ParseHitsArgs(const Args& args, HitsOptions& options, std::ostream& err) {
    bool haveFile = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--last-block") {
            const auto value = k + 1 < args.size() ? ParseInt32(args[k + 1]) : std::nullopt;
            if (!value) {
                err << "tolescope-cli hits: --last-block needs a whole number\n";
                return false;
            }
            options.LastBlock = value;
            ++k;
        } else if (arg.starts_with("--")) {
            err << "tolescope-cli hits: unknown option '" << arg << "'\n";
            return false;
        } else if (haveFile) {
            err << "tolescope-cli hits: one FILE only\n";
            return false;
        } else {
            options.File = arg;
            haveFile = true;
        }
    }
    if (!haveFile) err << "tolescope-cli hits: FILE is missing\n";
    return haveFile;
}

}  // namespace

int Hits(const Args& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kHitsUsage;
            return 0;
        }
    }
    HitsOptions options;
    if (!ParseHitsArgs(args, options, err)) {
        err << kHitsUsage;
        return 2;
    }
    Session session;
    try {
        const LoadSequenceOutcome outcome = LoadProgramAsWindow(session, options.File);
        if (options.LastBlock && outcome.Loaded) {
            session.Drawing.List.Clear();
            DrawProgramUpTo(session, *options.LastBlock);
        }
    } catch (const IoError& error) {
        err << "tolescope-cli hits: " << error.what() << "\n";
        return 2;
    }
    WriteTraceJsonLines(session.Drawing.List, out);
    return out.good() ? 0 : 2;
}

}  // namespace tolescope::cli
