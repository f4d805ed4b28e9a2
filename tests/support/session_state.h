// Test support: what a session keeps after a drawing that anything reads afterwards, as lines
// of text to compare between two sessions: the coordinates, the current tool, the run's log,
// the budget's counters, the file's lines (a G92 rewrites two), the sheet's header readings,
// the current block and the load's file-line messages. Places in the display list count from
// the run's first item: a rerun empties the list of the load's messages, which a list kept
// from the load still has before the run.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/session.h"

namespace tolescope::testing {

// Every bit of the value, NaNs and signed zeros included.
inline std::string HexOf(long double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%La", v);
    return text;
}

inline std::vector<std::string> SessionState(const Session& session) {
    std::vector<std::string> state;
    const CoordinateState& c = session.Coordinates;
    for (const WorldPoint* p : {&c.LayoutOrigin, &c.OriginOffset, &c.IncrementalBase, &c.CurrentPosition})
        state.push_back("point " + HexOf(p->X) + " " + HexOf(p->Y));
    const ToolRecord& t = session.CurrentTool;
    state.push_back("tool " + std::to_string(session.CurrentToolIndex) + " " + t.Shape + " " + HexOf(t.Length) + " " +
                    HexOf(t.Width) + " " + HexOf(t.Angle) + " " + HexOf(t.Fourth) + " " + t.Used);
    const std::size_t start = session.Drawing.List.RunStart;
    for (const ToolSelection& s : session.Log.ToolSelections)
        state.push_back("selection " + std::to_string(s.FirstRecord - start) + " " + std::to_string(s.Block) + " " +
                        std::to_string(s.Tool));
    for (const std::size_t n : session.Log.NibblingStarts) state.push_back("nibbling " + std::to_string(n - start));
    const RunBudget& b = session.Budget;
    state.push_back("budget " + std::to_string(b.BlocksRun) + " " + std::to_string(b.HitsDrawn) + " " +
                    std::to_string(b.Interrupted) + " " + std::to_string(b.SinceKeepGoing));
    for (const std::string_view line : session.Program.FileLines) state.push_back("line " + std::string(line));
    for (const HeaderReading& h : session.Drawing.SheetHeader)
        state.push_back("header " + std::to_string(h.Read) + " " + h.Text + " " + HexOf(h.Value) + " " +
                        std::to_string(h.Ok));
    state.push_back("block " + std::to_string(session.Drawing.CurrentBlock));
    for (const FileLineMessage& m : session.FileLineMessages)
        state.push_back("file line message " + std::to_string(m.Record) + " " + std::to_string(m.Line));
    return state;
}

}  // namespace tolescope::testing
