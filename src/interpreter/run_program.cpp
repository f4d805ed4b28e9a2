// The block loop: tool change, B steps, flow-control actions, G92, the mode step and the
// dispatch to the operations, for blocks 0 .. LastBlock, within the run's budget.
#include <cmath>
#include <string>

#include "files/cp1252.h"
#include "files/number_reader.h"
#include "interpreter/flow_control.h"
#include "interpreter/interpreter.h"
#include "interpreter/list_room.h"
#include "interpreter/run_messages.h"
#include "interpreter/run_state.h"
#include "operations/operations.h"
#include "operations/run_budget.h"
#include "render/drawing.h"

namespace tolescope {

namespace {

// A T word that changes the tool; one naming the tool already there (a loop going round) is
// not noted, so the log stays as short as the program's tool changes.
void NoteToolSelection(Session& session, const DecodedBlock& block, std::int32_t number) {
    std::vector<ToolSelection>& selections = session.Log.ToolSelections;
    if (!selections.empty() && selections.back().Tool == number) return;
    selections.push_back({session.Drawing.List.Items.size(), block.Index(), number});
}

void NoteNibblingStart(Session& session) {
    session.Log.NibblingStarts.push_back(session.Drawing.List.Items.size());
}

// False when the run must end: a T word naming no tool of the table, or a tool without size.
bool ChangeTool(Session& session, const DecodedBlock& block) {
    const BlockWord t = block.T();
    if (t.Empty()) return true;
    const std::int32_t number = t.Integer().value;
    const std::vector<ToolRecord>& table = session.Program.ToolTable;
    if (number < 1 || static_cast<std::size_t>(number) > table.size()) {
        session.Show(kUnknownToolMessage + Cp1252ToUtf8(t.KeyText()));
        return false;
    }
    session.CurrentToolIndex = number;
    session.CurrentTool = table[static_cast<std::size_t>(number - 1)];
    NoteToolSelection(session, block, number);
    if (session.CurrentTool.Length == 0 && session.CurrentTool.Width == 0) {
        session.Show(kToolWithoutSizeMessage);
        return false;
    }
    return true;
}

// A header line set to `text`; one that holds it already is left as it is.
void WriteHeaderLine(ProgramData& program, std::size_t line, const std::string& text) {
    if (program.FileLines.size() > line && program.FileLines[line] != text) program.SetFileLine(line, text);
}

// Header lines 3 and 4 in hundredths, as whole numbers right-aligned in 6 characters. The
// texts of the G92 at `i` are formatted once a run: a loop's G92 writes them at every turn.
void ExecG92(Session& session, RunLocalState& run, const DecodedBlock& block, std::int32_t i) {
    ProgramData& program = session.Program;
    if (!program.PlainFormat) return;
    SheetSizeTexts& texts = run.SheetSizes;
    if (texts.Block != i) {
        texts.Length = FormatFixed(block.X().Real().value * 100, 0, 6);
        texts.Width = FormatFixed(block.Y().Real().value * 100, 0, 6);
        texts.Block = i;
    }
    WriteHeaderLine(program, kSheetLengthLine, texts.Length);
    WriteHeaderLine(program, kSheetWidthLine, texts.Width);
    DrawSheet(session.Drawing, program.FileLines);
}

void ApplyMode(CoordinateState& state, const DecodedBlock& block) {
    const char mode = block.Mode();
    if (mode == 'A') {
        state.IncrementalBase = WorldPoint{};
    } else if (mode == 'R') {
        state.IncrementalBase = WorldPoint{};
        state.IncrementalBase.X = state.CurrentPosition.X;
        state.IncrementalBase.Y = state.CurrentPosition.Y;
    }
}

void SetPoint(WorldPoint& point, const DecodedBlock& block) {
    point.X = block.X().Real().value;
    point.Y = block.Y().Real().value;
}

enum class DispatchResult { Next, EndRun };

// The codes after the mode step, in the machine's table order; `code` is block.Code().
DispatchResult Dispatch(Session& session, const DecodedBlock& block, std::uint32_t code) {
    switch (code) {
        case ShortTextKey("G93"):
            SetPoint(session.Coordinates.OriginOffset, block);
            ExecG93(session, block);
            break;
        case ShortTextKey("ST"): ExecST(session, block); break;
        case ShortTextKey("G72"): SetPoint(session.Coordinates.CurrentPosition, block); break;
        case ShortTextKey("G69"):
        case ShortTextKey("G79"):
            NoteNibblingStart(session);
            ExecG69G79(session, block);
            break;
        case ShortTextKey("G68"):
        case ShortTextKey("G78"):
            NoteNibblingStart(session);
            ExecG68G78(session, block);
            break;
        case ShortTextKey("G66"): ExecG66(session, block); break;
        case ShortTextKey("G28"): ExecG28(session, block); break;
        case ShortTextKey("G26"): ExecG26(session, block); break;
        case ShortTextKey("G29"): ExecG29(session, block); break;
        case ShortTextKey("G36"): ExecG36(session, block); break;
        case ShortTextKey("G37"): ExecG37(session, block); break;
        case ShortTextKey("G67"): ExecG67(session, block); break;
        case ShortTextKey("G70"): ExecG70(session, block); break;
        case ShortTextKey("G25"):
        case ShortTextKey("G27"): ExecG25G27(session, block); break;
        case ShortTextKey("G50"): return DispatchResult::EndRun;
        default: break;
    }
    return DispatchResult::Next;
}

// The flow-control codes set the next block themselves; -1 when the block is not one of them.
std::int32_t FlowAction(Session& session, RunLocalState& run, const DecodedBlock& block, std::uint32_t code,
                        std::int32_t i) {
    switch (code) {
        case ShortTextKey("U"): return ExecMacroStart(run, block, i);
        case ShortTextKey("V"): return ExecMacroEnd(run, i);
        case ShortTextKey("W"): return ExecMacroCall(run, block, i);
        case ShortTextKey("G98"): return ExecLayoutSetUp(session, run, block, i);
        case ShortTextKey("G75"):
        case ShortTextKey("G76"): return ExecLayoutStep(session, run, block, i);
        default: return -1;
    }
}

// Runs blocks until the loop test, a G50, a failed tool change or a spent budget ends it.
void RunBlocks(Session& session, std::int32_t LastBlock) {
    const DecodedBlockList& blocks = session.Program.DecodedProgram;
    const std::int64_t lastIndex = static_cast<std::int64_t>(blocks.size()) - 1;
    RunLocalState run(blocks);
    std::int32_t i = 0;
    while (i <= lastIndex && i <= LastBlock) {
        const DecodedBlock block = blocks[static_cast<std::size_t>(i)];
        session.Drawing.CurrentBlock = block.Index();
        if (!TakeBlock(session)) return;
        MakeRoomForLoop(session, blocks.size());
        if (!ChangeTool(session, block)) return;

        const std::uint32_t code = block.Code();
        // The B steps act only on a B block or with a return pending (nearly never).
        if (code == ShortTextKey("B") || run.ReturnPending) {
            const BStepOutcome bStep = ApplyBSteps(run, block, i);
            if (bStep.Jumped) {
                i = bStep.Next;
                continue;
            }
        }
        const std::int32_t flowNext = FlowAction(session, run, block, code, i);
        if (flowNext >= 0) {
            if (session.Budget.Interrupted) return;
            i = flowNext;
            continue;
        }
        if (code == ShortTextKey("G92")) {
            ExecG92(session, run, block, i);
            ++i;
            continue;
        }
        ApplyMode(session.Coordinates, block);
        if (Dispatch(session, block, code) == DispatchResult::EndRun) return;
        if (session.Budget.Interrupted) return;
        ++i;
    }
}

}  // namespace

void RunProgram(Session& session, std::int32_t LastBlock) {
    ResetBudget(session.Budget);
    session.FillBounds = HitFillBoundsOf(session.Drawing);
    session.Log.Clear();
    RunBlocks(session, LastBlock);
    session.Drawing.CurrentBlock = -1;
}

}  // namespace tolescope
