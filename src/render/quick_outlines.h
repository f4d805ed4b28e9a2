// Hit outlines in doubles for the quick placement (quick_placement.h), and the placement of
// a whole outline at a centre: each vertex in doubles where that settles its pixel, else
// from the exact outline by the extended path, so that every pixel is the reference's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "render/drawing_internal.h"
#include "render/hit_shape_cache.h"

namespace tolescope::drawing_detail {

// The quick outline of exact points: each the double nearest it.
void QuickFromExact(const std::vector<WorldPoint>& points, QuickOutline& quick);

// The arc angles of an obround end of n steps, from `arc` when it holds them, else made there.
const ArcAngles& ObroundArcAngles(ArcAngles& arc, std::size_t n);

// Reach and Slack of a quick outline turned by `radians` (its size and angle alone fix them).
struct QuickReach {
    double Reach = 0;
    double Slack = 0;
};
QuickReach QuickTurnedReach(long double h, long double e, long double radians);

// A point turned in doubles by the double cosine and sine of double(radians).
struct QuickTurn {
    double Cos = 1;
    double Sin = 0;
};
QuickTurn QuickTurnBy(long double radians);
void TurnQuickPoint(const QuickTurn& turn, double& x, double& y);

// ObroundOutline's points computed in doubles in the same steps, with its reach and slack
// (docs/rendering-exactness.md, quick outlines).
void MakeQuickObroundOutline(long double h, long double e, std::size_t n, long double radians, ArcAngles& arc,
                             QuickOutline& quick);

// Each relative point moved by the centre, then to its pixel: in doubles where that settles
// the pixel, else from the exact point (`exactPoint(i)` gives point i) by the extended path.
// A point that has no pixel stops the figure: false.
template <typename ExactPoint>
bool PlaceOutline(const PlacementView& view, const QuickOutline& quick, const WorldPoint& centre,
                  ExactPoint&& exactPoint, VertexList& vertices) {
    const QuickPlacement place = QuickPlacementAt(view.Quick, centre, quick.Reach, quick.Slack);
    const std::size_t n = quick.X.size();
    const double* x = quick.X.data();
    const double* y = quick.Y.data();
    PixelPoint* placed = vertices.Items().data();
    // By blocks, so that the few unsettled points of a huge outline cost their blocks alone.
    constexpr std::size_t kBlock = 64;
    bool settled = true;
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t end = std::min(n, start + kBlock);
        if (QuickPlaceAll(place, x + start, y + start, end - start, placed + start)) continue;
        settled = false;
        for (std::size_t i = start; i < end; ++i) {
            PixelPoint& vertex = placed[i];
            const bool column = QuickColumn(place, x[i], vertex.x);
            const bool row = QuickRow(place, y[i], vertex.y);
            if (column && row) continue;
            const WorldPoint point = exactPoint(i);
            if (!column) vertex.x = PixelX(view.Mapping, point.X + centre.X);
            if (!row) vertex.y = PixelY(view.Mapping, point.Y + centre.Y);
        }
    }
    return settled || AllHavePixels(vertices.Items());  // a settled pixel is never kNoPixel
}

// One vertex as PlaceOutline places it: the quick point (x, y), else the exact point
// `exactPoint()` by the extended path.
template <typename ExactPoint>
PixelPoint PlaceVertex(const PlacementView& view, const QuickPlacement& place, double x, double y,
                       const WorldPoint& centre, ExactPoint&& exactPoint) {
    PixelPoint vertex;
    const bool column = QuickColumn(place, x, vertex.x);
    const bool row = QuickRow(place, y, vertex.y);
    if (column && row) return vertex;
    const WorldPoint point = exactPoint();
    if (!column) vertex.x = PixelX(view.Mapping, point.X + centre.X);
    if (!row) vertex.y = PixelY(view.Mapping, point.Y + centre.Y);
    return vertex;
}

}  // namespace tolescope::drawing_detail
