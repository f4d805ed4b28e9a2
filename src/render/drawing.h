// The figures of a program's picture: sheet, clamps, tool hits, segments, origin marker.
//
// Every function works in world millimetres on the context's canvas through its view, and
// leaves the pen and brush as listed (callers rely on it: later outlines use the current pen):
//   DrawSheet        pen unchanged, brush white
//   DrawClampMarks   pen unchanged, brush = colour
//   DrawSegment      pen and brush unchanged
//   DrawRoundHit     pen black, brush = fill
//   DrawRectHit      pen blue,  brush = fill
//   DrawObroundHit   pen blue,  brush = fill
//   DrawOriginMarker pen black, brush red
// Each public call appends its item to the context's display list with CurrentBlock and the
// pen and brush it meets; the calls they make inside themselves are not recorded. Non-finite
// or huge values draw clipped or nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/line_list.h"
#include "render/banded_painting.h"
#include "render/bitmap.h"
#include "render/fast_paths.h"
#include "render/hit_shape_cache.h"
#include "render/item_index.h"
#include "render/maths.h"
#include "render/display_list.h"
#include "render/view.h"

namespace tolescope {

inline constexpr long double kClampMarkWidth = 60;
inline constexpr long double kClampMarkHeight = 15;
// How far past a working limit a hit centre still counts as on it, mm.
inline constexpr long double kHitLimitTolerance = 1e-6L;

// A header line's text and its reading, kept by DrawSheet: a loop whose G92 writes the same
// sheet sizes at every turn has them read once.
struct HeaderReading {
    bool Read = false;
    std::string Text;
    long double Value = 0;
    long double Millimetres = 0;  // Value / 100
    bool Ok = false;
};

struct DrawingContext {
    Canvas DrawingBitmap;
    // The size every new DrawingBitmap is made at: the window's drawing area, 610 x 610 by default.
    std::int32_t PictureWidth = Canvas::kSize;
    std::int32_t PictureHeight = Canvas::kSize;
    ViewTransform View;
    DisplayList List;
    ItemIndex Index;                 // where List's items lie, built by the replay when needed
    std::int32_t CurrentBlock = -1;  // Index of the block being executed, for the list
    // False while a run only records its list (the replay paints it afterwards): each call
    // then leaves the pen and brush as its painting would, and paints nothing.
    bool Painting = true;
    WorldPoint HitLimitMin{-10, -10};
    WorldPoint HitLimitMax{610, 610};
    FastPaths Fast;  // the accelerations used; none: every hit drawn by its reference
    // Threads of the replay's painting, one band of rows each (1: one canvas, no thread).
    std::size_t Threads = 1;
    // At most one thread for so many items painted (tests set 1 to paint even a few in bands).
    std::size_t ItemsPerThread = 16384;
    BandPainter Bands;
    std::array<HeaderReading, 4> SheetHeader;  // DrawSheet's: sheet length, width, clamps
    // The fast paths' own state; nothing else reads it.
    HitShapeCache ShapeCache;
    PolygonStampCache PolygonStamps;
};

// Clears the picture and draws the sheet and both clamps from header lines 3 to 6 of
// `fileLines` (hundredths of a mm; defaults 600, 600, 50, B - 50 where unreadable or missing).
void DrawSheet(DrawingContext& ctx, const LineList& fileLines);
void DrawClampMarks(DrawingContext& ctx, long double clamp1, long double clamp2, Colour colour);
void DrawSegment(DrawingContext& ctx, const WorldPoint& a, const WorldPoint& b);
void DrawRoundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, double diameter);
// The sizes by reference: a run's hit hands on values it holds, not copies of them.
void DrawRectHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, const long double& length,
                 const long double& width, const long double& angle);
void DrawObroundHit(DrawingContext& ctx, const WorldPoint& centre, Colour fill, const long double& length,
                    const long double& width, const long double& angle);
void DrawOriginMarker(DrawingContext& ctx, const WorldPoint& centre);
// White inside HitLimitMin..HitLimitMax (bounds included, within kHitLimitTolerance), yellow
// outside.
Colour HitFillColour(const DrawingContext& ctx, const WorldPoint& centre);

// The limits of HitFillColour with their tolerance, worked out once for the many hits of a run
// (the limits do not change during one).
struct HitFillBounds {
    long double MinX = 0;
    long double MinY = 0;
    long double MaxX = 0;
    long double MaxY = 0;
};
HitFillBounds HitFillBoundsOf(const DrawingContext& ctx);
// HitFillColour(ctx, centre) for the bounds of ctx.
inline Colour HitFillColour(const HitFillBounds& bounds, const WorldPoint& centre) {
    const bool outside = centre.X < bounds.MinX || centre.X > bounds.MaxX || centre.Y < bounds.MinY ||
                         centre.Y > bounds.MaxY;
    return outside ? kYellow : kWhite;
}

}  // namespace tolescope
