// Statistics of a run: per tool, the hits it punched (tool life is counted in hits), the
// blocks that used it and its nibbling; for the program, the totals, the sheet moves and the
// box that holds every hit. Read from the session after a load or a redraw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "interpreter/hit_geometry.h"
#include "interpreter/session.h"

namespace tolescope {

struct ToolStatistics {
    std::int32_t Tool = 0;  // 1-based number in the tool table
    std::string Shape;      // UTF-8
    double Length = 0;
    double Width = 0;
    double Angle = 0;
    std::int64_t Hits = 0;
    std::int64_t Blocks = 0;      // distinct blocks that punched with it
    std::int64_t NibbleHits = 0;  // hits of G68/G69/G78/G79 blocks
    long double NibbleLength = 0;  // mm along the nibbled paths, hit centre to hit centre
};

struct ProgramStatistics {
    std::int64_t Hits = 0;
    std::int64_t YellowHits = 0;
    std::int64_t ToolChanges = 0;   // T words that changed the tool
    std::int64_t Moves = 0;         // G25/G27 blocks run
    long double MoveDistance = 0;   // sum of their distances, mm
    std::int64_t Blocks = 0;        // decoded blocks
    std::int64_t Lines = 0;         // program lines
    std::vector<ToolStatistics> Tools;  // tools selected or used, by number
    std::optional<WorldBox> Bounds;     // of the hits' outlines; none without a hit
};

ProgramStatistics CollectStatistics(const Session& session);

}  // namespace tolescope
