/*
 * Checks one program file, sets the session's view and runs the window's load sequence on it; a
 * missing file throws before the session is changed.
 */
#include "cli/session_loading.h"

#include "cli/program_loading.h"
#include "cli/program_path.h"

namespace tolescope::cli {

void ApplyViewSettings(Session& session, const ViewSettings& view) {
    ViewTransform& transform = session.Drawing.View;
    // Position 10 gives scale 1.0, position 25 gives 2.5.
    transform.ViewScale = static_cast<long double>(view.ZoomPosition) * 0.1L;
    transform.ViewOriginX = view.OriginX;
    transform.ViewOriginY = view.OriginY;
}

LoadSequenceOutcome LoadProgramAsWindow(Session& session, const std::filesystem::path& file,
                                        const ViewSettings& view) {
    RequireProgramFile(file);
    const ProgramPath path = SplitProgramPath(file);
    ApplyViewSettings(session, view);
    // Read before the sequence starts, so that loading finds the list in place.
    ReadExtensionListQuietly(session.Program, path.Folder);
    LoadSequenceOutcome outcome;
    RunLoadSequence(session, path.Name, path.Folder, outcome);
    return outcome;
}

}  // namespace tolescope::cli
