// Single hits, origin markers, sheet moves and moves without a hit.
#include <string>

#include "files/number_reader.h"
#include "operations/operations.h"
#include "operations/tool_hit.h"
#include "render/drawing.h"

namespace tolescope {

namespace {

inline constexpr const char* kMoveTooLongMessage = "Deplacement impossible, reduisez sa valeur";

// The fallback replaces a word that does not read as a number. ExecST passes the current X and Y,
// so an omitted axis keeps its value; ExecG70 and the distance of ExecG25G27 fall back to 0.
inline long double RealOr(const BlockWord& word, long double fallback) {
    const RealReading r = word.Real();
    return r.ok ? r.value : fallback;
}

// A clamp position of the header, in mm (the header holds hundredths).
long double HeaderClamp(const LineList& lines, std::size_t line, long double fallback) {
    // A program with too few lines takes the fallback, which is already in mm and is not divided:
    // a line reading 45000 gives 450, the same as a fallback of 450.
    if (lines.size() <= line) return fallback;
    const RealReading r = ReadReal(lines[line]);
    return r.ok ? r.value / 100 : fallback;
}

}  // namespace

// The position is stored before the shape and budget tests, so the block moves the current point
// even when it draws nothing.
void ExecST(MachineState& session, DecodedBlock block) {
    CoordinateState& state = session.Coordinates;
    const long double turn = RealOr(block.C(), 0);
    const long double x = RealOr(block.X(), state.CurrentPosition.X);
    const long double y = RealOr(block.Y(), state.CurrentPosition.Y);
    state.CurrentPosition.X = x;
    state.CurrentPosition.Y = y;

    // The machine holds the centre as doubles, summed in this order.
    WorldPoint centre;
    // Floating-point sums depend on their order, so regrouping the terms or casting each one could
    // change the last bits of the centre.
    centre.X = static_cast<double>(state.LayoutOrigin.X + x + state.OriginOffset.X + state.IncrementalBase.X);
    centre.Y = static_cast<double>(state.LayoutOrigin.Y + y + state.OriginOffset.Y + state.IncrementalBase.Y);

    const ToolRecord& tool = session.CurrentTool;
    const HitShape shape = ShapeOf(tool);
    if (shape == HitShape::None) return;
    if (!TakeHit(session)) return;

    const Colour fill = HitFillColour(session.FillBounds, centre);
    // The block's C turns this hit only; the tool record is const here and keeps its own angle.
    const double angle = tool.Angle + static_cast<double>(turn);
    if (shape == HitShape::Round) {
        DrawRoundHit(session.Drawing, centre, fill, tool.Width);
    } else if (shape == HitShape::Rect) {
        DrawRectHit(session.Drawing, centre, fill, tool.Length, tool.Width, angle);
    } else if (shape == HitShape::Square) {
        DrawRectHit(session.Drawing, centre, fill, tool.Width, tool.Width, angle);
    } else {
        DrawObroundHit(session.Drawing, centre, fill, tool.Length, tool.Width, angle);
    }
}

// The marker leaves out IncrementalBase, takes no hit from the budget and does not move the
// current position.
void ExecG93(MachineState& session, DecodedBlock) {
    const CoordinateState& state = session.Coordinates;
    WorldPoint centre;
    centre.X = state.OriginOffset.X + state.LayoutOrigin.X;
    centre.Y = state.OriginOffset.Y + state.LayoutOrigin.Y;
    DrawOriginMarker(session.Drawing, centre);
}

void ExecG25G27(MachineState& session, DecodedBlock block) {
    const LineList& lines = session.Program.FileLines;
    // Not DrawSheet's defaults: the machine's own for a move.
    const long double clamp1 = HeaderClamp(lines, kClamp1Line, 50);
    const long double clamp2 = HeaderClamp(lines, kClamp2Line, 450);
    const long double distance = RealOr(block.X(), 0);
    const WorldPoint position = session.Coordinates.CurrentPosition;
    // The negated test also catches a NaN. The message does not stop the block: at X 300 with a
    // distance of 500 and the default clamps, it is shown and the marks are still drawn at 550 and
    // 950.
    if (!(position.X >= distance)) session.Show(kMoveTooLongMessage);

    const Colour colour = block.Code() == ShortTextKey("G25") ? kGreen : kRed;
    DrawClampMarks(session.Drawing, clamp1 + distance, clamp2 + distance, colour);
    session.Drawing.DrawingBitmap.BrushColour = kWhite;

    // The discs mark the programmed position, without any offset.
    const long double offset = session.Marks.MoveMarkOffset;
    const double diameter = static_cast<double>(session.Marks.MoveMarkDiameter);
    // Each disc takes its own hit, so a budget with one hit left draws only the disc at X -
    // offset.
    for (const long double side : {-offset, offset}) {
        if (!TakeHit(session)) return;
        WorldPoint centre;
        centre.X = position.X + side;
        centre.Y = position.Y;
        DrawRoundHit(session.Drawing, centre, kRed, diameter);
    }
}

// Moves without drawing or taking a hit. Offsets of 100, 20 and 5 with X 10 store 135; without X
// they store 125.
void ExecG70(MachineState& session, DecodedBlock block) {
    CoordinateState& state = session.Coordinates;
    const long double x = RealOr(block.X(), 0);
    const long double y = RealOr(block.Y(), 0);
    state.CurrentPosition.X = state.LayoutOrigin.X + state.OriginOffset.X + state.IncrementalBase.X + x;
    state.CurrentPosition.Y = state.LayoutOrigin.Y + state.OriginOffset.Y + state.IncrementalBase.Y + y;
}

}  // namespace tolescope
