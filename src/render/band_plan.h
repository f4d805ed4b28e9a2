// Horizontal bands for painting a picture on several threads, one band each: the band
// boundaries chosen so that each band meets about the same number of items (equal heights
// leave the top band of a picture a few items and a middle one most of them), and each
// band's own list of the items that may paint in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/pixel_point.h"

namespace tolescope {

// The bands of rows 0 .. height - 1 for `count` threads, from the rows each item may paint
// (`itemRows`, empty ranges for items that paint nothing): consecutive, covering every row,
// at most `count` of them, none empty.
std::vector<RowRange> BandsByItemCounts(std::span<const RowRange> itemRows, std::int32_t height, std::size_t count);

// The same bands from `starts`, the number of items whose first row on the picture is each
// row (its size is the picture's height); the counting done apart, by chunks of items.
std::vector<RowRange> BandsByStartCounts(std::span<const std::uint32_t> starts, std::size_t count);

// Adds one to starts[first row of `rows`] for an item that paints on rows 0 .. starts.size() - 1.
inline void CountStart(std::span<std::uint32_t> starts, RowRange rows) {
    const std::int32_t first = rows.Begin > 0 ? rows.Begin : 0;
    const std::int32_t end = rows.End < static_cast<std::int32_t>(starts.size()) ? rows.End
                                                                                 : static_cast<std::int32_t>(starts.size());
    if (first < end) ++starts[static_cast<std::size_t>(first)];
}

// For each band, the indices of the items whose rows meet it, in item order.
std::vector<std::vector<std::uint32_t>> CandidatesOfBands(std::span<const RowRange> itemRows,
                                                          std::span<const RowRange> bands);

// The number of painting threads: the machine's `cores` (at least 1), unless `forced` (the
// TOLESCOPE_THREADS variable's text, or null) is a whole number from 1 on, then that number
// up to kMaxPaintingThreads.
inline constexpr std::size_t kMaxPaintingThreads = 64;
std::size_t PaintingThreads(const char* forced, std::size_t cores);

}  // namespace tolescope
