// Loading a program in the command-line tool exactly as the window loads it, and the drawing
// the commands share.
//
// The program's own folder stands for the current folder: its extensions.txt lists the
// extensions never opened (a missing one is an empty list, as the window goes on without it)
// and its TOOLDT gives the tools of a plain-layout program. The view is set as the window's
// pan and zoom controls would set it, then the window's load sequence runs (which draws the
// whole program). Files that cannot be read throw IoError; the tool reports it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "files/loader.h"
#include "interpreter/interpreter.h"
#include "interpreter/session.h"

namespace tolescope::cli {

// The window's pan boxes and zoom position; the defaults are its start view.
struct ViewSettings {
    std::int32_t ZoomPosition = 10;  // ViewScale = position x 0.1, 1 .. 200
    double OriginX = 0;              // millimetres at the view's lower-left corner
    double OriginY = 0;
    std::int32_t Width = 610;        // the picture's size in pixels (the window's drawing area)
    std::int32_t Height = 610;
};

void ApplyViewSettings(Session& session, const ViewSettings& view);

// Reads the folder's extensions.txt into data.ExtensionList; a missing or unreadable one
// leaves the list empty.
void ReadExtensionListQuietly(ProgramData& data, const std::filesystem::path& folder);

// Throws IoError, as opening it would, when `file` does not exist or is a folder: the load
// sequence may otherwise stop before opening it (listed extension, TOOLDT) and say nothing.
void RequireProgramFile(const std::filesystem::path& file);

// The extension list, then the window's load steps up to decoding (LoadAndDecode), no
// drawing. Returns LoadAndDecode's answer: a program was loaded and decoded.
bool DecodeProgramAsWindow(ProgramData& data, MessageSink& messages, const std::filesystem::path& file);

// The view, the folder's extension list, then the load sequence for `file`.
LoadSequenceOutcome LoadProgramAsWindow(Session& session, const std::filesystem::path& file,
                                        const ViewSettings& view = {},
                                        LoadDrawing drawing = LoadDrawing::Painted);

// Where the messages of a command's load and run go.
enum class MessageRoute {
    DisplayList,       // only in the display list, in their place among the drawing calls
    ErrorStreamBlock,  // also "tolescope-cli CMD: FILE: [block N: ]TEXT" as they are shown
    ErrorStreamFile,   // also "tolescope-cli CMD: FILE: TEXT" as they are shown
};

struct ProgramRun {
    std::string File;
    ViewSettings View;
    // What the step mode shows at that block: after the full drawing, the run reset, the
    // sheet and blocks 0 .. N (the display list then holds that step drawing alone).
    std::optional<std::int32_t> LastBlock;
    MessageRoute Messages = MessageRoute::DisplayList;
};

// Loads and draws `run.File` into `session` as the window does. Returns whether the program
// was loaded (a refused file leaves the white picture and its messages).
bool LoadAndDraw(Session& session, const ProgramRun& run, const CommandIo& io);

// For commands that write nothing of a refused program: says so, and gives the exit code 1.
int ReportRefused(const ProgramRun& run, const CommandIo& io);

}  // namespace tolescope::cli
