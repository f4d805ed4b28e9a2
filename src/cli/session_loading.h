// Loading a program file in the command-line tool exactly as the window loads it: the file's
// own folder stands for the current folder (its TOOLDT and extensions.txt), the view is set
// as the window's pan and zoom controls would set it, then the window's load sequence runs
// (which draws the whole program).
#pragma once

#include <cstdint>
#include <filesystem>

#include "interpreter/interpreter.h"
#include "interpreter/session.h"

namespace tolescope::cli {

// The window's pan boxes and zoom position; the defaults are its start view.
struct ViewSettings {
    std::int32_t ZoomPosition = 10;  // ViewScale = position x 0.1, 1 .. 200
    std::int32_t OriginX = 0;        // whole millimetres at the view's lower-left corner
    std::int32_t OriginY = 0;
};

void ApplyViewSettings(Session& session, const ViewSettings& view);

// The view, the folder's extension list, then the load sequence for `file`. IoError
// propagates (the caller reports it).
LoadSequenceOutcome LoadProgramAsWindow(Session& session, const std::filesystem::path& file,
                                        const ViewSettings& view = {});

}  // namespace tolescope::cli
