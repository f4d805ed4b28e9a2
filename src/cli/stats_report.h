// The two ways `stats` writes a program's statistics (interpreter/statistics.h): an aligned
// table for the eye, one JSON object for scripts.
#pragma once

#include <ostream>

#include "interpreter/statistics.h"

namespace tolescope::cli {

void WriteStatisticsTable(const ProgramStatistics& stats, std::ostream& out);
// {"totals": {...}, "tools": [...], "bounds": {...} or null}, on one line.
void WriteStatisticsJson(const ProgramStatistics& stats, std::ostream& out);

}  // namespace tolescope::cli
