#include "operations/tool_hit.h"

namespace tolescope {

bool TakeHit(Session& session) {
    RunBudget& budget = session.Budget;
    if (budget.Interrupted) return false;
    if (budget.HitsDrawn >= budget.MaxHits) {
        budget.Interrupted = true;
        session.Show(kTooManyHitsMessage);
        return false;
    }
    if (!WithinWorkBudget(session)) {
        budget.Interrupted = true;
        session.Show(kTooMuchDrawingMessage);
        return false;
    }
    ++budget.HitsDrawn;
    return true;
}

WorldPoint AbsolutePoint(const CoordinateState& state, long double x, long double y) {
    WorldPoint p;
    p.X = state.LayoutOrigin.X + state.OriginOffset.X + state.IncrementalBase.X + x;
    p.Y = state.LayoutOrigin.Y + state.OriginOffset.Y + state.IncrementalBase.Y + y;
    return p;
}

bool DrawPatternHit(Session& session, const WorldPoint& centre, long double angle,
                    long double lengthUsed, long double widthUsed) {
    const std::string& shape = session.CurrentTool.Shape;
    const bool rect = shape == "RE" || shape == "SQ";
    const bool round = shape == "RO";
    const bool obround = shape == "OB";
    if (!rect && !round && !obround) return !session.Budget.Interrupted;
    if (!TakeHit(session)) return false;
    const Colour fill = HitFillColour(session.Drawing, centre);
    if (rect) {
        DrawRectHit(session.Drawing, centre, fill, lengthUsed, widthUsed, angle);
    } else if (round) {
        DrawRoundHit(session.Drawing, centre, fill, static_cast<double>(widthUsed));
    } else {
        DrawObroundHit(session.Drawing, centre, fill, lengthUsed, widthUsed, angle);
    }
    return true;
}

}  // namespace tolescope
