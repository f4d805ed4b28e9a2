// ItemIndex: where the items of a display list lie, for the replay's culling and for picking.
//
// Contract:
//  - ItemBox gives a world box (mm) that holds every pixel an item may paint at any view once
//    the view's rectangle is grown by kPixelMargin pixels (rounding of centres and vertices,
//    the one-pixel outline). A message has no box. An item whose size or centre is not
//    finite gets the whole plane: it is never culled.
//  - Build indexes the items [first, end) of a list; the list must not change while the index
//    is used (items are only ever appended: Matches tells whether the index is still the
//    list's).
//  - Query gives, in drawing order, the items of the indexed range whose box meets a world
//    rectangle, leaving out only hits drawn again identically later (no message between):
//    they paint nothing that can be seen. The sheet (it covers every view) is always given.
// Items whose centre is finite and whose box is small go to a uniform grid by their centre;
// the others to a list tested at every query.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "files/unwritten_allocator.h"
#include "render/display_list.h"
#include "render/worker_pool.h"

namespace tolescope {

struct WorldRect {
    double MinX = 0;
    double MinY = 0;
    double MaxX = 0;
    double MaxY = 0;
};

// Pixels of slack between an item's painting and its box (see the contract).
inline constexpr double kPixelMargin = 4;

// False for a message: nothing to paint, no box.
bool ItemBox(const DisplayList& list, const DisplayItem& item, WorldRect& box);
// True when `box` meets `rect`; a box of NaN bounds meets every rectangle.
bool BoxMeets(const WorldRect& box, const WorldRect& rect);

// The index's grid: Columns x Rows cells of CellSize mm from (OriginX, OriginY).
struct ItemGrid {
    double OriginX = 0;
    double OriginY = 0;
    double CellSize = 1;
    std::int64_t Columns = 0;
    std::int64_t Rows = 0;
};

class ItemIndex {
public:
    // The plain build, on the calling thread.
    void Build(const DisplayList& list, std::size_t first, std::size_t end);
    // The same index built on up to `threads` threads (the calling one among them) where the
    // range is long enough for threads to pay; a thread count of 1 is the plain build.
    void Build(const DisplayList& list, std::size_t first, std::size_t end, std::size_t threads);
    // The same index built on `threads` threads whatever the range (item_index_threads.cpp).
    void BuildOnThreads(const DisplayList& list, std::size_t first, std::size_t end, std::size_t threads);
    bool Matches(const DisplayList& list, std::size_t first, std::size_t end) const {
        return list_ == &list && generation_ == list.Generation && first_ == first && end_ == end;
    }
    // The list was set aside and put back unchanged under a new generation (the step mode's
    // full drawing): an index built for it at generation `from` is its own again.
    void FollowGeneration(const DisplayList& list, std::uint64_t from) {
        if (list_ == &list && generation_ == from) generation_ = list.Generation;
    }
    void Query(const WorldRect& rect, std::vector<std::uint32_t>& out) const;
    std::size_t First() const { return first_; }
    std::size_t End() const { return end_; }

private:
    // The threads of BuildOnThreads, made at its first call and kept with this index: copied
    // or moved, an index keeps its own and takes none.
    class Threads {
    public:
        Threads();
        ~Threads();
        Threads(const Threads&);
        Threads& operator=(const Threads&);
        WorkerPool& Pool();

    private:
        std::unique_ptr<WorkerPool> pool_;
    };

    void Start(const DisplayList& list, std::size_t first, std::size_t end);
    void DropRepaintedItems(const DisplayList& list, std::span<const std::uint32_t> hashes);

    const DisplayList* list_ = nullptr;
    std::uint64_t generation_ = 0;
    std::size_t first_ = 0;
    std::size_t end_ = 0;
    // The items of cell c are cells_[cellStart_[c] .. cellStart_[c + 1]).
    ItemGrid grid_;
    double reach_ = 0;  // the largest extent of a gridded item's box about its centre
    std::vector<std::uint32_t> cellStart_;
    // Its room left unwritten when it grows: every entry is written before it is read.
    std::vector<std::uint32_t, UnwrittenAllocator<std::uint32_t>> cells_;
    std::vector<std::uint32_t> others_;  // boxes not finite or too large for the grid
    std::vector<WorldRect> otherBoxes_;
    mutable std::vector<std::uint64_t> marks_;  // one bit per item of the range, for Query
    Threads threads_;
};

}  // namespace tolescope
