// tolescope-cli render FILE -o OUT.png [--zoom 1..200] [--x MM] [--y MM] [--last-block N]:
// the picture the window shows, as a PNG file.
#include <optional>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/png_output.h"
#include "cli/program_path.h"
#include "cli/session_loading.h"
#include "files/io_error.h"
#include "files/text_file.h"

namespace tolescope::cli {

namespace {

constexpr const char* kRenderUsage =
    "usage: tolescope-cli render FILE -o OUT.png [--zoom 1..200] [--x MM] [--y MM] [--last-block N]\n"
    "\n"
    "Loads FILE as the window does (its folder's TOOLDT and extensions.txt), draws it and\n"
    "writes the 610 x 610 picture the window shows, pixel for pixel, as a PNG file.\n"
    "\n"
    "  -o, --output OUT.png  the picture to write (replaced whole, never left half-written)\n"
    "  --zoom N              the zoom arrows' position, 1 .. 200: N x 0.1 pixels per mm\n"
    "                        (default 10, one pixel per mm)\n"
    "  --x MM, --y MM        the world point at the view's lower-left corner, whole mm\n"
    "                        (default 0, 0; the window's arrows step them by 25)\n"
    "  --last-block N        what the step mode shows at block N: the full drawing, then\n"
    "                        on the same picture the run reset, the sheet and blocks 0 .. N\n"
    "\n"
    "A file the load refuses still gives the picture the window would show (white), with\n"
    "exit 0. The system's messages, of the load and of the run, go to the error stream.\n"
    "Exit 0 when the picture was written, 2 on bad usage, a file that cannot be read or a\n"
    "picture that cannot be written.\n";

struct RenderOptions {
    std::string File;
    std::string Output;
    ViewSettings View;
    std::optional<std::int32_t> LastBlock;
};

class RenderArgsParser {
public:
    RenderArgsParser(const Args& args, std::ostream& err) : args_(args), err_(err) {}

    // False (after the reason on the error stream) on bad usage.
    bool Parse(RenderOptions& options) {
        for (next_ = 0; next_ < args_.size(); ++next_) {
            if (!ParseOne(options)) return false;
        }
        if (options.File.empty()) return Fail("FILE is missing");
        if (options.Output.empty()) return Fail("-o OUT.png is missing");
        return true;
    }

private:
    bool ParseOne(RenderOptions& options) {
        const std::string& arg = args_[next_];
        if (arg == "-o" || arg == "--output") return TakeText(arg, options.Output);
        if (arg == "--zoom") {
            std::int32_t zoom = 0;
            if (!TakeNumber(arg, zoom)) return false;
            if (zoom < 1 || zoom > 200) return Fail("--zoom must lie between 1 and 200");
            options.View.ZoomPosition = zoom;
            return true;
        }
        if (arg == "--x") return TakeNumber(arg, options.View.OriginX);
        if (arg == "--y") return TakeNumber(arg, options.View.OriginY);
        if (arg == "--last-block") {
            std::int32_t block = 0;
            if (!TakeNumber(arg, block)) return false;
            options.LastBlock = block;
            return true;
        }
        if (arg.size() > 1 && arg.starts_with("-")) return Fail("unknown option '" + arg + "'");
        if (!options.File.empty()) return Fail("one FILE only");
        options.File = arg;
        return true;
    }

    bool TakeText(const std::string& option, std::string& value) {
        if (next_ + 1 >= args_.size() || args_[next_ + 1].empty()) return Fail(option + " needs a value");
        value = args_[++next_];
        return true;
    }

    bool TakeNumber(const std::string& option, std::int32_t& value) {
        const auto number = next_ + 1 < args_.size() ? ParseInt32(args_[next_ + 1]) : std::nullopt;
        if (!number) return Fail(option + " needs a whole number");
        value = *number;
        ++next_;
        return true;
    }

    bool Fail(const std::string& reason) {
        err_ << "tolescope-cli render: " << reason << "\n";
        return false;
    }

    const Args& args_;
    std::ostream& err_;
    std::size_t next_ = 0;
};

// The messages go to the error stream as they are shown, with the block being executed.
void ReportMessagesAsShown(Session& session, const std::string& file, std::ostream& err) {
    session.OnMessage = [&session, &file, &err](const std::string& text) {
        err << "tolescope-cli render: " << DisplayName(file) << ": ";
        if (session.Drawing.CurrentBlock >= 0) err << "block " << session.Drawing.CurrentBlock << ": ";
        err << text << "\n";
    };
}

}  // namespace

int Render(const Args& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kRenderUsage;
            return 0;
        }
    }
    RenderOptions options;
    if (!RenderArgsParser(args, err).Parse(options)) {
        err << kRenderUsage;
        return 2;
    }
    Session session;
    ReportMessagesAsShown(session, options.File, err);
    try {
        const LoadSequenceOutcome outcome = LoadProgramAsWindow(session, options.File, options.View);
        if (options.LastBlock && outcome.Loaded) DrawProgramUpTo(session, *options.LastBlock);
    } catch (const IoError& error) {
        err << "tolescope-cli render: " << error.what() << "\n";
        return 2;
    }
    std::string reason;
    if (!SavePng(session.Drawing.DrawingBitmap.Pixels(), options.Output, reason)) {
        err << "tolescope-cli render: " << DisplayName(options.Output) << " : " << reason << "\n";
        return 2;
    }
    return 0;
}

}  // namespace tolescope::cli
