#include "cli/session_loading.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "cli/program_path.h"
#include "files/io_error.h"
#include "files/loader.h"
#include "files/text_file.h"

namespace tolescope::cli {

void ApplyViewSettings(Session& session, const ViewSettings& view) {
    ViewTransform& transform = session.Drawing.View;
    transform.ViewScale = static_cast<long double>(view.ZoomPosition) * 0.1L;
    transform.ViewOriginX = view.OriginX;
    transform.ViewOriginY = view.OriginY;
}

void LoadFolderExtensions(Session& session, const std::filesystem::path& folder) {
    try {
        LoadExtensionList(session.Program, folder);
    } catch (const IoError&) {
        session.Program.ExtensionList.clear();  // as the window goes on without it
    }
}

namespace {

// The load sequence stops before opening a file whose extension is listed, so a missing
// file would otherwise pass in silence.
void RequireReadableFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) throw IoError(DisplayName(file), std::strerror(ENOENT));
    if (error) throw IoError(DisplayName(file), error.message());
    if (status.type() == std::filesystem::file_type::directory) throw IoError(DisplayName(file), std::strerror(EISDIR));
}

}  // namespace

LoadSequenceOutcome LoadProgramAsWindow(Session& session, const std::filesystem::path& file,
                                        const ViewSettings& view) {
    RequireReadableFile(file);
    const ProgramPath path = SplitProgramPath(file);
    ApplyViewSettings(session, view);
    LoadFolderExtensions(session, path.Folder);
    LoadSequenceOutcome outcome;
    RunLoadSequence(session, path.Name, path.Folder, outcome);
    return outcome;
}

}  // namespace tolescope::cli
