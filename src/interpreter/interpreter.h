// The interpreter: runs the decoded blocks and draws what they punch.
//
// RunProgram executes blocks 0 .. LastBlock on the current picture (no reset); RedrawProgram
// applies the run reset, draws the sheet and runs every block. Every run ends within the
// session's budget.
//
// RedrawProgram and DrawProgramUpTo first record the run into the display list without
// painting, then paint it by replay (render/replay.h), each message shown when the picture
// reaches it: the picture, the list and the messages are those of painting while running.
// ReplayDrawing paints the last full drawing again at the current view without a run.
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
// RedrawProgram's first half: the run recorded into the display list, nothing painted;
// ReplayDrawing then paints it as RedrawProgram would.
void RecordFullDrawing(Session& session);
// The step mode's partial drawing on the current picture: run reset, DrawSheet, then blocks
// 0 .. LastBlock. Nothing when no file is loaded or the program has no block.
void DrawProgramUpTo(Session& session, std::int32_t LastBlock);
// The last RedrawProgram's drawing painted on the current picture at the current view, its
// messages shown again in order; the pen the picture has stands for the one the run started
// with (a new picture's, as a new run would meet). A step drawing that replaced it gives way
// to it first (PutBackFullDrawing). False, having done nothing, when the display list holds
// that drawing no more and none was set aside (cleared, or changed since).
bool ReplayDrawing(Session& session);

// Step mode's display list (set_aside_drawing.h). Whether the list holds the last full
// drawing as it was recorded.
bool HoldsFullDrawing(const Session& session);
// Before a step drawing: the list emptied for it, the full drawing and its run's state set
// aside first when the list holds it.
void StartStepDrawing(Session& session);
// After a step drawing: the list as the step left it is the one a set-aside drawing may
// replace.
void NoteStepDrawingEnd(Session& session);
// The set-aside drawing and its state put back in place of the step drawing, as running the
// whole program again would leave them; false, having done nothing, when none is held or the
// list is no longer the step's.
bool PutBackFullDrawing(Session& session);
// For every change of the program, its tools or its data: a set-aside drawing is of no use.
void DropSetAsideDrawing(Session& session);

// The window's load sequence for `selectedFileName` in `folder`: new picture, lists emptied,
// coordinate state zero, LoadAndDecode, RedrawProgram when loaded. IoError propagates after
// the state is left as the failed step left it.
struct LoadSequenceOutcome {
    ViewChoices Choices;
    bool Loaded = false;  // a program was decoded and drawn
};
// Painted: the drawing recorded and painted, as the window shows it. RecordedOnly: recorded
// into the display list alone (RecordFullDrawing), for readers of the list: the painting reads
// the list and changes it not, but it is what hands the run's messages to OnMessage, which
// then hears only those of the load. ReplayDrawing paints such a drawing later.
enum class LoadDrawing { Painted, RecordedOnly };
void RunLoadSequence(Session& session, std::string_view selectedFileName,
                     const std::filesystem::path& folder, LoadSequenceOutcome& outcome,
                     LoadDrawing drawing = LoadDrawing::Painted);

}  // namespace tolescope
