// The export drawing as an SVG document: 1 user unit = 1 mm, a viewBox around the drawing and
// its size in mm, Y flipped so that it looks like the picture (world Y up). One group per
// run of figures on the same layer, in drawing order (Inkscape shows them as layers named
// "TOLE", "T3 RE 20x5", ...), each figure filled in the picture's colour and outlined in
// the pen the picture outlines it with.
#pragma once

#include <string>

#include "export/export_drawing.h"

namespace tolescope {

// `title` (UTF-8) names the program in the document.
std::string SvgDocument(const ExportDrawing& drawing, const std::string& title);

}  // namespace tolescope
