// The entry points around the block loop: the run reset, the full redraw and the window's
// load sequence.
#include "interpreter/interpreter.h"

#include "files/large_pages.h"
#include "render/bitmap.h"
#include "render/drawing.h"

namespace tolescope {

void ResetRun(Session& session) {
    session.CurrentToolIndex = 0;
    const std::vector<ToolRecord>& table = session.Program.ToolTable;
    session.CurrentTool = table.empty() ? ToolRecord{} : table.front();
    session.Coordinates = CoordinateState{};
}

namespace {

// Room for the display list of a whole drawing before it starts: about two hits a block.
// Growing a list of a million items by doubling copies it again and again and, at the last
// copy, holds both copies at once; room asked for and never written costs no memory, since
// pages are given when first touched. A program with more hits than that grows the list.
void MakeRoomInList(DisplayList& list, std::size_t blocks) {
    list.Items.reserve(list.Items.size() + 2 * blocks + 16);
    AdviseLargePages(list.Items);
}

}  // namespace

bool RedrawProgram(Session& session) {
    if (session.Program.FileLines.empty()) return true;
    ResetRun(session);
    session.Drawing.CurrentBlock = -1;
    DrawSheet(session.Drawing, session.Program.FileLines);
    const std::size_t count = session.Program.DecodedProgram.size();
    MakeRoomInList(session.Drawing.List, count);
    RunProgram(session, static_cast<std::int32_t>(count) - 1);
    return true;
}

void DrawProgramUpTo(Session& session, std::int32_t LastBlock) {
    if (session.Program.FileLines.empty()) return;
    ResetRun(session);
    session.Drawing.CurrentBlock = -1;
    DrawSheet(session.Drawing, session.Program.FileLines);
    RunProgram(session, LastBlock);
}

void RunLoadSequence(Session& session, std::string_view selectedFileName,
                     const std::filesystem::path& folder, LoadSequenceOutcome& outcome) {
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    session.Coordinates = CoordinateState{};
    session.Drawing.List.Clear();
    session.Drawing.CurrentBlock = -1;
    outcome.Loaded = LoadAndDecode(session.Program, session, selectedFileName, folder, outcome.Choices);
    if (outcome.Loaded) RedrawProgram(session);
}

}  // namespace tolescope
