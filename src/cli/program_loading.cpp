/*
 * Prepares a session from a command's values and runs the window's load steps on one program file.
 * Both loading functions check the file first, then split its path so that its folder supplies the
 * extension list. DecodeProgramAsWindow ends with decoding, while LoadProgramAsWindow also sets
 * the view and goes through the load sequence. LoadAndDraw builds on the latter and adds the
 * message route and the optional drawing up to one block.
 */
#include "cli/program_loading.h"

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <system_error>

#include "cli/program_path.h"
#include "files/io_error.h"
#include "render/band_plan.h"
#include "files/text_file.h"

namespace tolescope::cli {

void ApplyViewSettings(Session& session, const ViewSettings& view) {
    ViewTransform& transform = session.Drawing.View;
    // Position 10 gives scale 1.0, position 200 gives 20.
    transform.ViewScale = static_cast<long double>(view.ZoomPosition) * 0.1L;
    transform.ViewOriginX = view.OriginX;
    transform.ViewOriginY = view.OriginY;
    session.Drawing.Threads = PaintingThreads(std::getenv("TOLESCOPE_THREADS"), std::thread::hardware_concurrency());
    session.Program.LoadingThreads = session.Drawing.Threads;
    session.Drawing.PictureWidth = view.Width;
    session.Drawing.PictureHeight = view.Height;
}

void ReadExtensionListQuietly(ProgramData& data, const std::filesystem::path& folder) {
    try {
        LoadExtensionList(data, folder);
    } catch (const IoError&) {
        // Drops whatever the list held before the failure, so a part-read or earlier list is not
        // used.
        data.ExtensionList.clear();
    }
}

void RequireProgramFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, which may be set as well for a missing file; the reason is then ENOENT's
    // text, whatever ec holds.
    if (status.type() == std::filesystem::file_type::not_found)
        throw IoError(DisplayName(file), std::strerror(ENOENT));
    if (ec) throw IoError(DisplayName(file), ec.message());
    if (status.type() == std::filesystem::file_type::directory)
        throw IoError(DisplayName(file), std::strerror(EISDIR));
}

bool DecodeProgramAsWindow(ProgramData& data, MessageSink& messages, const std::filesystem::path& file) {
    RequireProgramFile(file);
    const ProgramPath path = SplitProgramPath(file);
    ReadExtensionListQuietly(data, path.Folder);
    ViewChoices choices;
    return LoadAndDecode(data, messages, path.Name, path.Folder, choices);
}

LoadSequenceOutcome LoadProgramAsWindow(Session& session, const std::filesystem::path& file,
                                        const ViewSettings& view, LoadDrawing drawing) {
    RequireProgramFile(file);
    const ProgramPath path = SplitProgramPath(file);
    ApplyViewSettings(session, view);
    ReadExtensionListQuietly(session.Program, path.Folder);
    LoadSequenceOutcome outcome;
    RunLoadSequence(session, path.Name, path.Folder, outcome, drawing);
    return outcome;
}

namespace {

// Messages to the error stream as they are shown (the display list keeps them too).
void RouteMessages(Session& session, const ProgramRun& run, const CommandIo& io) {
    if (run.Messages == MessageRoute::DisplayList) return;
    if (run.Messages == MessageRoute::ErrorStreamBlock) {
        // The handler stays in the session after LoadAndDraw returns and holds run and io by
        // reference, so both must outlive the last message.
        session.OnMessage = [&session, &run, &io](const std::string& text) {
            io.Err << io.Command << ": " << DisplayName(run.File) << ": ";
            if (session.Drawing.CurrentBlock >= 0) io.Err << "block " << session.Drawing.CurrentBlock << ": ";
            io.Err << text << "\n";
        };
    } else {
        session.OnMessage = [&run, &io](const std::string& text) {
            io.Err << io.Command << ": " << run.File << ": " << text << "\n";
        };
    }
}

}  // namespace

bool LoadAndDraw(Session& session, const ProgramRun& run, const CommandIo& io) {
    // Set before loading, or messages shown during the load would miss the error stream.
    RouteMessages(session, run, io);
    const LoadSequenceOutcome outcome = LoadProgramAsWindow(session, run.File, run.View);
    // Tests that a number is present, not its value: LastBlock 0 still gives a step drawing.
    if (run.LastBlock && outcome.Loaded) {
        // Without this the step's calls would follow those of the full drawing.
        session.Drawing.List.Clear();
        DrawProgramUpTo(session, *run.LastBlock);
    }
    return outcome.Loaded;
}

int ReportRefused(const ProgramRun& run, const CommandIo& io) {
    io.Err << io.Command << ": " << run.File << ": the program was refused; nothing written\n";
    return 1;
}

}  // namespace tolescope::cli
