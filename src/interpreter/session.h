// Session: all the state of one open program, gathered for the window, the command-line tool
// and each test to own.
//
// The state the operations change is MachineState (operations/machine_state.h); the session
// adds where its messages go. Functions take the session by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "interpreter/run_log.h"
#include "operations/machine_state.h"

namespace tolescope {

class Session : public MachineState {
public:
    RunLog Log;  // the last run's tool selections

    // The window's modal message box; empty in the command-line tool and in tests, which read
    // the messages from the display list.
    std::function<void(const std::string&)> OnMessage;

    // True while a run records its list without painting: its messages are shown by the
    // replay that paints it, each when the picture reaches it.
    bool RecordingRun = false;
    // The display list's generation and size when RedrawProgram last recorded a full drawing.
    std::uint64_t FullDrawingGeneration = 0;
    std::size_t FullDrawingEnd = SIZE_MAX;

    // Every message of the system: recorded in the display list with the current block, then
    // shown.
    void Show(const std::string& text) override {
        Drawing.List.AddMessage(Drawing.CurrentBlock, text);
        if (OnMessage && !RecordingRun) OnMessage(text);
    }
};

}  // namespace tolescope
