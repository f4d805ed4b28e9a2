// The accelerations of the hit drawing, each of which can be switched off on its own. With
// every one off a hit is drawn by its reference (hit_reference.h): the outline in extended
// precision, each vertex through ToPixelX / ToPixelY, one Canvas::Polygon. Every one of them
// gives exactly the reference's pixels, pen position and colours; tests and the fuzz target
// fast_paths compare them with it.
#pragma once

namespace tolescope {

struct FastPaths {
    // Polygons drawn again moved by whole pixels, and round hits, painted from stamps
    // (polygon_stamps.h, round_stamps.h).
    bool Stamps = true;
    // Vertices placed in doubles wherever that settles their pixel (quick_placement.h).
    bool QuickPlacement = true;
    // The outlines of recent shapes kept relative to their centre (hit_shape_cache.h).
    bool ShapeCache = true;
    // Round hits of many vertices decided from their centre and radius where that is certain
    // (huge_round_hit.h).
    bool HugeRoundHit = true;
    // Obround hits of many vertices decided from their centre, size and angle where that is
    // certain (huge_obround_hit.h).
    bool HugeObroundHit = true;
    // Items that the items after them paint over wholly left out of a painting (hidden_items.h).
    bool HiddenItems = true;

    static constexpr FastPaths All() { return {}; }
    static constexpr FastPaths None() { return {false, false, false, false, false, false}; }
    friend bool operator==(const FastPaths&, const FastPaths&) = default;
};

}  // namespace tolescope
