// tolescope-cli convert FILE --layout dialog|plain -o OUT: loads FILE as the window does (the
// load draws it, so a plain program's G92 sets the sheet size in its built header), then
// writes OUT as the window's save commands do: dialog = every line of FileLines, plain =
// every line of ProgramLines, each followed by CR LF; OUT is replaced atomically.
#include <string>

#include "cli/commands.h"
#include "cli/program_loading.h"
#include "files/saving.h"
#include "interpreter/session.h"

namespace tolescope::cli {

namespace {

class ConvertCommand : public Command {
public:
    void Declare(CommandLine& line) override {
        line.File(run_.File, "the program file");
        line.Choice("--layout", layout_, {"dialog", "plain"},
                    "dialog: every line in memory: header, tool table, program and what follows it\n"
                    "(\"Enregistrer format Editeur/dialogue\");\n"
                    "plain: the program alone, from its G92 (or G05) line to its G50 line\n"
                    "(\"Enregistre au format TRAVEX\")");
        line.Output(output_, "OUT", "the file to write (replaced whole or not at all)");
        run_.Messages = MessageRoute::ErrorStreamFile;
    }

    int Run(const CommandIo& io) override {
        Session session;
        if (!LoadAndDraw(session, run_, io)) return ReportRefused(run_, io);
        const ProgramData& program = session.Program;
        WriteTextFile(output_, layout_ == "dialog" ? LineSpan(program.FileLines) : program.ProgramLines());
        return 0;
    }

private:
    ProgramRun run_;
    std::string layout_;
    std::string output_;
};

}  // namespace

CommandInfo ConvertCommandInfo() {
    return {"convert", "writes the program in the other file layout",
            "Loads FILE as the window does (its folder standing for the current folder: extensions.txt,\n"
            "TOOLDT), draws it, then writes OUT as the save commands do. Lines end with CR LF, bytes as\n"
            "held. Messages shown while loading go to the error stream.",
            "Exit 0 when OUT was written, 1 when FILE was refused (nothing written), 2 on bad usage or a\n"
            "file that cannot be read or written.",
            [] { return std::unique_ptr<Command>(new ConvertCommand); }};
}

}  // namespace tolescope::cli
