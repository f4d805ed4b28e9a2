// Shared helpers of the pattern, nibbling and shearing operations: reading a block's words,
// the guards that keep unusable words off the picture, counts from reals and the points every
// operation starts from.
//
// Words are read as the machine reads them: the number reader's failure flag is not looked at,
// so an absent word is 0 and a malformed one is what the reader makes of it. An operation whose
// words or base point lie outside kGeometryLimit (or are not finite) draws nothing and leaves the
// coordinate state alone: such a value is no position on any sheet, and letting it through would
// put infinities or NaN into the picture and the trace.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "files/number_reader.h"
#include "files/program_data.h"
#include "operations/machine_state.h"
#include "operations/tool_hit.h"
#include "render/maths.h"

namespace tolescope {

// Far beyond any sheet, yet small enough that a count of hits times a word stays a finite
// double in the trace.
inline constexpr long double kGeometryLimit = 1e100L;

// A loop never needs more turns than this: the hit budget stops it long before.
inline constexpr std::int64_t kMaxLoopCount = 1'000'000'000'000'000LL;

inline long double RealWord(const BlockWord& word) { return word.Real().value; }
inline std::int32_t IntegerWord(const BlockWord& word) { return word.Integer().value; }

inline bool InGeometryRange(long double value) {
    return std::isfinite(value) && std::fabs(value) <= kGeometryLimit;
}

template <typename... Values>
bool AllInGeometryRange(Values... values) {
    return (InGeometryRange(static_cast<long double>(values)) && ...);
}

// The number of loop turns for a count held as a real: 0 for NaN or a count below 1, saturated
// at kMaxLoopCount. Converting a huge real straight to an integer would be undefined.
inline std::int64_t LoopCount(long double count) {
    if (!(count >= 1)) return 0;
    if (count >= static_cast<long double>(kMaxLoopCount)) return kMaxLoopCount;
    return static_cast<std::int64_t>(count);
}

// The current point as an absolute position: the reference point of a pattern, the base point
// of a path or a cut. Taken once, before anything moves.
inline WorldPoint CurrentAbsolutePosition(const CoordinateState& state) {
    return AbsolutePoint(state, state.CurrentPosition.X, state.CurrentPosition.Y);
}

// base + (dx, dy), through AddPoints like every hit centre.
inline WorldPoint OffsetPoint(const WorldPoint& base, long double dx, long double dy) {
    WorldPoint offset;
    offset.X = dx;
    offset.Y = dy;
    WorldPoint result;
    AddPoints(base, offset, result);
    return result;
}

// base + radius (cos angle, sin angle), the angle given by its cosine and sine.
inline WorldPoint PolarPoint(const WorldPoint& base, long double radius, const Rotation& turn) {
    return OffsetPoint(base, radius * turn.Cos, radius * turn.Sin);
}

// The same with the angle in radians, its cosine and sine from the session's cache.
inline WorldPoint PolarPoint(MachineState& session, const WorldPoint& base, long double radius, long double radians) {
    return PolarPoint(base, radius, session.Angles.Turn(radians));
}

// position += length (cos angle, sin angle): where a line, cut or arc leaves the current point.
inline void MoveAlong(MachineState& session, long double length, long double radians) {
    const Rotation turn = session.Angles.Turn(radians);
    session.Coordinates.CurrentPosition.X += length * turn.Cos;
    session.Coordinates.CurrentPosition.Y += length * turn.Sin;
}

inline bool IsRectShape(const ToolRecord& tool) {
    const HitShape shape = ShapeOf(tool);
    return shape == HitShape::Rect || shape == HitShape::Square;
}

// The shapes a pattern hit can take; a pattern of any other shape draws nothing at all, so its
// loop need not run (a grid of a billion invisible hits must not take a billion turns).
inline bool DrawsPatternHits(const ToolRecord& tool) { return ShapeOf(tool) != HitShape::None; }

// The tool sizes a pattern hit is drawn with, taken once per block.
struct PatternToolSizes {
    long double LengthUsed = 0;
    long double WidthUsed = 0;
};

inline PatternToolSizes PatternSizes(const ToolRecord& tool, bool zeroLengthTakesWidth) {
    PatternToolSizes sizes;
    sizes.WidthUsed = std::fabs(static_cast<long double>(tool.Width));
    sizes.LengthUsed = std::fabs(static_cast<long double>(tool.Length));
    if (zeroLengthTakesWidth && sizes.LengthUsed == 0) sizes.LengthUsed = sizes.WidthUsed;
    return sizes;
}

inline bool ToolInGeometryRange(const ToolRecord& tool) {
    return AllInGeometryRange(tool.Length, tool.Width, tool.Angle);
}

}  // namespace tolescope
