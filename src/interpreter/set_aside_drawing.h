// The whole program's drawing kept aside while a step drawing takes its place in the display
// list, with the state its run left that a step run changes again: a view change in step mode
// puts it back and paints it, as running the whole program again would leave everything,
// without running it.
//
// Contract:
//  - Kept only while the step drawing that replaced it is in the list as the step left it
//    (its generation and size); anything else in the list, and any new full drawing or load,
//    makes it useless, and it is dropped.
//  - What it holds is what the full run changed and a later reader reads: the list (with the
//    replay's index of it, which need not be built again), the run's log, the coordinates, the
//    current tool, the budget's counters, the sheet-size header lines a G92 writes and the
//    sheet's header readings. The canvas's pen and brush come from the list's painting;
//    everything else a run reads it leaves as it found it.
//  - While held, the session has two display lists: the full one and the step one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "interpreter/run_log.h"
#include "operations/machine_state.h"
#include "render/display_list.h"
#include "render/drawing.h"
#include "render/item_index.h"

namespace tolescope {

struct SetAsideDrawing {
    bool Held = false;
    DisplayList List;
    ItemIndex Index;  // the replay's index of List, kept with it
    RunLog Log;
    CoordinateState Coordinates;
    ToolRecord CurrentTool;
    std::int32_t CurrentToolIndex = 0;
    std::int64_t BlocksRun = 0;
    std::int64_t HitsDrawn = 0;
    bool Interrupted = false;
    std::uint32_t SinceKeepGoing = 0;
    // Header lines 3 and 4 (those of them the file has), which a G92 rewrites.
    std::vector<std::string> SheetSizeLines;
    std::array<HeaderReading, 4> SheetHeader;
    // The step drawing in its place: the list's generation and size when the step ended
    // (SIZE_MAX until a step has ended).
    std::uint64_t StepGeneration = 0;
    std::size_t StepEnd = SIZE_MAX;
};

}  // namespace tolescope
