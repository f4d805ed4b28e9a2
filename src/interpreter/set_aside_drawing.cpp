// The full drawing kept aside in step mode, and put back for a view change.
#include "interpreter/set_aside_drawing.h"

#include <utility>

#include "interpreter/interpreter.h"

namespace tolescope {

namespace {

// In file order, which the put-back relies on: a file too short for both lines lacks the later
// one, so the saved text at n still belongs to the line at n here.
constexpr std::size_t kSheetSizeLines[] = {kSheetLengthLine, kSheetWidthLine};

// The full run's end state, taken while the list still holds its drawing.
void SetAsideFullDrawing(Session& session) {
    SetAsideDrawing& aside = session.SetAside;
    aside = SetAsideDrawing{};
    aside.Held = true;
    aside.List = std::move(session.Drawing.List);
    aside.Index = std::move(session.Drawing.Index);
    // Moving from the index leaves it with no promised content, so the step gets a newly made one.
    session.Drawing.Index = ItemIndex{};
    aside.Log = std::move(session.Log);
    aside.Coordinates = session.Coordinates;
    aside.CurrentTool = session.CurrentTool;
    aside.CurrentToolIndex = session.CurrentToolIndex;
    aside.BlocksRun = session.Budget.BlocksRun;
    aside.HitsDrawn = session.Budget.HitsDrawn;
    aside.Interrupted = session.Budget.Interrupted;
    aside.SinceKeepGoing = session.Budget.SinceKeepGoing;
    const LineList& fileLines = session.Program.FileLines;
    for (const std::size_t k : kSheetSizeLines) {
        if (k < fileLines.size()) aside.SheetSizeLines.emplace_back(fileLines[k]);
    }
    aside.SheetHeader = session.Drawing.SheetHeader;
    session.Log = RunLog{};
    // A list of its own for the step, of a generation no list has had: the indexes and shape
    // caches built for the full drawing must not take it for theirs.
    session.Drawing.List = DisplayList{};
    session.Drawing.List.Generation = aside.List.Generation;
}

}  // namespace

// Both marks must match, so a list that has grown since the full drawing was recorded no longer
// counts. FullDrawingEnd starts at SIZE_MAX, which no list reaches, so the answer is false until a
// full drawing is recorded.
bool HoldsFullDrawing(const Session& session) {
    const DisplayList& list = session.Drawing.List;
    return list.Generation == session.FullDrawingGeneration && list.Items.size() == session.FullDrawingEnd;
}

// On a second step in a row the list holds the previous step, so the full drawing already set
// aside stays untouched. StepEnd goes back to SIZE_MAX so that PutBackFullDrawing refuses until
// NoteStepDrawingEnd has marked the new step.
void StartStepDrawing(Session& session) {
    if (HoldsFullDrawing(session)) SetAsideFullDrawing(session);
    session.Drawing.List.Clear();
    session.SetAside.StepEnd = SIZE_MAX;
}

void NoteStepDrawingEnd(Session& session) {
    if (!session.SetAside.Held) return;
    session.SetAside.StepGeneration = session.Drawing.List.Generation;
    session.SetAside.StepEnd = session.Drawing.List.Items.size();
}

void DropSetAsideDrawing(Session& session) {
    if (session.SetAside.Held) session.SetAside = SetAsideDrawing{};
}

// Returns false, with nothing changed, unless the list is still just as the last step left it.
bool PutBackFullDrawing(Session& session) {
    SetAsideDrawing& aside = session.SetAside;
    DisplayList& list = session.Drawing.List;
    if (!aside.Held || list.Generation != aside.StepGeneration || list.Items.size() != aside.StepEnd) return false;
    // Both numbers are read before the move below overwrites the list. With the full list set
    // aside at 7 and the step at 9, it comes back as 10, and its index is told that it was built
    // for 7.
    const std::uint64_t generation = list.Generation + 1;
    const std::uint64_t setAsideAt = aside.List.Generation;
    list = std::move(aside.List);
    list.Generation = generation;
    session.Drawing.Index = std::move(aside.Index);
    session.Drawing.Index.FollowGeneration(list, setAsideAt);
    // HoldsFullDrawing is true again from here, so the next step can set this drawing aside once
    // more.
    session.FullDrawingGeneration = generation;
    session.FullDrawingEnd = list.Items.size();
    session.Log = std::move(aside.Log);
    session.Coordinates = aside.Coordinates;
    session.CurrentTool = aside.CurrentTool;
    session.CurrentToolIndex = aside.CurrentToolIndex;
    session.Budget.BlocksRun = aside.BlocksRun;
    session.Budget.HitsDrawn = aside.HitsDrawn;
    session.Budget.Interrupted = aside.Interrupted;
    session.Budget.SinceKeepGoing = aside.SinceKeepGoing;
    for (std::size_t n = 0; n < aside.SheetSizeLines.size(); ++n)
        session.Program.SetFileLine(kSheetSizeLines[n], aside.SheetSizeLines[n]);
    session.Drawing.SheetHeader = aside.SheetHeader;
    // Last, since `aside` refers to this very object; Held turns false with it.
    session.SetAside = SetAsideDrawing{};
    return true;
}

}  // namespace tolescope
