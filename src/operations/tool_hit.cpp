/*
 * Turns programmed coordinates into absolute ones and draws one pattern hit from a centre and
 * sizes chosen by the caller, taking only the shape from the current tool.
 */
#include "operations/tool_hit.h"

namespace tolescope {

WorldPoint AbsolutePoint(const CoordinateState& state, long double x, long double y) {
    WorldPoint p;
    p.X = state.LayoutOrigin.X + state.OriginOffset.X + state.IncrementalBase.X + x;
    p.Y = state.LayoutOrigin.Y + state.OriginOffset.Y + state.IncrementalBase.Y + y;
    return p;
}

bool DrawPatternHit(MachineState& session, const WorldPoint& centre, const long double& angle,
                    const long double& lengthUsed, const long double& widthUsed) {
    const HitShape shape = ShapeOf(session.CurrentTool);
    // With no shape to draw, no hit is taken and the result stays true, so the caller's loop goes
    // on unless the run was already interrupted.
    if (shape == HitShape::None) return !session.Budget.Interrupted;
    if (!TakeHit(session)) return false;
    const Colour fill = HitFillColour(session.FillBounds, centre);
    if (shape == HitShape::Rect || shape == HitShape::Square) {
        DrawRectHit(session.Drawing, centre, fill, lengthUsed, widthUsed, angle);
    } else if (shape == HitShape::Round) {
        DrawRoundHit(session.Drawing, centre, fill, static_cast<double>(widthUsed));
    } else {
        DrawObroundHit(session.Drawing, centre, fill, lengthUsed, widthUsed, angle);
    }
    return true;
}

}  // namespace tolescope
