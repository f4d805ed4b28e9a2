#include "interpreter/statistics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "files/cp1252.h"
#include "interpreter/drawn_items.h"
#include "interpreter/run_state.h"
#include "interpreter/tool_tracker.h"

namespace tolescope {

namespace {

bool IsNibblingBlock(const Session& session, std::int32_t block) {
    const std::vector<DecodedBlock>& blocks = session.Program.DecodedProgram;
    if (block < 0 || static_cast<std::size_t>(block) >= blocks.size()) return false;
    switch (TextKey(blocks[static_cast<std::size_t>(block)].Code)) {
        case ShortTextKey("G68"):
        case ShortTextKey("G69"):
        case ShortTextKey("G78"):
        case ShortTextKey("G79"): return true;
        default: return false;
    }
}

void Widen(std::optional<WorldBox>& bounds, const WorldBox& box) {
    if (!bounds) {
        bounds = box;
        return;
    }
    bounds->MinX = std::min(bounds->MinX, box.MinX);
    bounds->MinY = std::min(bounds->MinY, box.MinY);
    bounds->MaxX = std::max(bounds->MaxX, box.MaxX);
    bounds->MaxY = std::max(bounds->MaxY, box.MaxY);
}

struct ToolCounts {
    ToolStatistics Stats;
    std::set<std::int32_t> Blocks;
};

}  // namespace

ProgramStatistics CollectStatistics(const Session& session) {
    ProgramStatistics stats;
    stats.Blocks = static_cast<std::int64_t>(session.Program.DecodedProgram.size());
    stats.Lines = static_cast<std::int64_t>(session.Program.ProgramLines.size());
    stats.ToolChanges = static_cast<std::int64_t>(session.Log.ToolSelections.size());

    std::map<std::int32_t, ToolCounts> tools;
    for (const ToolSelection& s : session.Log.ToolSelections) tools[s.Tool];
    ToolTracker tracker(session);
    long double headerClamp1 = 0;
    const DrawnItem* noHit = nullptr;
    DrawnItem lastNibble;
    const DrawnItem* previous = noHit;
    ForEachDrawnItem(session, [&](const DrawnItem& item) {
        tracker.Advance(item.Record);
        if (item.Kind == DrawnKind::Sheet) headerClamp1 = item.Clamp1;
        if (item.Kind == DrawnKind::Clamps) {
            ++stats.Moves;
            stats.MoveDistance += std::fabs(item.Clamp1 - headerClamp1);
        }
        if (item.Kind != DrawnKind::ToolHit) {
            if (item.Kind != DrawnKind::Other) previous = noHit;
            return;
        }
        ++stats.Hits;
        if (item.Yellow) ++stats.YellowHits;
        Widen(stats.Bounds, HitBounds(item));
        ToolCounts& counts = tools[tracker.Current()];
        ++counts.Stats.Hits;
        counts.Blocks.insert(item.Block);
        if (IsNibblingBlock(session, item.Block)) {
            ++counts.Stats.NibbleHits;
            // The path goes on from the hit before when that was this block's too.
            if (previous != noHit && lastNibble.Block == item.Block)
                counts.Stats.NibbleLength += std::hypot(item.X - lastNibble.X, item.Y - lastNibble.Y);
            lastNibble = item;
            previous = &lastNibble;
        } else {
            previous = noHit;
        }
    });

    const std::vector<ToolRecord>& table = session.Program.ToolTable;
    for (auto& [number, counts] : tools) {
        ToolStatistics& t = counts.Stats;
        t.Tool = number;
        t.Blocks = static_cast<std::int64_t>(counts.Blocks.size());
        if (number >= 1 && static_cast<std::size_t>(number) <= table.size()) {
            const ToolRecord& tool = table[static_cast<std::size_t>(number - 1)];
            t.Shape = Cp1252ToUtf8(tool.Shape);
            t.Length = tool.Length;
            t.Width = tool.Width;
            t.Angle = tool.Angle;
        }
        stats.Tools.push_back(std::move(t));
    }
    return stats;
}

}  // namespace tolescope
