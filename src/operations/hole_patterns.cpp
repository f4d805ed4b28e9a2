// Hole patterns: K hits of the current tool on a circle (G26), a line (G28) or an arc (G29)
// around the current point, which itself gets no hit.
//
// Each hit centre is worked out from its index, so no list of K points is held and a rounding
// error does not creep along the pattern; the tool angle, as on the machine, is carried from
// hit to hit by repeated addition. A K of 0 or less draws nothing and moves nothing.
#include "operations/block_words.h"
#include "operations/operations.h"
#include "operations/tool_hit.h"

namespace tolescope {

namespace {

// The words of a hole pattern, read once. Step is P for G29 and unused otherwise.
struct HolePatternWords {
    long double Distance = 0;  // I: radius (G26, G29) or pitch (G28), mm
    long double Angle = 0;     // J: degrees
    std::int32_t Count = 0;    // K
    long double Step = 0;      // P: degrees between hits of G29
    long double Turn = 0;      // C: added to the tool's angle, degrees
};

// P is read by G29 alone: in G26 and G28 it takes no part, whatever it holds.
HolePatternWords ReadHolePatternWords(const DecodedBlock& block, bool readsStep) {
    HolePatternWords words;
    words.Distance = RealWord(block.I());
    words.Angle = RealWord(block.J());
    words.Count = IntegerWord(block.K());
    if (readsStep) words.Step = RealWord(block.P());
    words.Turn = RealWord(block.C());
    return words;
}

// False when the block must draw nothing and leave the coordinate state alone.
bool CanRunPattern(const MachineState& session, const HolePatternWords& words, const WorldPoint& reference) {
    return words.Count > 0 &&
           AllInGeometryRange(words.Distance, words.Angle, words.Step, words.Turn, reference.X, reference.Y) &&
           ToolInGeometryRange(session.CurrentTool);
}

// Hits i = 0 .. K-1 at angle J + i * step around the reference point, the tool angle growing
// by `toolAngleStep` degrees after each. Shared by the circle and the arc.
void DrawArcPattern(MachineState& session, const HolePatternWords& words, const WorldPoint& reference,
                    long double stepRadians, long double toolAngleStep) {
    const ToolRecord& tool = session.CurrentTool;
    if (!DrawsPatternHits(tool)) return;
    const PatternToolSizes sizes = PatternSizes(tool, false);
    const long double firstRadians = DegToRad(words.Angle);
    long double toolAngle = static_cast<long double>(tool.Angle) + words.Turn;
    for (std::int32_t i = 0; i < words.Count; ++i) {
        const Rotation turn = session.Angles.SeriesTurn(firstRadians + i * stepRadians, static_cast<std::size_t>(i));
        const WorldPoint centre = PolarPoint(reference, words.Distance, turn);
        if (!DrawPatternHit(session, centre, toolAngle, sizes.LengthUsed, sizes.WidthUsed)) return;
        toolAngle += toolAngleStep;
    }
}

}  // namespace

void ExecG26(MachineState& session, DecodedBlock block) {
    const HolePatternWords words = ReadHolePatternWords(block, false);
    const WorldPoint reference = CurrentAbsolutePosition(session.Coordinates);
    if (!CanRunPattern(session, words, reference)) return;
    const long double count = words.Count;
    DrawArcPattern(session, words, reference, kTwoPi / count, 360 / count);
}

void ExecG28(MachineState& session, DecodedBlock block) {
    const HolePatternWords words = ReadHolePatternWords(block, false);
    const WorldPoint reference = CurrentAbsolutePosition(session.Coordinates);
    if (!CanRunPattern(session, words, reference)) return;

    const long double radians = DegToRad(words.Angle);
    const ToolRecord& tool = session.CurrentTool;
    if (DrawsPatternHits(tool)) {
        const PatternToolSizes sizes = PatternSizes(tool, true);
        const long double toolAngle = static_cast<long double>(tool.Angle) + words.Turn;
        const Rotation rotation = session.Angles.Turn(radians);
        for (std::int32_t i = 1; i <= words.Count; ++i) {
            WorldPoint along;
            along.X = i * words.Distance;
            WorldPoint centre;
            AddPoints(reference, RotatePoint(along, rotation), centre);
            if (!DrawPatternHit(session, centre, toolAngle, sizes.LengthUsed, sizes.WidthUsed)) return;
        }
    }

    // The current point ends on the last hit, by the same rotation the hit was placed with.
    WorldPoint whole;
    whole.X = words.Count * words.Distance;
    const WorldPoint move = RotatePoint(whole, session.Angles.Turn(radians));
    session.Coordinates.CurrentPosition.X += move.X;
    session.Coordinates.CurrentPosition.Y += move.Y;
}

void ExecG29(MachineState& session, DecodedBlock block) {
    const HolePatternWords words = ReadHolePatternWords(block, true);
    const WorldPoint reference = CurrentAbsolutePosition(session.Coordinates);
    if (!CanRunPattern(session, words, reference)) return;

    const long double stepRadians = DegToRad(words.Step);
    DrawArcPattern(session, words, reference, stepRadians, words.Step);
    if (session.Budget.Interrupted) return;

    MoveAlong(session, words.Distance, DegToRad(words.Angle) + (words.Count - 1) * stepRadians);
}

}  // namespace tolescope
