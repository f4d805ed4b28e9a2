// Room for the run's display list, asked for ahead so that the list seldom grows by doubling:
// each doubling moves the whole list and, while it does, holds both copies, so a list grown from
// a few items to millions touches about twice its own memory, a page at a time. Room asked for
// and never written costs no memory: pages are given when first touched.
#pragma once

#include <cstddef>
#include <vector>

#include "interpreter/session.h"

namespace tolescope {

// Before a whole drawing: about two items a block of the program. A program with more items
// than that (patterns, loops) goes past it.
void MakeRoomInList(DisplayList& list, std::size_t blocks);

// Items one block may add before the loop looks at the list's room again.
inline constexpr std::size_t kLoopRoomSlack = 64;

// At every block of the loop, inline: a list about to be full is given room for the rest of
// the run when the run is going round a loop (MakeRoomForLoopSlowly); any other list grows as
// it does.
void MakeRoomForLoopSlowly(Session& session, std::size_t programBlocks);
inline void MakeRoomForLoop(Session& session, std::size_t programBlocks) {
    const std::vector<DisplayItem>& items = session.Drawing.List.Items;
    if (items.capacity() - items.size() < kLoopRoomSlack) MakeRoomForLoopSlowly(session, programBlocks);
}

}  // namespace tolescope
