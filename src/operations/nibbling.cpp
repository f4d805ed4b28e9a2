// Line and arc nibbling: the chain of hits with which the press nibbles a straight line
// (G69/G79) from the current position, or an arc (G68/G78) around it.
//
// The sign of P puts the tool centre beside the programmed path, half the tool's width away.
// Inputs that leave no path (Q = 0, a count below one, R = 0, |Q / R| > 1) draw nothing and
// show nothing, but the current position still moves by the block's end-point formula. Every
// hit is worked out from its index and takes one unit of the hit budget.
#include "operations/block_words.h"
#include "operations/operations.h"
#include "operations/tool_hit.h"
#include "render/drawing.h"

namespace tolescope {

namespace {

inline constexpr const char* kRoundToolNeededMessage = "Il faut un outil Rond pour cette operation";

struct NibblingWords {
    long double Length = 0;  // I: length of the line, or radius of the arc, mm
    long double Angle = 0;   // J: direction of the line, or angle of the first hit, degrees
    long double Sweep = 0;   // K: sweep of the arc, degrees
    long double Side = 0;    // P: only its sign counts
    long double Pitch = 0;   // Q: nominal pitch, mm
};

NibblingWords ReadNibblingWords(const DecodedBlock& block) {
    NibblingWords words;
    words.Length = RealWord(block.I());
    words.Angle = RealWord(block.J());
    words.Sweep = RealWord(block.K());
    words.Side = RealWord(block.P());
    words.Pitch = RealWord(block.Q());
    return words;
}

// The words that place the hits. P counts by its sign alone, and a pitch of any size leaves
// finite hits (a huge one no chain, a tiny one a chain that the hit budget cuts short).
bool CanRunNibbling(const MachineState& session, const NibblingWords& words, const WorldPoint& base) {
    return AllInGeometryRange(words.Length, words.Angle, base.X, base.Y) && ToolInGeometryRange(session.CurrentTool);
}

// With no tool table the current tool is an empty record, and nothing is drawn with it.
bool HasTool(const MachineState& session) { return !session.Program.ToolTable.empty(); }

// One round hit of the nibbling chain; false when the hit budget is spent.
bool DrawNibbleHit(MachineState& session, const WorldPoint& centre, double diameter) {
    if (!TakeHit(session)) return false;
    DrawRoundHit(session.Drawing, centre, HitFillColour(session.FillBounds, centre), diameter);
    return true;
}

// Radius of the tool-centre path of an arc: outside the programmed arc for a positive P,
// inside for a negative one.
long double ToolPathRadius(long double radius, long double side, long double halfWidth) {
    if (side > 0) return radius + halfWidth;
    if (side < 0) return radius - halfWidth;
    return radius;
}

// The current position moves to the end of the tool-centre path at angle J + K.
void MoveToArcEnd(MachineState& session, const NibblingWords& words, long double pathRadius) {
    MoveAlong(session, pathRadius, DegToRad(words.Angle) + DegToRad(words.Sweep));
}

// n hits at J, J + s, ..., one step short of J + K, each of the tool's width as a diameter.
void DrawRoundToolArc(MachineState& session, const NibblingWords& words, const WorldPoint& centre,
                      long double pathRadius) {
    if (words.Pitch == 0 || !HasTool(session)) return;
    const long double sweepRadians = DegToRad(words.Sweep);
    // The count uses the programmed radius: Q is measured along the programmed arc.
    const long double count = std::nearbyint(std::fabs(sweepRadians) * words.Length / words.Pitch);
    const std::int64_t hits = LoopCount(count);
    if (hits == 0) return;
    const long double step = sweepRadians / count;
    const long double firstRadians = DegToRad(words.Angle);
    const double diameter = session.CurrentTool.Width;
    for (std::int64_t h = 0; h < hits; ++h) {
        const WorldPoint hit =
            PolarPoint(session, centre, pathRadius, firstRadians + static_cast<long double>(h) * step);
        if (!DrawNibbleHit(session, hit, diameter)) return;
    }
}

// m + 1 rectangles from J to J + K, the tool turning with the arc from the angle C.
void DrawOrientedToolArc(MachineState& session, const NibblingWords& words, const WorldPoint& centre,
                         long double pathRadius, long double startToolAngle) {
    const ToolRecord& tool = session.CurrentTool;
    if (words.Sweep == 0 || pathRadius == 0 || !IsRectShape(tool)) return;
    // Q / R, not Q / 2R: the nominal step is twice the angle whose sine is Q / R.
    const long double ratio = words.Pitch / pathRadius;
    if (!(ratio > 0 && ratio <= 1)) return;
    const long double nominalStep = RadToDeg(2 * ArcSin(ratio));
    const long double intervals = std::nearbyint(std::fabs(words.Sweep) / nominalStep) + 1;
    const std::int64_t lastHit = LoopCount(intervals);
    const long double toolAngleStep = words.Sweep / intervals;
    const long double sweepRadians = DegToRad(words.Sweep);
    const long double firstRadians = DegToRad(words.Angle);
    const long double length = tool.Length;
    const long double width = tool.Width;
    long double toolAngle = startToolAngle;
    for (std::int64_t h = 0; h <= lastHit; ++h) {
        const long double radians = firstRadians + static_cast<long double>(h) * sweepRadians / intervals;
        const WorldPoint hit = PolarPoint(session, centre, pathRadius, radians);
        if (!TakeHit(session)) return;
        DrawRectHit(session.Drawing, hit, HitFillColour(session.FillBounds, hit), length, width, toolAngle);
        toolAngle += toolAngleStep;
    }
}

}  // namespace

void ExecG69G79(MachineState& session, DecodedBlock block) {
    const NibblingWords words = ReadNibblingWords(block);
    const WorldPoint base = CurrentAbsolutePosition(session.Coordinates);
    if (!CanRunNibbling(session, words, base)) return;

    // The tool's shape is not looked at: a line is always nibbled with round hits.
    const double diameter = session.CurrentTool.Width;
    const long double halfWidth = static_cast<long double>(diameter) / 2;
    const long double radians = DegToRad(words.Angle);
    WorldPoint start = base;
    if (words.Side < 0) start = PolarPoint(session, base, halfWidth, DegToRad(words.Angle - 90));
    if (words.Side > 0) start = PolarPoint(session, base, halfWidth, DegToRad(words.Angle + 90));

    const long double intervals = words.Pitch == 0 ? 0 : std::nearbyint(words.Length / words.Pitch);
    // A negative count (I and Q of opposite signs) or a count of 0 leaves no chain to draw.
    const std::int64_t lastHit = HasTool(session) ? LoopCount(intervals) : 0;
    if (lastHit > 0) {
        const long double pitch = words.Length / intervals;
        const Rotation turn = session.Angles.Turn(radians);
        const long double dx = turn.Cos;
        const long double dy = turn.Sin;
        for (std::int64_t h = 0; h <= lastHit; ++h) {
            const long double along = static_cast<long double>(h) * pitch;
            if (!DrawNibbleHit(session, OffsetPoint(start, along * dx, along * dy), diameter)) return;
        }
    }

    // Along the programmed line: the side offset does not move the current position.
    MoveAlong(session, words.Length, radians);
}

void ExecG68G78(MachineState& session, DecodedBlock block) {
    const NibblingWords words = ReadNibblingWords(block);
    const WorldPoint centre = CurrentAbsolutePosition(session.Coordinates);
    const ToolRecord& tool = session.CurrentTool;
    const bool roundTool = tool.Shape == "RO";
    // A round tool needs no orientation: its C word is not looked at.
    const bool oriented = !roundTool && !block.C().Empty();
    const long double startToolAngle = RealWord(block.C());

    if (!oriented && !roundTool) session.Show(kRoundToolNeededMessage);
    if (!CanRunNibbling(session, words, centre) || !InGeometryRange(words.Sweep)) return;
    if (oriented && !InGeometryRange(startToolAngle)) return;

    // The oriented path shifts its radius by half the width too: it has no offset of its own.
    const long double halfWidth = static_cast<long double>(tool.Width) / 2;
    const long double pathRadius = ToolPathRadius(words.Length, words.Side, halfWidth);
    if (oriented) {
        DrawOrientedToolArc(session, words, centre, pathRadius, startToolAngle);
    } else {
        DrawRoundToolArc(session, words, centre, pathRadius);
    }
    if (session.Budget.Interrupted) return;
    MoveToArcEnd(session, words, pathRadius);
}

}  // namespace tolescope
