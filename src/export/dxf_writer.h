// The export drawing as a DXF file for CAD programs: AutoCAD 2000 (AC1015), ASCII, units
// millimetres ($INSUNITS 4), Y up. One layer per name of the drawing, coloured as its first
// figure; every entity carries its own colour (the nearest of the 255 indexed ones to the
// picture's): circles as CIRCLE, outlines as closed LWPOLYLINE (an obround's ends as bulges),
// segments as LINE, in drawing order. Lines end with CR LF.
#pragma once

#include <string>

#include "export/export_drawing.h"

namespace tolescope {

std::string DxfDocument(const ExportDrawing& drawing);

}  // namespace tolescope
