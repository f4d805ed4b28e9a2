// tolescope-cli convert FILE --layout dialog|plain -o OUT: loads FILE as the window does (the
// load draws it, so a plain program's G92 sets the sheet size in its built header), then
// writes OUT as the window's save commands do: dialog = every line of FileLines, plain =
// every line of ProgramLines, each followed by CR LF; OUT is replaced atomically.
#include <optional>
#include <string>
#include <string_view>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/program_loading.h"
#include "cli/session_loading.h"
#include "files/io_error.h"
#include "files/saving.h"
#include "interpreter/session.h"

namespace tolescope::cli {

namespace {

constexpr const char* kConvertUsage =
    "usage: tolescope-cli convert FILE --layout dialog|plain -o OUT\n"
    "\n"
    "Loads FILE as the window does (its folder standing for the current folder: extensions.txt,\n"
    "TOOLDT), draws it, then writes OUT as the save commands do:\n"
    "  dialog  every line in memory: header, tool table, program and what follows it\n"
    "          (\"Enregistrer format Editeur/dialogue\")\n"
    "  plain   the program alone, from its G92 (or G05) line to its G50 line\n"
    "          (\"Enregistre au format TRAVEX\")\n"
    "Lines end with CR LF, bytes as held. OUT is replaced whole or not at all.\n"
    "Messages shown while loading go to the error stream.\n"
    "Exit 0 when OUT was written, 1 when FILE was refused (nothing written), 2 on bad usage or a\n"
    "file that cannot be read or written.\n";

struct ConvertArgs {
    std::string File;
    std::string Layout;
    std::string Output;
    bool Help = false;
};

// Fills `parsed`; returns the problem with the arguments, if any.
std::optional<std::string> ParseConvertArgs(const Args& args, ConvertArgs& parsed) {
    FileAndOptions options;
    if (auto problem = ParseFileAndOptions(args, {"--layout", "--output"}, options)) return problem;
    parsed.Help = options.Help;
    if (parsed.Help) return std::nullopt;
    parsed.File = options.File;
    parsed.Layout = options.Values["--layout"];
    if (parsed.Layout != "dialog" && parsed.Layout != "plain") return "--layout must be dialog or plain";
    if (!options.Values.contains("--output")) return "-o OUT is needed";
    parsed.Output = options.Values["--output"];
    if (parsed.Output.empty()) return kEmptyOutputNameMessage;
    return std::nullopt;
}

}  // namespace

int Convert(const Args& args, std::ostream& out, std::ostream& err) {
    ConvertArgs parsed;
    if (const auto problem = ParseConvertArgs(args, parsed)) {
        err << "tolescope-cli convert: " << *problem << "\n\n" << kConvertUsage;
        return 2;
    }
    if (parsed.Help) {
        out << kConvertUsage;
        return 0;
    }

    Session session;
    // Only the picture and the lines count here: no record of a million drawing calls.
    session.OnMessage = [&](const std::string& text) { err << "tolescope-cli convert: " << parsed.File << ": " << text << "\n"; };
    try {
        RequireProgramFile(parsed.File);
        if (!LoadProgramAsWindow(session, parsed.File).Loaded) {
            err << "tolescope-cli convert: " << parsed.File << ": the program was refused; nothing written\n";
            return 1;
        }
        const ProgramData& program = session.Program;
        WriteTextFile(parsed.Output, parsed.Layout == "dialog" ? program.FileLines : program.ProgramLines);
    } catch (const IoError& error) {
        ReportIoError(err, "convert", error);
        return 2;
    }
    return 0;
}

}  // namespace tolescope::cli
