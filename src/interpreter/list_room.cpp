#include "interpreter/list_room.h"

#include <algorithm>
#include <cstdint>

#include "files/large_pages.h"

namespace tolescope {

namespace {

// A guard on the room a loop is given (a gibibyte of items, never written unless used): the
// budget bounds it far below that as it is set.
constexpr double kMostLoopRoom = double{1 << 25};

}  // namespace

void MakeRoomInList(DisplayList& list, std::size_t blocks) {
    list.Items.reserve(list.Items.size() + 2 * blocks + 16);
    AdviseLargePages(list.Items);
}

void MakeRoomForLoopSlowly(Session& session, std::size_t programBlocks) {
    const RunBudget& budget = session.Budget;
    // A run that has run more blocks than its program holds is going round a loop, which most
    // often goes on until the budget stops it; before that it may be running straight through.
    if (budget.BlocksRun <= 0 || static_cast<std::uint64_t>(budget.BlocksRun) <= programBlocks) return;
    DisplayList& list = session.Drawing.List;
    std::vector<DisplayItem>& items = list.Items;
    const std::size_t runItems = items.size() - std::min(list.RunStart, items.size());
    const double blocksRun = static_cast<double>(budget.BlocksRun);
    const double blocksLeft = static_cast<double>(std::max<std::int64_t>(budget.MaxBlocks - budget.BlocksRun, 0));
    const double hitsLeft = static_cast<double>(std::max<std::int64_t>(budget.MaxHits - budget.HitsDrawn, 0));
    const double hits = static_cast<double>(std::min<std::uint64_t>(static_cast<std::uint64_t>(budget.HitsDrawn), runItems));
    const double others = static_cast<double>(runItems) - hits;
    // The rest of the budget at the rates the run has added hits and other items so far, the
    // hits no more than their own budget lets, and an eighth more so that the last turns of the
    // loop do not move it all once more.
    const double foretold = others / blocksRun * blocksLeft + std::min(hits / blocksRun * blocksLeft, hitsLeft);
    const double wanted = std::min(foretold * 1.125, kMostLoopRoom);
    const std::size_t room =
        std::max(items.size() + kLoopRoomSlack + static_cast<std::size_t>(wanted), 2 * items.capacity());
    items.reserve(room);
}

}  // namespace tolescope
