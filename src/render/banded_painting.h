// Display items painted on several threads in horizontal bands.
//
// Phases on threads kept from one painting to the next (worker_pool.h), each phase's parts
// taken in turn by whichever thread is free: each item's outer box (hidden_items.h: its rows
// are those of item_rows.h), worked out by chunks of items, each chunk counting its items by
// first row; then bands of rows chosen by those counts (band_plan.h), as many as threads; the
// items sorted into the bands their boxes' rows meet, by chunks (counted, then written); then
// each band painting its items in order on its own canvas clipped to its band, and the bands
// put back into the picture. The canvas's clipping is exact, so the picture is byte for byte
// the one PaintItems paints on one canvas. One thread is PaintItems itself. With the
// HiddenItems fast path, each band (or the one canvas) first leaves out the items that later
// items paint over wholly in its rows, which changes no pixel either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "render/hidden_items.h"
#include "render/pixel_point.h"

namespace tolescope {

struct DrawingContext;
class DisplayList;
class WorkerPool;
struct ReplayStart;

// The band threads' own drawing contexts (canvases and fast-path caches), kept from one
// painting to the next. A copy starts with none.
class BandPainter {
public:
    struct Worker;

    BandPainter();
    ~BandPainter();
    BandPainter(const BandPainter&);
    BandPainter& operator=(const BandPainter&);

    // PaintItems(ctx, list, items, start) with `threads` threads.
    void Paint(DrawingContext& ctx, const DisplayList& list, std::span<const std::uint32_t> items,
               const ReplayStart& start, std::size_t threads);

private:
    std::vector<std::unique_ptr<Worker>> workers_;
    std::unique_ptr<Worker> single_;  // the one-thread painting's leave-outs
    void SortIntoBands(const std::vector<RowRange>& bands, std::size_t threads, std::size_t chunk);

    std::vector<PackedBox> outer_;  // each item's outer box (hidden_items.h)
    std::vector<std::uint32_t> bandOfRow_;
    std::vector<std::uint32_t> bandCounts_;  // per chunk of items, by band
    std::vector<std::uint32_t> starts_;  // per chunk of items, the items starting on each row
    std::unique_ptr<WorkerPool> pool_;
};

}  // namespace tolescope
