#include "render/band_plan.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tolescope {

std::vector<RowRange> BandsByItemCounts(std::span<const RowRange> itemRows, std::int32_t height, std::size_t count) {
    if (height <= 0) return {};
    // Items starting on each row: an item is counted in the band of its first visible row,
    // which spreads the painting as well as counting it in every band it meets, for items
    // of hit size.
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(height), 0);
    for (const RowRange& r : itemRows) CountStart(starts, r);
    return BandsByStartCounts(starts, count);
}

std::vector<RowRange> BandsByStartCounts(std::span<const std::uint32_t> starts, std::size_t count) {
    const auto height = static_cast<std::int32_t>(starts.size());
    if (height <= 0) return {};
    count = std::clamp<std::size_t>(count, 1, static_cast<std::size_t>(height));
    std::size_t total = 0;
    for (const std::uint32_t n : starts) total += n;
    std::vector<RowRange> bands;
    std::int32_t begin = 0;
    std::size_t seen = 0;
    for (std::int32_t row = 0; row < height && bands.size() + 1 < count; ++row) {
        seen += starts[static_cast<std::size_t>(row)];
        // Close the band once it holds its share of the items counted so far.
        const std::size_t share = total * (bands.size() + 1) / count;
        if (seen >= share && seen > 0 && row + 1 < height) {
            bands.push_back({begin, row + 1});
            begin = row + 1;
        }
    }
    bands.push_back({begin, height});
    return bands;
}

std::vector<std::vector<std::uint32_t>> CandidatesOfBands(std::span<const RowRange> itemRows,
                                                          std::span<const RowRange> bands) {
    std::vector<std::vector<std::uint32_t>> candidates(bands.size());
    for (std::size_t i = 0; i < itemRows.size(); ++i) {
        const RowRange& r = itemRows[i];
        if (r.Begin >= r.End) continue;  // paints nothing
        // Bands are sorted and consecutive: the first one whose end lies below the item's top.
        auto band = std::upper_bound(bands.begin(), bands.end(), r.Begin,
                                     [](std::int32_t row, const RowRange& b) { return row < b.End; });
        for (; band != bands.end() && band->Begin < r.End; ++band) {
            candidates[static_cast<std::size_t>(band - bands.begin())].push_back(static_cast<std::uint32_t>(i));
        }
    }
    return candidates;
}

std::size_t PaintingThreads(const char* forced, std::size_t cores) {
    cores = std::max<std::size_t>(cores, 1);
    if (forced == nullptr) return cores;
    std::size_t value = 0;
    const char* end = forced + std::strlen(forced);
    const auto [last, error] = std::from_chars(forced, end, value);
    if (error != std::errc{} || last != end || value == 0) return cores;
    return std::min<std::size_t>(value, kMaxPaintingThreads);
}

}  // namespace tolescope
