#include "interpreter/flow_control.h"

#include "files/number_reader.h"
#include "render/drawing.h"

namespace tolescope {

namespace {

// Where a jump returns to: the popped index, or the next block when nothing is left.
std::int32_t PopReturnPoint(RunLocalState& run, std::int32_t i) {
    if (run.ReturnStack.empty()) return i + 1;
    const std::int32_t back = run.ReturnStack.back();
    run.ReturnStack.pop_back();
    return back;
}

std::int64_t LayoutPartCount(const RunLocalState& run) {
    return (static_cast<std::int64_t>(run.PartCountX) + 1) * (static_cast<std::int64_t>(run.PartCountY) + 1);
}

long double RealOrZero(const BlockWord& word) {
    const RealReading r = word.Real();
    return r.ok ? r.value : 0;
}

std::int32_t IntegerOrOne(const BlockWord& word) {
    const IntegerReading r = word.Integer();
    return r.ok ? r.value : 1;
}

// A run meets the same G98 again and again when its layout is in a loop: the words of the
// one at `i` are read once, and so is the layout step it goes on to.
LayoutSetUpWords& WordsOfLayoutSetUp(RunLocalState& run, const DecodedBlock& block, std::int32_t i) {
    LayoutSetUpWords& words = run.LastLayoutSetUp;
    if (words.Block == i) return words;
    words.Block = i;
    words.Origin = WorldPoint{};
    words.Origin.X = RealOrZero(block.X());
    words.Origin.Y = RealOrZero(block.Y());
    words.PitchX = RealOrZero(block.I());
    words.PitchY = RealOrZero(block.J());
    words.CountX = IntegerOrOne(block.P());
    words.CountY = IntegerOrOne(block.K());
    words.Next.reset();
    return words;
}

}  // namespace

BStepOutcome ApplyBSteps(RunLocalState& run, const DecodedBlock& block, std::int32_t& i) {
    if (block.Code() == ShortTextKey("B")) {
        // The index stays pushed even when no label answers: the machine's rule.
        run.ReturnStack.push_back(i);
        if (const auto label = run.Index.FirstLabelBefore(block.B().Key(), i)) {
            run.ReturnPending = true;
            return {true, *label};
        }
    }
    if (run.ReturnPending) {
        i = PopReturnPoint(run, i);
        run.ReturnPending = false;
    }
    return {};
}

std::int32_t ExecMacroStart(RunLocalState& run, const DecodedBlock& block, std::int32_t i) {
    if (run.MacroActive) return i + 1;
    if (block.U().Integer().value < 60) return i + 1;
    // A stored macro: its body runs only when called, so the run resumes after its V.
    if (const auto end = run.Index.FirstMacroEndAfter(block.U().Key(), i)) return *end + 1;
    return i + 1;
}

std::int32_t ExecMacroEnd(RunLocalState& run, std::int32_t i) {
    const std::int32_t next = run.MacroActive ? PopReturnPoint(run, i) : i + 1;
    run.MacroActive = false;
    return next;
}

std::int32_t ExecMacroCall(RunLocalState& run, const DecodedBlock& block, std::int32_t i) {
    const auto start = run.Index.LastMacroBefore(block.W().Key(), i);
    if (!start) return i + 1;  // nothing to call: the W is stepped over
    run.MacroActive = true;
    run.ReturnStack.push_back(i + 1);
    return *start;
}

std::int32_t ExecLayoutSetUp(Session& session, RunLocalState& run, const DecodedBlock& block,
                             std::int32_t i) {
    LayoutSetUpWords& words = WordsOfLayoutSetUp(run, block, i);
    CoordinateState& state = session.Coordinates;
    state.OriginOffset = WorldPoint{};
    state.LayoutOrigin = words.Origin;
    if (words.Origin.X == 0 && words.Origin.Y == 0) return i + 1;

    DrawOriginMarker(session.Drawing, words.Origin);
    run.PartPitchX = words.PitchX;
    run.PartPitchY = words.PitchY;
    run.PartCountX = words.CountX;
    run.PartCountY = words.CountY;
    run.PartsRemaining = LayoutPartCount(run);
    if (!words.Next) {
        const auto step = run.Index.NextLayoutStepAfter(i);
        words.Next = step ? *step : i + 1;
    }
    return *words.Next;
}

PartPlace LayoutPartPlace(const RunLocalState& run, std::int64_t k, std::uint32_t qKey) {
    const std::int64_t columns = static_cast<std::int64_t>(run.PartCountX) + 1;
    const std::int64_t lastColumn = run.PartCountX;
    std::int64_t row = 0;
    std::int64_t col = 0;
    // A layout's part numbers and columns nearly always fit in 32 bits, whose division is
    // several times quicker than the 64-bit one, for the same quotient and remainder.
    if (k >= 0 && k <= UINT32_MAX && columns > 0 && columns <= UINT32_MAX) {
        row = static_cast<std::uint32_t>(k) / static_cast<std::uint32_t>(columns);
        col = static_cast<std::uint32_t>(k) % static_cast<std::uint32_t>(columns);
    } else {
        row = k / columns;
        col = k % columns;
    }
    // Q2 and Q4 start each even row from the far end; Q3 and Q4 start from the last row.
    const bool fromLastRow = qKey == ShortTextKey("3") || qKey == ShortTextKey("4");
    const bool mirrored = qKey == ShortTextKey("2") || qKey == ShortTextKey("4");
    if (fromLastRow) row = run.PartCountY - row;
    const bool evenRow = row % 2 == 0;
    const bool forward = evenRow != mirrored;
    return {forward ? col : lastColumn - col, row};
}

std::int32_t ExecLayoutStep(Session& session, RunLocalState& run, const DecodedBlock& block,
                            std::int32_t i) {
    const std::int64_t parts = LayoutPartCount(run);
    if (run.PartsRemaining <= 0) {
        run.MacroActive = false;
        run.PartsRemaining = parts;  // armed again for a later G75/G76
        return i + 1;
    }
    run.MacroActive = true;
    // Found once for the step at `i`: a loop's step comes round at every turn.
    LayoutStepWords& words = run.LastLayoutStep;
    if (words.Block != i) {
        words.Block = i;
        words.Target = run.Index.LastMacroBefore(block.W().Key(), i).value_or(0);
        words.QKey = block.Q().Key();
    }
    const PartPlace place = LayoutPartPlace(run, parts - run.PartsRemaining, words.QKey);
    WorldPoint& offset = session.Coordinates.OriginOffset;
    offset.X = static_cast<long double>(place.Column) * run.PartPitchX;
    offset.Y = static_cast<long double>(place.Row) * run.PartPitchY;

    run.ReturnStack.push_back(i);
    --run.PartsRemaining;
    return words.Target;
}

}  // namespace tolescope
