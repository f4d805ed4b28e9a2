// Drawing one hit of the current tool, shared by every operation.
//
// Each hit an operation draws first takes one unit of the run's hit budget (TakeHit,
// run_budget.h); when the budget is spent the caller's loop must stop.
#pragma once

#include <cstdint>
#include <string>

#include "operations/machine_state.h"
#include "operations/run_budget.h"

namespace tolescope {

// The tool shapes that draw a hit, by the exact Shape text ("RO", "RE", "SQ", "OB"); any other
// text is None and draws nothing. Read once per hit: two bytes, not four text comparisons.
enum class HitShape : std::uint8_t { None, Round, Rect, Square, Obround };

inline HitShape ShapeOf(const ToolRecord& tool) {
    const std::string& shape = tool.Shape;
    if (shape.size() != 2) return HitShape::None;
    const char a = shape[0];
    const char b = shape[1];
    if (a == 'R' && b == 'O') return HitShape::Round;
    if (a == 'R' && b == 'E') return HitShape::Rect;
    if (a == 'S' && b == 'Q') return HitShape::Square;
    if (a == 'O' && b == 'B') return HitShape::Obround;
    return HitShape::None;
}

// The absolute position of a programmed point: LayoutOrigin + OriginOffset + IncrementalBase + p.
WorldPoint AbsolutePoint(const CoordinateState& state, long double x, long double y);

// One pattern hit at `centre` with tool angle `angle` (degrees): fill by HitFillColour, then
// by the current tool's Shape, exactly: "RE" and "SQ" a rectangle of lengthUsed x widthUsed,
// "RO" a disc of diameter widthUsed, "OB" an obround of lengthUsed x widthUsed; any other
// shape draws nothing. Takes one hit of the budget when it draws. Returns false when the
// budget is spent (nothing drawn).
bool DrawPatternHit(MachineState& session, const WorldPoint& centre, const long double& angle,
                    const long double& lengthUsed, const long double& widthUsed);

}  // namespace tolescope
