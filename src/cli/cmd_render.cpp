// tolescope-cli render FILE -o OUT.png [--zoom 1..200] [--x MM] [--y MM] [--size WxH] [--last-block N]:
// the picture the window shows, as a PNG file.
#include <optional>

#include "cli/commands.h"
#include "cli/png_output.h"
#include "cli/program_loading.h"
#include "files/io_error.h"
#include "files/text_file.h"

namespace tolescope::cli {

namespace {

// A side of 8192 pixels is a 256 MB picture: enough for any screen or printout.
constexpr std::int32_t kMaxPictureSide = 8192;

// The view options write directly into run_.View, which already holds the defaults. An option that
// is not given leaves its default alone, and the drawing then uses the view as it stands.
class RenderCommand : public Command {
public:
    void Declare(CommandLine& line) override {
        line.File(run_.File, "the program file");
        line.Output(output_, "OUT.png", "the picture to write (replaced whole, never left half-written)");
        line.WholeNumber("--zoom", run_.View.ZoomPosition, "1..200",
                         "the zoom arrows' position: N x 0.1 pixels per mm\n(default 10, one pixel per mm)");
        line.Number("--x", run_.View.OriginX, "MM",
                    "the world point at the view's lower-left corner, mm, decimals allowed\n"
                    "(default 0; the window's arrows step it by 25)");
        line.Number("--y", run_.View.OriginY, "MM", "the same for Y");
        // Both sides are held to 1..8192 when the option is converted, before any picture is
        // allocated.
        line.Size("--size", run_.View.Width, run_.View.Height, kMaxPictureSide,
                  "the picture's width and height in pixels\n(default 610x610, the window's drawing area at start)");
        line.WholeNumber("--last-block", run_.LastBlock, "N",
                         "what the step mode shows at block N: the full drawing, then\n"
                         "on the same picture the run reset, the sheet and blocks 0 .. N");
        run_.Messages = MessageRoute::ErrorStreamBlock;
    }

    // Order matters: the zoom is checked, then the program is drawn, then the bitmap is saved. A
    // bad zoom therefore costs no loading and leaves OUT untouched.
    int Run(const CommandIo& io) override {
        const std::int32_t zoom = run_.View.ZoomPosition;
        // WholeNumber checks just that the text is a whole number, so the range is tested here. 0
        // and 201 are refused; 1 gives 0.1 pixel per mm and 200 gives 20.
        if (zoom < 1 || zoom > 200) throw UsageError{"--zoom must lie between 1 and 200"};
        Session session;
        // A refusal is passed over, so the bitmap is saved in whatever state the load left it and
        // the exit code is still 0.
        LoadAndDraw(session, run_, io);
        std::string reason;
        // SavePng reports failure by returning false and filling the reason. It is turned into an
        // exception here so that it carries the file's name and does not end as exit 0.
        if (!SavePng(session.Drawing.DrawingBitmap.Pixels(), output_, reason)) throw IoError(DisplayName(output_), reason);
        return 0;
    }

private:
    ProgramRun run_;
    std::string output_;
};

}  // namespace

CommandInfo RenderCommandInfo() {
    return {"render", "the picture the window shows, as PNG",
            "Loads FILE as the window does (its folder's TOOLDT and extensions.txt), draws it and\n"
            "writes the picture the window shows (610 x 610 unless --size), pixel for pixel, as a PNG file.",
            "A file the load refuses still gives the picture the window would show (white), with\n"
            "exit 0. The system's messages, of the load and of the run, go to the error stream.\n"
            "Exit 0 when the picture was written, 2 on bad usage, a file that cannot be read or a\n"
            "picture that cannot be written.",
            [] { return std::unique_ptr<Command>(new RenderCommand); }};
}

}  // namespace tolescope::cli
