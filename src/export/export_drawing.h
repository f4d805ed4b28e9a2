// The drawing of a run in world millimetres, independent of any view: what the SVG and DXF
// writers write.
//
// Read from the run's display list, each item in its true shape, in drawing order: the
// sheet (its outline filled silver, and its black clamp marks), the clamp marks of a move, every
// hit (round: a circle; rectangle and square: four corners; obround: four corners joined by
// its two end arcs), the origin markers (a red disc and its two arms). Each figure goes on a
// layer by kind or by tool ("TOLE", "PINCES", "T3 RE 20x5") with the picture's fill colour.
// Figures whose values are not finite, and circles and obrounds of no size, are left out: no
// CAD program reads them.
#pragma once

#include <string>
#include <vector>

#include "files/program_data.h"
#include "render/colour.h"
#include "render/display_list.h"

namespace tolescope {

inline constexpr const char* kSheetLayer = "TOLE";
inline constexpr const char* kClampLayer = "PINCES";
inline constexpr const char* kOriginLayer = "ORIGINES";
inline constexpr const char* kMoveMarkLayer = "DEPLACEMENTS";

// A vertex of a closed outline; Bulge is the DXF one for the edge to the next vertex: 0 a
// straight edge, 1 a half circle turning counter-clockwise (Y up).
struct OutlineVertex {
    double X = 0;
    double Y = 0;
    double Bulge = 0;
};

enum class FigureKind { Circle, Outline, Segment };

struct ExportFigure {
    FigureKind Kind = FigureKind::Outline;
    std::size_t Layer = 0;  // index into ExportDrawing::Layers
    Colour Fill = kWhite;   // circles and outlines; segments are drawn in it
    Colour Stroke = kBlack;  // the pen the picture outlines it with
    double CentreX = 0;     // circle
    double CentreY = 0;
    double Radius = 0;
    std::vector<OutlineVertex> Vertices;  // outline: closed; segment: its two ends
};

struct ExportLayer {
    std::string Name;
    Colour Fill = kWhite;  // the fill of its first figure
};

struct ExportBounds {
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    bool Empty = true;
};

struct ExportDrawing {
    std::vector<ExportLayer> Layers;  // in the order they first appear
    std::vector<ExportFigure> Figures;
    ExportBounds Bounds;  // every figure's extent
};

// Every drawing item of `list` (messages draw nothing). A hit goes on the layer of the first
// tool of `tools` that draws it in its size, else on a layer named by its shape alone.
ExportDrawing ExportDrawingOf(const DisplayList& list, const std::vector<ToolRecord>& tools);

}  // namespace tolescope
