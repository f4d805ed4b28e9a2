// The outlines of the hit shapes of the display list being painted, relative to their centre,
// kept by shape id (FastPaths::ShapeCache): a program has few distinct tool shapes, and each
// is turned once, its vertex count and radius worked out again only when the view changes
// them. Each entry holds exactly the values the drawing computes for that shape, so a hit
// drawn from the cache is the hit drawn without it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "render/maths.h"
#include "render/quick_placement.h"
#include "render/round_stamps.h"
#include "render/view_mapping.h"

namespace tolescope {

// A round hit of `Radius` pixels on `Count` vertices: cos(i s) r and sin(i s) r.
struct RoundOutline {
    std::int32_t Radius = 0;
    std::size_t Count = 0;
    std::vector<long double> Dx;
    std::vector<long double> Dy;
    RoundStamps Stamps;  // the hit painted without its polygon where that gives its pixels
};

// An outline in doubles for the quick placement (see quick_placement.h). Infinite bounds send
// every point to the extended path.
struct QuickOutline {
    std::vector<double> X;
    std::vector<double> Y;
    double Reach = std::numeric_limits<double>::infinity();  // bounds every exact |X| and |Y|
    double Slack = std::numeric_limits<double>::infinity();  // bounds every |X[i] - exact X[i]|, Y alike
};

// A rectangle or obround, keyed by the values its outline is made of, turned by its angle.
struct TurnedOutline {
    bool Valid = false;
    std::array<long double, 3> Key{};  // length, width and angle in degrees, as the hit gives them
    std::size_t Count = 0;             // obround: vertices of each end
    bool QuickMade = false;
    QuickOutline Quick;
    // The exact points, made when first needed: a point the quick placement cannot settle
    // (close to a pixel edge) is placed from them.
    bool ExactMade = false;
    std::vector<WorldPoint> Points;
};

// Which shape of which display list a hit is; no list for a figure drawn outside one (the
// origin marker's circle).
struct ShapeSlot {
    const void* List = nullptr;
    std::uint64_t Generation = 0;
    std::uint32_t Id = 0;
};

// The double cosines and sines of an obround end's arc angles (-pi/2 advanced by pi/n), which
// depend on n alone: a tool turned differently at every hit rebuilds its quick outline each
// time without the arc's trigonometry.
struct ArcAngles {
    std::size_t Count = 0;  // n; 0 before the first use
    std::vector<double> Cos;
    std::vector<double> Sin;
    // The same in extended precision, as the exact outline takes them.
    std::vector<long double> ExactCos;
    std::vector<long double> ExactSin;
};

// The context's view with its per-view values, kept while the view and the bitmap's height stay.
struct PlacementView {
    bool Valid = false;
    long double Scale = 0;
    double OriginX = 0;
    double OriginY = 0;
    std::int32_t Height = 0;
    ViewMapping Mapping{ViewTransform{}};
    QuickView Quick;
};

struct HitShapeCache {
    // The list the outlines are those of, by shape id up to kKeptShapes; a shape past them
    // (a tool turned anew at every hit), one past the vertices below and a figure outside a
    // list share one entry.
    static constexpr std::uint32_t kKeptShapes = 4096;
    // And while the entries of their own hold at most this many vertices (an obround counted
    // by one end's): a program of thousands of huge tools, each of tens of thousands of
    // vertices, would otherwise keep gigabytes of outlines.
    static constexpr std::size_t kMostKeptVertices = std::size_t{1} << 19;
    std::size_t KeptVertices = 0;
    const void* List = nullptr;
    std::uint64_t Generation = 0;
    std::vector<RoundOutline> Round;
    std::vector<TurnedOutline> Turned;
    ShapeSlot SharedSlot;
    RoundOutline SharedRound;
    TurnedOutline SharedTurned;
    ArcAngles ObroundArc;
    PlacementView View;
};

namespace drawing_detail {

// Fills `e` with the round outline of radius r on n vertices, its stamps prepared when
// `stamps` says so.
void MakeRoundOutline(RoundOutline& e, std::int32_t r, std::size_t n, bool stamps);
// The round outline of radius r on n vertices of the shape in `slot`, from the cache or made
// there now.
RoundOutline& RoundOutlineFor(HitShapeCache& cache, const ShapeSlot& slot, std::int32_t r, std::size_t n, bool stamps);
// The cached turned outline of the shape in `slot`, `key` (length, width, angle), on `count`
// vertices (an obround's end), or
// the entry to fill (Valid false) when there is none.
TurnedOutline& TurnedOutlineFor(HitShapeCache& cache, const ShapeSlot& slot, const std::array<long double, 3>& key,
                                std::size_t count);

}  // namespace drawing_detail

}  // namespace tolescope
