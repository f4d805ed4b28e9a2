// RunLog: what a run did that its drawing record does not show, kept for the findings and the
// statistics: the tools the T words selected, each with the place in the drawing record from
// which its hits follow, and where each nibbling block's chain began (a macro called twice in
// a row draws the same block's chain twice with nothing between them). Cleared at the start of
// every RunProgram.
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
    // The record each run of a G68/G69/G78/G79 block drew its first hit at, in run order.
    std::vector<std::size_t> NibblingStarts;
    void Clear() {
        ToolSelections.clear();
        NibblingStarts.clear();
    }
};

}  // namespace tolescope
