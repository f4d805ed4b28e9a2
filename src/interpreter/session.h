// Session: all the state of one open program, gathered for the window, the command-line tool
// and each test to own.
//
// This header holds only the state records, so that the operations can see the coordinate
// state without depending on the interpreter's code. Functions take the session by reference.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "files/message_sink.h"
#include "files/program_data.h"
#include "interpreter/angle_cache.h"
#include "render/drawing.h"
#include "render/maths.h"

namespace tolescope {

// The interpreter's coordinate state. Only X and Y carry values. The absolute position of a
// programmed point p is LayoutOrigin + OriginOffset + IncrementalBase + p, per axis.
struct CoordinateState {
    WorldPoint LayoutOrigin;
    WorldPoint OriginOffset;
    WorldPoint IncrementalBase;
    WorldPoint CurrentPosition;  // the last programmed point, as written (not absolute)
};

// Sizes of the G25/G27 move marks, mm.
struct MoveMarks {
    long double MoveMarkOffset = 200;
    long double MoveMarkDiameter = 50;
};

// Every run ends: at most MaxBlocks blocks and MaxHits hits per RunProgram call, and at most
// MaxWork of painting (Canvas::Work: pixels a call may paint plus its vertices), since one
// block may repaint the whole picture and a loop of such blocks would otherwise hold the
// window for minutes. Past any of them the run stops with its message and what was drawn
// stays.
struct RunBudget {
    std::int64_t MaxBlocks = 10'000'000;
    std::int64_t MaxHits = 2'000'000;
    std::uint64_t MaxWork = 4'000'000'000;
    std::int64_t BlocksRun = 0;  // counters of the current run, reset by RunProgram
    std::int64_t HitsDrawn = 0;
    std::uint64_t WorkAtStart = 0;  // Canvas::Work when the run started
    bool Interrupted = false;    // a budget was spent: the run must stop now
};

inline constexpr const char* kTooManyBlocksMessage = "Programme interrompu : trop de blocs exécutés";
inline constexpr const char* kTooManyHitsMessage = "Programme interrompu : trop de coups";
inline constexpr const char* kTooMuchDrawingMessage = "Programme interrompu : dessin trop long";


class Session : public MessageSink {
public:
    ProgramData Program;
    DrawingContext Drawing;
    CoordinateState Coordinates;
    ToolRecord CurrentTool;
    std::int32_t CurrentToolIndex = 0;
    MoveMarks Marks;
    RunBudget Budget;
    AngleCache Angles;  // the operations' own: cosines and sines of the angles met so far

    // The window's modal message box; empty in the command-line tool and in tests, which read
    // the messages from the trace.
    std::function<void(const std::string&)> OnMessage;

    // Every message of the system: recorded in the trace with the current block, then shown.
    void Show(const std::string& text) override {
        Drawing.Trace.AddMessage(Drawing.CurrentBlock, text);
        if (OnMessage) OnMessage(text);
    }
};

// True while the run has painted no more than its budget allows.
inline bool WithinWorkBudget(const Session& session) {
    const std::uint64_t done = session.Drawing.DrawingBitmap.Work() - session.Budget.WorkAtStart;
    return done <= session.Budget.MaxWork;
}

}  // namespace tolescope
