// The entry points around the block loop: the run reset, the full redraw and the window's
// load sequence.
#include "interpreter/interpreter.h"

#include "interpreter/list_room.h"
#include "render/bitmap.h"
#include "render/drawing.h"
#include "render/replay.h"

namespace tolescope {

void ResetRun(Session& session) {
    session.CurrentToolIndex = 0;
    const std::vector<ToolRecord>& table = session.Program.ToolTable;
    session.CurrentTool = table.empty() ? ToolRecord{} : table.front();
    session.Coordinates = CoordinateState{};
}

namespace {

// The run's state of recording without painting, restored however the run ends.
class RecordingScope {
public:
    explicit RecordingScope(Session& session) : session_(session) {
        session.Drawing.Painting = false;
        session.RecordingRun = true;
    }
    ~RecordingScope() {
        session_.Drawing.Painting = true;
        session_.RecordingRun = false;
    }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

private:
    Session& session_;
};

// Run reset, DrawSheet and blocks 0 .. LastBlock into the display list, nothing painted; the
// canvas's pen and brush are left as they were, for the replay to start from.
void RecordRun(Session& session, std::int32_t LastBlock) {
    DrawingContext& ctx = session.Drawing;
    Canvas& canvas = ctx.DrawingBitmap;
    DisplayList& list = ctx.List;
    const Colour brush = canvas.BrushColour;
    ++session.RunsRecorded;
    ResetRun(session);
    ctx.CurrentBlock = -1;
    list.RunStart = list.Items.size();
    list.RunStartPen = canvas.PenColour;
    {
        const RecordingScope recording(session);
        DrawSheet(ctx, session.Program.FileLines);
        MakeRoomInList(list, session.Program.DecodedProgram.size());
        RunProgram(session, LastBlock);
    }
    list.EndPen = canvas.PenColour;
    list.EndBrush = canvas.BrushColour;
    canvas.PenColour = list.RunStartPen;
    canvas.BrushColour = brush;
}

// The last recorded run painted on the current picture, from the canvas's pen.
void ReplayRun(Session& session) {
    DrawingContext& ctx = session.Drawing;
    MessageCall onMessage;
    if (session.OnMessage) onMessage = [&session](const std::string& text) { session.OnMessage(text); };
    ReplayList(ctx, ctx.List, ctx.List.RunStart, ctx.List.Items.size(), ctx.DrawingBitmap.PenColour, onMessage);
}

}  // namespace

void RecordFullDrawing(Session& session) {
    DropSetAsideDrawing(session);
    session.FullDrawingEnd = SIZE_MAX;
    if (session.Program.FileLines.empty()) return;
    const std::size_t count = session.Program.DecodedProgram.size();
    RecordRun(session, static_cast<std::int32_t>(count) - 1);
    session.FullDrawingGeneration = session.Drawing.List.Generation;
    session.FullDrawingEnd = session.Drawing.List.Items.size();
}

bool RedrawProgram(Session& session) {
    RecordFullDrawing(session);
    if (session.Program.FileLines.empty()) return true;
    ReplayRun(session);
    return true;
}

void DrawProgramUpTo(Session& session, std::int32_t LastBlock) {
    // With no block there is nothing to step through: the picture stays as it is.
    if (session.Program.FileLines.empty() || session.Program.DecodedProgram.empty()) return;
    RecordRun(session, LastBlock);
    NoteStepDrawingEnd(session);
    ReplayRun(session);
}

bool ReplayDrawing(Session& session) {
    if (!HoldsFullDrawing(session) && !PutBackFullDrawing(session)) return false;
    ReplayRun(session);
    return true;
}

void RunLoadSequence(Session& session, std::string_view selectedFileName,
                     const std::filesystem::path& folder, LoadSequenceOutcome& outcome, LoadDrawing drawing) {
    DropSetAsideDrawing(session);
    NewDrawingBitmap(session.Drawing.DrawingBitmap, session.Drawing.PictureWidth, session.Drawing.PictureHeight);
    session.Coordinates = CoordinateState{};
    session.Drawing.List.Clear();
    session.FileLineMessages.clear();
    session.Drawing.CurrentBlock = -1;
    outcome.Loaded = LoadAndDecode(session.Program, session, selectedFileName, folder, outcome.Choices);
    if (!outcome.Loaded) return;
    if (drawing == LoadDrawing::Painted)
        RedrawProgram(session);
    else
        RecordFullDrawing(session);
}

}  // namespace tolescope
