// The outlines of the last few hit shapes, relative to their centre, so that a run of hits of
// the same tool does its trigonometry once (FastPaths::ShapeCache). Each entry holds exactly
// the values the drawing computes for that shape, so a hit drawn from the cache is the hit
// drawn without it.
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

template <typename Entry>
struct OutlineRing {
    // A few tools used in turn, each at a few angles (C words, turning patterns), still hit.
    static constexpr std::size_t kEntries = 16;
    std::array<Entry, kEntries> Entries;
    std::size_t Next = 0;
    std::size_t Last = 0;  // the entry found or made last, looked at first: hits run in series
    // Turned outlines: the entry last made for a key of each hash, so that a miss (a tool
    // turned anew at every hit) looks at one entry rather than all of them.
    static constexpr std::size_t kIndexSize = 64;
    std::array<std::uint8_t, kIndexSize> Index{};
    Entry& Replace() {
        Entry& e = Entries[Next];
        Next = (Next + 1) % kEntries;
        return e;
    }
};

// The double cosines and sines of an obround end's arc angles (-pi/2 advanced by pi/n), which
// depend on n alone: a tool turned differently at every hit rebuilds its quick outline each
// time without the arc's trigonometry.
struct ArcAngles {
    std::size_t Count = 0;  // n; 0 before the first use
    std::vector<double> Cos;
    std::vector<double> Sin;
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
    OutlineRing<RoundOutline> Round;
    OutlineRing<TurnedOutline> Rect;
    OutlineRing<TurnedOutline> Obround;
    ArcAngles ObroundArc;
    PlacementView View;
};

namespace drawing_detail {

// Fills `e` with the round outline of radius r on n vertices, its stamps prepared when
// `stamps` says so.
void MakeRoundOutline(RoundOutline& e, std::int32_t r, std::size_t n, bool stamps);
// The round outline of radius r on n vertices, from the cache or made there now.
RoundOutline& RoundOutlineFor(HitShapeCache& cache, std::int32_t r, std::size_t n, bool stamps);
// A cached turned outline for `key`, or the entry to fill (Valid false) when there is none.
TurnedOutline& TurnedOutlineFor(OutlineRing<TurnedOutline>& ring, const std::array<long double, 3>& key,
                                std::size_t count);

}  // namespace drawing_detail

}  // namespace tolescope
