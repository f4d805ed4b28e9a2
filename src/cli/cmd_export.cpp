// tolescope-cli export FILE --format svg|dxf -o OUT [--last-block N]: the drawing in world
// millimetres for CAD programs, read from the run's display list.
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/json.h"
#include "cli/program_loading.h"
#include "cli/program_path.h"
#include "export/dxf_writer.h"
#include "export/export_drawing.h"
#include "export/svg_writer.h"
#include "files/saving.h"

namespace tolescope::cli {

namespace {

// Declare hands out references to the fields below and CommandLine::Finish fills the format and
// output name, so Run may be called only after Finish, on this same object.
class ExportCommand : public Command {
public:
    void Declare(CommandLine& line) override {
        line.File(run_.File, "the program file");
        line.Choice("--format", format_, {"svg", "dxf"},
                    "svg: 1 unit = 1 mm, Y flipped to look like the picture, a group per layer;\n"
                    "dxf: AutoCAD 2000 (AC1015) ASCII, millimetres, Y up, a layer per kind and tool");
        line.Output(output_, "OUT", "the file to write (replaced whole or not at all)");
        // The value goes straight into the run's settings, so LoadAndDraw sees it without Run
        // passing it on.
        line.WholeNumber("--last-block", run_.LastBlock, "N",
                         "export instead the step mode's drawing up to block N alone\n"
                         "(run reset, sheet, blocks 0 .. N)");
        run_.Messages = MessageRoute::ErrorStreamBlock;
    }

    int Run(const CommandIo& io) override {
        Session session;
        // The result is left unused on purpose: a refused file goes on with whatever the display
        // list then holds, and the exit code stays 0. The commands that return ReportRefused
        // differ here.
        LoadAndDraw(session, run_, io);
        const ExportDrawing drawing = ExportDrawingOf(session.Drawing.List, session.Program.ToolTable);
        const std::string name = SplitProgramPath(run_.File).Name;
        // An SVG is XML text and must be valid UTF-8, but a file name may hold other bytes; such a
        // name is replaced by "tolescope". The DXF branch takes no name. Testing for "svg" alone
        // is enough, since Choice accepts just the two values.
        const std::string bytes = format_ == "svg" ? SvgDocument(drawing, IsValidUtf8(name) ? name : "tolescope")
                                                   : DxfDocument(drawing);
        // The document is complete in memory before OUT is touched, so a failure while drawing or
        // formatting leaves an existing OUT as it was.
        ReplaceFile(output_, bytes);
        return 0;
    }

private:
    ProgramRun run_;
    std::string format_;
    std::string output_;
};

}  // namespace

CommandInfo ExportCommandInfo() {
    return {"export", "the drawing in world mm for CAD, SVG or DXF",
            "Loads FILE as the window does (its folder's TOOLDT and extensions.txt), draws it and\n"
            "writes the drawing in world millimetres, whatever the view: the sheet outline, the clamp\n"
            "marks, every hit in its true shape and angle (round: a circle; rectangle and square: a\n"
            "closed polyline; obround: a closed polyline whose two ends are arcs), the origin markers\n"
            "and the marks of the G25/G27 moves, in drawing order. Layers (DXF) and groups (SVG) by\n"
            "kind and by tool: TOLE, PINCES, ORIGINES, DEPLACEMENTS, T3 RE 20x5, ... with the\n"
            "picture's fill colours. The system's messages go to the error stream.",
            "Exit 0 when OUT was written (a refused file gives its empty drawing), 2 on bad usage, a\n"
            "file that cannot be read or OUT that cannot be written.",
            [] { return std::unique_ptr<Command>(new ExportCommand); }};
}

}  // namespace tolescope::cli
