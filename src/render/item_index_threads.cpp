// The item index built on several threads: the index of the plain build (item_index.cpp), entry
// for entry, its passes split so that no thread waits on another within one.
//
//  1. Parts of the items in order: the grid's bounds of each part, merged (minima, maxima and
//     counts, the same whatever the split); then each item's cell and hash, the items boxed
//     apart (gathered part after part, so in drawing order), and how many of the part's items
//     fall in each range of cells.
//  2. The gridded items sorted by range, each part's after those of the parts before it: each
//     range then holds its items in drawing order.
//  3. Ranges of cells: each range sorts its items into its cells by counting, which keeps that
//     order, as the plain counting sort does, then drops the hits drawn again alike within its
//     cells.
//  4. The ranges' kept items moved together, in range order.
#include <algorithm>
#include <cstring>
#include <utility>

#include "files/unwritten_allocator.h"
#include "render/item_index.h"
#include "render/item_index_internal.h"

namespace tolescope {

using namespace item_index_detail;

namespace {

// Below this many items the plain build takes about a millisecond: waking threads would not pay.
constexpr std::size_t kThreadedItems = std::size_t{1} << 16;

// Part p of [0, count) cut into `parts` parts of sizes differing by one at most.
std::pair<std::size_t, std::size_t> PartOf(std::size_t count, std::size_t parts, std::size_t p) {
    return {count * p / parts, count * (p + 1) / parts};
}

// Room each thread writes its own part of: pages first touched by the thread that fills them.
using Numbers = std::vector<std::uint32_t, UnwrittenAllocator<std::uint32_t>>;

// A gridded item as pass 2 sorts it: read in order by its range, without going back to the
// items' cells and hashes, which the range's items are spread over.
struct GriddedItem {
    std::uint32_t Item;  // from the range's first
    std::uint32_t Cell;
    std::uint32_t Hash;
};

// What pass 1 gives for one part of the items besides their cells and hashes.
struct PartBoxed {
    std::vector<std::uint32_t> Items;
    std::vector<WorldRect> Boxes;
    double Reach = 0;
};

}  // namespace

ItemIndex::Threads::Threads() = default;
ItemIndex::Threads::~Threads() = default;
ItemIndex::Threads::Threads(const Threads&) {}
ItemIndex::Threads& ItemIndex::Threads::operator=(const Threads&) { return *this; }

WorkerPool& ItemIndex::Threads::Pool() {
    if (!pool_) pool_ = std::make_unique<WorkerPool>();
    return *pool_;
}

void ItemIndex::Build(const DisplayList& list, std::size_t first, std::size_t end, std::size_t threads) {
    if (threads <= 1 || end - first < kThreadedItems) return Build(list, first, end);
    BuildOnThreads(list, first, end, threads);
}

void ItemIndex::BuildOnThreads(const DisplayList& list, std::size_t first, std::size_t end, std::size_t threads) {
    Start(list, first, end);
    threads = std::max<std::size_t>(threads, 1);
    WorkerPool& pool = threads_.Pool();
    const GridPlaces places(list);
    const std::size_t count = end - first;
    const std::size_t parts = threads;

    // Pass 1: the grid, then each item's cell and painting's hash.
    std::vector<GridBounds> partBounds(parts, GridBounds(places.Shapes()));
    pool.Run(parts, threads, [&](std::size_t p) {
        const auto [from, to] = PartOf(count, parts, p);
        partBounds[p].Add(places, list, first + from, first + to);
    });
    GridBounds bounds(places.Shapes());
    for (const GridBounds& part : partBounds) bounds.Merge(part);
    grid_ = GridOf(places, bounds);
    const auto cellCount = static_cast<std::size_t>(grid_.Columns * grid_.Rows);
    const std::size_t ranges = std::max<std::size_t>(std::min(threads, cellCount), 1);
    const std::size_t rangeCells = std::max<std::size_t>((cellCount + ranges - 1) / ranges, 1);

    Numbers itemCells(count);
    Numbers itemHashes(count);
    std::vector<PartBoxed> partBoxed(parts);
    std::vector<std::uint32_t> partRangeItems(parts * ranges);  // part p, range r at p * ranges + r
    pool.Run(parts, threads, [&](std::size_t p) {
        const auto [from, to] = PartOf(count, parts, p);
        PartBoxed& boxed = partBoxed[p];
        std::vector<std::uint32_t> rangeItems(ranges);
        double partReach = 0;
        double x = 0, y = 0, reach = 0;
        WorldRect box;
        for (std::size_t k = first + from; k < first + to; ++k) {
            const DisplayItem& item = list.Items[k];
            const std::int64_t cell = CellOf(grid_, places, item, x, y, reach);
            if (cell >= 0) {
                partReach = std::max(partReach, reach);
                itemCells[k - first] = static_cast<std::uint32_t>(cell);
                itemHashes[k - first] = PaintingHash(item, x, y);
                ++rangeItems[static_cast<std::size_t>(cell) / rangeCells];
            } else {
                itemCells[k - first] = kNoCell;
                if (ItemBox(list, item, box)) {
                    boxed.Items.push_back(static_cast<std::uint32_t>(k));
                    boxed.Boxes.push_back(box);
                }
            }
        }
        boxed.Reach = partReach;
        std::copy(rangeItems.begin(), rangeItems.end(), partRangeItems.begin() + static_cast<std::ptrdiff_t>(p * ranges));
    });
    for (const PartBoxed& boxed : partBoxed) {
        reach_ = std::max(reach_, boxed.Reach);
        others_.insert(others_.end(), boxed.Items.begin(), boxed.Items.end());
        otherBoxes_.insert(otherBoxes_.end(), boxed.Boxes.begin(), boxed.Boxes.end());
    }
    cellStart_.assign(cellCount + 1, 0);
    if (cellCount == 0) return;

    // Pass 2: the gridded items by range, part after part within each.
    std::vector<std::uint32_t> rangeBegin(ranges + 1, 0);
    std::vector<std::uint32_t> partRangeNext(parts * ranges);
    std::uint32_t placed = 0;
    for (std::size_t r = 0; r < ranges; ++r) {
        rangeBegin[r] = placed;
        for (std::size_t p = 0; p < parts; ++p) {
            partRangeNext[p * ranges + r] = placed;
            placed += partRangeItems[p * ranges + r];
        }
    }
    rangeBegin[ranges] = placed;
    std::vector<GriddedItem, UnwrittenAllocator<GriddedItem>> byRange(placed);
    pool.Run(parts, threads, [&](std::size_t p) {
        const auto [from, to] = PartOf(count, parts, p);
        std::vector<std::uint32_t> next(partRangeNext.begin() + static_cast<std::ptrdiff_t>(p * ranges),
                                        partRangeNext.begin() + static_cast<std::ptrdiff_t>((p + 1) * ranges));
        for (std::size_t k = from; k < to; ++k) {
            const std::uint32_t cell = itemCells[k];
            if (cell != kNoCell) byRange[next[cell / rangeCells]++] = {static_cast<std::uint32_t>(k), cell, itemHashes[k]};
        }
    });

    // Given back before the cells are made, so that the build holds at most five numbers an item
    // at once (the plain build four).
    Numbers().swap(itemCells);
    Numbers().swap(itemHashes);

    // Pass 3: each range's items into its cells, then the hits drawn again alike dropped.
    cells_.resize(placed);
    Numbers hashes(placed);
    std::vector<std::uint32_t> rangeKept(ranges);
    pool.Run(ranges, threads, [&](std::size_t r) {
        const std::size_t c0 = std::min(r * rangeCells, cellCount);
        const std::size_t c1 = std::min(c0 + rangeCells, cellCount);
        const std::uint32_t begin = rangeBegin[r];
        const std::uint32_t rangeEnd = rangeBegin[r + 1];
        // next[c - c0 + 1] counts cell c's items, then next[c - c0] is its next place, then
        // its end.
        std::vector<std::uint32_t> next(c1 - c0 + 1, 0);
        for (std::uint32_t i = begin; i < rangeEnd; ++i) ++next[byRange[i].Cell - c0 + 1];
        next[0] = begin;
        for (std::size_t c = 1; c < next.size(); ++c) next[c] += next[c - 1];
        for (std::uint32_t i = begin; i < rangeEnd; ++i) {
            const GriddedItem& gridded = byRange[i];
            const std::uint32_t place = next[gridded.Cell - c0]++;
            cells_[place] = static_cast<std::uint32_t>(first + gridded.Item);
            hashes[place] = gridded.Hash;
        }
        RepaintedItems repainted(list);
        std::uint32_t write = begin;
        std::uint32_t cellBegin = begin;
        for (std::size_t c = c0; c < c1; ++c) {
            const std::uint32_t cellEnd = next[c - c0];
            cellStart_[c] = write;
            write = repainted.KeepSeen(cells_, hashes, cellBegin, cellEnd, write);
            cellBegin = cellEnd;
        }
        rangeKept[r] = write - begin;
    });

    // Pass 4: each range's kept items moved down behind those of the ranges before it, in
    // order, so that no move overwrites items still to be moved.
    std::uint32_t kept = 0;
    for (std::size_t r = 0; r < ranges; ++r) {
        const std::size_t c0 = std::min(r * rangeCells, cellCount);
        const std::size_t c1 = std::min(c0 + rangeCells, cellCount);
        const std::uint32_t from = rangeBegin[r];
        for (std::size_t c = c0; c < c1; ++c) cellStart_[c] = cellStart_[c] - from + kept;
        std::memmove(cells_.data() + kept, cells_.data() + from, std::size_t{rangeKept[r]} * sizeof(std::uint32_t));
        kept += rangeKept[r];
    }
    cellStart_.back() = kept;
    cells_.resize(kept);
}

}  // namespace tolescope
