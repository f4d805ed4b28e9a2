// MachineState: what the operations read and change while a program runs: the program and
// its tools, the picture, the coordinate state, the current tool, the run's budget and the
// cosines and sines met so far. The interpreter's Session is built on it, so the operations
// depend on this record and not on the interpreter that calls them.
#pragma once

#include <functional>

#include <cstdint>

#include "files/message_sink.h"
#include "files/program_data.h"
#include "operations/angle_cache.h"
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

// Every run ends: at most MaxBlocks blocks and MaxHits hits per RunProgram call. Past either
// the run stops with its message and what was drawn stays (run_budget.h spends it). Neither
// depends on the view, so a program draws the same items at every zoom.
struct RunBudget {
    std::int64_t MaxBlocks = 10'000'000;
    std::int64_t MaxHits = 2'000'000;
    std::int64_t BlocksRun = 0;  // counters of the current run, reset by RunProgram
    std::int64_t HitsDrawn = 0;
    bool Interrupted = false;    // a budget was spent: the run must stop now
    // Asked now and then during a long run (every kKeepGoingPeriod blocks and hits): the window
    // repaints and reads Échap there. False stops the run with kCancelledMessage, the drawing
    // kept. Empty: never asked.
    std::function<bool()> KeepGoing;
    std::uint32_t SinceKeepGoing = 0;
};

inline constexpr std::uint32_t kKeepGoingPeriod = 4096;
inline constexpr const char* kCancelledMessage = "Dessin annulé : ce qui était dessiné est gardé";

inline constexpr const char* kTooManyBlocksMessage = "Programme interrompu : trop de blocs exécutés";
inline constexpr const char* kTooManyHitsMessage = "Programme interrompu : trop de coups";

// Show (of MessageSink) is every message of the system; the Session says where it goes.
class MachineState : public MessageSink {
public:
    ProgramData Program;
    DrawingContext Drawing;
    CoordinateState Coordinates;
    ToolRecord CurrentTool;
    std::int32_t CurrentToolIndex = 0;
    MoveMarks Marks;
    RunBudget Budget;
    AngleCache Angles;  // the operations' own: cosines and sines of the angles met so far
    HitFillBounds FillBounds;  // the hits' fill limits, worked out by RunProgram for its run
};

}  // namespace tolescope
