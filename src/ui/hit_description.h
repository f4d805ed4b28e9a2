// The status bar's texts: what lies under the cursor, the measure, the count of highlighted
// hits. French, through the translation of the window's texts.
#pragma once

#include <QString>

#include "files/program_data.h"
#include "ui/pick_index.h"

namespace tolescope {

// "RE 20 x 5 à 45° — (300.0, 150.0) — bloc 12, ligne 15 : G66I100.J0P20.Q5.": the shape
// and its sizes, the centre, the block (1-based, as the editor numbers it), the line of the
// file (1-based) and its text. `tool` is the tool number (0 when not known).
QString DescribeItem(const PickItem& item, const ProgramData& program, std::int32_t tool);
// "Mesure : 125.0 mm — dX 100.0 — dY 75.0 — angle 36.87°".
QString DescribeMeasure(double fromX, double fromY, double toX, double toY);
// "3 coups surlignés", "1 coup surligné", "Aucun coup pour cette ligne"; empty for no block.
QString DescribeHighlight(std::int32_t block, std::size_t count);
// A size as written in a program: at most three decimals, no trailing zeros ("20", "2.5").
QString ShortNumber(double value);

}  // namespace tolescope
