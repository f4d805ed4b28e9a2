// RunLog: what a run did that its drawing record does not show, kept for the findings and the
// statistics: the tools the T words selected, each with the place in the drawing record from
// which its hits follow. Cleared at the start of every RunProgram.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolescope {

struct ToolSelection {
    std::size_t FirstRecord = 0;  // records from here on were drawn with this tool
    std::int32_t Block = -1;
    std::int32_t Tool = 0;  // its number in the tool table, 1-based
};

struct RunLog {
    std::vector<ToolSelection> ToolSelections;
    void Clear() { ToolSelections.clear(); }
};

}  // namespace tolescope
