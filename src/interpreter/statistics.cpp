/*
 * Works out a run's figures from what it left behind, its drawn items and its log, without running
 * any block again. One pass over the items counts moves and hits, while a tracker names the tool
 * in use at each record and a path measurer adds up the nibbling lengths. Both of these only move
 * forward through the log, so the items must come in record order. A second pass, over the tools
 * found, adds their details from the tool table.
 */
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

// An index outside the program, such as the -1 that stands for no block, is simply not nibbling.
bool IsNibblingBlock(const Session& session, std::int32_t block) {
    const DecodedBlockList& blocks = session.Program.DecodedProgram;
    if (block < 0 || static_cast<std::size_t>(block) >= blocks.size()) return false;
    switch (blocks[static_cast<std::size_t>(block)].Code()) {
        case ShortTextKey("G68"):
        case ShortTextKey("G69"):
        case ShortTextKey("G78"):
        case ShortTextKey("G79"): return true;
        default: return false;
    }
}

// The first box is taken whole: merging it with a zero box would stretch the bounds to the origin.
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

// The nibbled paths: each run of a nibbling block is one path, through its hits' centres. The
// run log says where each run began, so that the jump from one run's last hit to the next
// run's first (a macro called twice in a row) is no part of any path.
class NibbledPaths {
public:
    explicit NibbledPaths(const RunLog& log) : starts_(log.NibblingStarts) {}

    // The length that the nibbling hit adds to its path: 0 for the first hit of a run.
    long double Step(const DrawnItem& hit) {
        bool runBegan = false;
        // A loop, because a run that drew nothing shares its start with the next one. With starts
        // 10, 10 and 14, hit 10 passes both tens and adds 0, hits 11 to 13 add their distances,
        // and hit 14 adds 0 again.
        while (next_ < starts_.size() && starts_[next_] <= hit.Record) {
            ++next_;
            runBegan = true;
        }
        const bool goesOn = hasLast_ && !runBegan;
        const long double step = goesOn ? std::hypot(hit.X - lastX_, hit.Y - lastY_) : 0;
        hasLast_ = true;
        lastX_ = hit.X;
        lastY_ = hit.Y;
        return step;
    }

private:
    const std::vector<std::size_t>& starts_;
    std::size_t next_ = 0;
    bool hasLast_ = false;
    long double lastX_ = 0;
    long double lastY_ = 0;
};

struct ToolCounts {
    ToolStatistics Stats;
    std::set<std::int32_t> Blocks;
};

}  // namespace

ProgramStatistics CollectStatistics(const Session& session) {
    ProgramStatistics stats;
    stats.Blocks = static_cast<std::int64_t>(session.Program.DecodedProgram.size());
    stats.Lines = static_cast<std::int64_t>(session.Program.ProgramLines().size());
    stats.ToolChanges = static_cast<std::int64_t>(session.Log.ToolSelections.size());

    std::map<std::int32_t, ToolCounts> tools;
    // Looking a tool up creates its entry, so one that was selected but never punched is still
    // listed, with zero hits.
    for (const ToolSelection& s : session.Log.ToolSelections) tools[s.Tool];
    ToolTracker tracker(session);
    long double headerClamp1 = 0;
    NibbledPaths paths(session.Log);
    ForEachDrawnItem(session, [&](const DrawnItem& item) {
        tracker.Advance(item.Record);
        if (item.Kind == DrawnKind::Sheet) headerClamp1 = item.Clamp1;
        if (item.Kind == DrawnKind::Clamps) {
            ++stats.Moves;
            // Measured from the latest sheet's clamp position, not from the previous move: with
            // the sheet at 500, two moves to 800 add 300 each.
            stats.MoveDistance += std::fabs(item.Clamp1 - headerClamp1);
        }
        if (item.Kind != DrawnKind::ToolHit) return;
        ++stats.Hits;
        if (item.Yellow) ++stats.YellowHits;
        Widen(stats.Bounds, HitBounds(item));
        ToolCounts& counts = tools[tracker.Current()];
        ++counts.Stats.Hits;
        // A set, so a block that a loop runs many times counts once.
        counts.Blocks.insert(item.Block);
        if (IsNibblingBlock(session, item.Block)) {
            ++counts.Stats.NibbleHits;
            counts.Stats.NibbleLength += paths.Step(item);
        }
    });

    const std::vector<ToolRecord>& table = session.Program.ToolTable;
    for (auto& [number, counts] : tools) {
        ToolStatistics& t = counts.Stats;
        t.Tool = number;
        t.Blocks = static_cast<std::int64_t>(counts.Blocks.size());
        // Number 0, the tracker's answer when the table is empty, has no record here and keeps its
        // blank shape and zero sizes.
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
