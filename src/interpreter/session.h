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
#include <vector>

#include "interpreter/run_log.h"
#include "interpreter/set_aside_drawing.h"
#include "operations/machine_state.h"

namespace tolescope {

// A message of the load that names the line of the file it is about (a refused character).
struct FileLineMessage {
    std::size_t Record = 0;  // the message's place in the display list
    std::int64_t Line = 0;   // 1-based line of the file
};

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
    // The full drawing while a step drawing holds its place (set_aside_drawing.h).
    SetAsideDrawing SetAside;
    // The runs recorded so far, full or step: a view change that replays the list adds none.
    std::uint64_t RunsRecorded = 0;

    // The messages of the last load that name their file line; the load sequence empties it
    // with the display list.
    std::vector<FileLineMessage> FileLineMessages;
    // The file line of the message being shown, while OnMessage shows it; 0 otherwise.
    std::int64_t ShownFileLine = 0;

    // Every message of the system: recorded in the display list with the current block, then
    // shown.
    void Show(const std::string& text) override {
        Drawing.List.AddMessage(Drawing.CurrentBlock, text);
        if (OnMessage && !RecordingRun) OnMessage(text);
    }
    void ShowForFileLine(const std::string& text, std::int64_t fileLine) override {
        FileLineMessages.push_back({Drawing.List.Items.size(), fileLine});
        ShownFileLine = fileLine;
        Show(text);
        ShownFileLine = 0;
    }
};

}  // namespace tolescope
