// The interpreter: runs the decoded blocks and draws what they punch.
//
// RunProgram executes blocks 0 .. LastBlock on the current picture (no reset); RedrawProgram
// applies the run reset, draws the sheet and runs every block. Every run ends within the
// session's budget.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "files/loader.h"
#include "interpreter/session.h"

namespace tolescope {

void RunProgram(Session& session, std::int32_t LastBlock);
// First tool of the table (or an empty record), coordinate state zero.
void ResetRun(Session& session);
// Returns true when the window must start Timer1 (always: RedrawProgram starts it first).
bool RedrawProgram(Session& session);
// The step mode's partial drawing on the current picture: run reset, DrawSheet, then blocks
// 0 .. LastBlock. Nothing when no file is loaded.
void DrawProgramUpTo(Session& session, std::int32_t LastBlock);

// The window's load sequence for `selectedFileName` in `folder`: new picture, lists emptied,
// coordinate state zero, LoadAndDecode, RedrawProgram when loaded. IoError propagates after
// the state is left as the failed step left it.
struct LoadSequenceOutcome {
    ViewChoices Choices;
    bool Loaded = false;  // a program was decoded and drawn
};
void RunLoadSequence(Session& session, std::string_view selectedFileName,
                     const std::filesystem::path& folder, LoadSequenceOutcome& outcome);

}  // namespace tolescope
