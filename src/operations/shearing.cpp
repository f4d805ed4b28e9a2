// Shearing (G66): a straight band of overlapping P x Q rectangles, with an overrun D beyond
// each end and, for a width K, several rows side by side; and the square opening (G67): the
// band of width P that a tool nibbles along the edges of an I x J opening.
//
// The sizes of the hits come from the block, not from the tool. A cut with fewer than two hits
// along it (P = 0, a negative I, a very negative D) or no row (a negative K) draws nothing and
// shows nothing; the current position still moves to the programmed end. An opening with
// I = 0 or J = 0 draws nothing.
#include "operations/block_words.h"
#include "operations/operations.h"
#include "operations/tool_hit.h"
#include "render/drawing.h"

namespace tolescope {

namespace {

inline constexpr const char* kCutTooShortMessage = "Longueur de coupe trop faible";
inline constexpr const char* kSignsDifferMessage = "Le signe de P et Q doit être identique";
inline constexpr const char* kCutTooNarrowMessage = "Largeur de coupe trop faible";
inline constexpr const char* kBadIndexAngleMessage = "Angle d'index incorrect";

struct ShearWords {
    long double Length = 0;       // I, mm
    long double Direction = 0;    // J, degrees
    long double Width = 0;        // K, mm across the cut; 0 for one row
    long double ToolLength = 0;   // P, along the cut
    long double ToolWidth = 0;    // Q, across the cut
    long double Turn = 0;         // C, degrees added to the tool's angle
    long double Overrun = 0;      // D, mm beyond each end
};

ShearWords ReadShearWords(const DecodedBlock& block) {
    ShearWords words;
    words.Length = RealWord(block.I());
    words.Direction = RealWord(block.J());
    words.Width = RealWord(block.K());
    words.ToolLength = RealWord(block.P());
    words.ToolWidth = RealWord(block.Q());
    words.Turn = RealWord(block.C());
    words.Overrun = RealWord(block.D());
    return words;
}

// The hits of a cut in its own frame: column c of row r lies at
// (FirstAlong + c * StepAlong, FirstAcross + r * StepAcross).
struct CutLayout {
    long double Hits = 0;  // along the cut
    long double Rows = 1;
    long double FirstAlong = 0;
    long double StepAlong = 0;
    long double FirstAcross = 0;
    long double StepAcross = 0;
    long double HitLength = 0;
    long double HitWidth = 0;
};

bool SignsDiffer(long double a, long double b) { return std::signbit(a) != std::signbit(b) && a != 0 && b != 0; }

// The checks and counts of a cut, with their messages. False when a message stops the cut.
bool LayOutCut(MachineState& session, ShearWords words, CutLayout& layout) {
    // Each tool size stands in for the other when it is missing.
    if (words.ToolWidth == 0) words.ToolWidth = words.ToolLength;
    if (words.ToolLength == 0) words.ToolLength = words.ToolWidth;
    if (std::fabs(1.5L * words.ToolLength) > std::fabs(words.Length)) {
        session.Show(kCutTooShortMessage);
        return false;
    }
    if (SignsDiffer(words.ToolLength, words.ToolWidth)) session.Show(kSignsDifferMessage);
    const long double length = std::fabs(words.ToolLength);
    long double width = words.ToolWidth;

    if (length != 0) {
        // The test compares I alone with n * P, not the length with its overruns.
        layout.Hits = std::nearbyint((2 * words.Overrun + words.Length) / length);
        if (words.Length > layout.Hits * length) layout.Hits += 1;
        if (layout.Hits >= 2) layout.StepAlong = (2 * words.Overrun + words.Length - length) / (layout.Hits - 1);
    }
    if (words.Width != 0) {
        if (words.Width < 1.5L * width) {
            session.Show(kCutTooNarrowMessage);
            return false;
        }
        width = std::fabs(width);
        // Q is 0 only with P: the cut has no hits along it anyway.
        if (width != 0) {
            layout.Rows = std::nearbyint(words.Width / width);
            if (words.Width > layout.Rows * width) layout.Rows += 1;
            if (layout.Rows > 1) layout.StepAcross = (words.Width - width) / (layout.Rows - 1);
        }
    }
    layout.FirstAlong = -words.Overrun + length / 2;
    // A single row with a negative Q lies on the right of the line: Q keeps its sign here.
    layout.FirstAcross = width / 2;
    layout.HitLength = length;
    layout.HitWidth = std::fabs(width);
    return true;
}

// Draws the cut row by row; false when the hit budget ran out.
bool DrawCut(MachineState& session, const CutLayout& layout, const WorldPoint& base, long double directionRadians,
             long double toolAngle) {
    // Fewer than two hits along the cut leave no pitch; no row leaves nothing to draw.
    if (layout.Hits < 2) return true;
    const std::int64_t rows = LoopCount(layout.Rows);
    const std::int64_t hits = LoopCount(layout.Hits);
    const Rotation rotation = session.Angles.Turn(directionRadians);
    for (std::int64_t r = 0; r < rows; ++r) {
        for (std::int64_t c = 0; c < hits; ++c) {
            WorldPoint offset;
            offset.X = layout.FirstAlong + static_cast<long double>(c) * layout.StepAlong;
            offset.Y = layout.FirstAcross + static_cast<long double>(r) * layout.StepAcross;
            WorldPoint centre;
            AddPoints(base, RotatePoint(offset, rotation), centre);
            if (!TakeHit(session)) return false;
            // The direction of the cut does not turn the rectangles: only the tool angle does.
            DrawRectHit(session.Drawing, centre, HitFillColour(session.FillBounds, centre), layout.HitLength,
                        layout.HitWidth, toolAngle);
        }
    }
    return true;
}

bool IsIndexAngle(long double angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

// P with the sign of `side`.
long double SignedLike(long double size, long double side) { return size * side / std::fabs(side); }

}  // namespace

void ExecG66(MachineState& session, DecodedBlock block) {
    const ShearWords words = ReadShearWords(block);
    const WorldPoint base = CurrentAbsolutePosition(session.Coordinates);
    if (!AllInGeometryRange(words.Length, words.Direction, words.Width, words.ToolLength, words.ToolWidth,
                            words.Turn, words.Overrun, base.X, base.Y, session.CurrentTool.Angle)) {
        return;
    }
    CutLayout layout;
    if (!LayOutCut(session, words, layout)) return;

    const long double radians = DegToRad(words.Direction);
    const long double toolAngle = static_cast<long double>(session.CurrentTool.Angle) + words.Turn;
    if (!DrawCut(session, layout, base, radians, toolAngle)) return;

    // The programmed end of the cut; the overrun does not enter.
    MoveAlong(session, words.Length, radians);
}

void ExecG67(MachineState& session, DecodedBlock block) {
    const long double sizeX = RealWord(block.I());
    const long double sizeY = RealWord(block.J());
    const long double band = RealWord(block.P());
    const long double indexAngle = RealWord(block.C());
    const WorldPoint base = CurrentAbsolutePosition(session.Coordinates);
    if (!IsIndexAngle(indexAngle)) {
        session.Show(kBadIndexAngleMessage);
        return;
    }
    // An opening without a side has no corner opposite the current point.
    if (sizeX == 0 || sizeY == 0) return;
    if (!AllInGeometryRange(sizeX, sizeY, band, base.X, base.Y)) return;

    const long double bandX = SignedLike(band, sizeX);
    const long double bandY = SignedLike(band, sizeY);
    // One corner on the current point, the opposite one at + (I, J).
    const WorldPoint centre = OffsetPoint(base, sizeX / 2, sizeY / 2);
    if (!TakeHit(session)) return;
    DrawRectHit(session.Drawing, centre, HitFillColour(session.FillBounds, centre), sizeX, sizeY, 0);
    // The silver inside leaves the tool's track, a band of width |P|, along the four edges.
    if (!TakeHit(session)) return;
    DrawRectHit(session.Drawing, centre, kSilver, sizeX - 2 * bandX, sizeY - 2 * bandY, 0);
}

}  // namespace tolescope
