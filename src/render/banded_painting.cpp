#include "render/banded_painting.h"

#include <algorithm>

#include "render/band_plan.h"
#include "render/drawing.h"
#include "render/hidden_items.h"
#include "render/item_rows.h"
#include "render/replay.h"
#include "render/view_mapping.h"
#include "render/worker_pool.h"

namespace tolescope {

// A band thread's own drawing context (canvas and fast-path caches) and its list of items,
// both kept from one painting to the next.
struct BandPainter::Worker {
    DrawingContext Context;
    std::vector<std::uint32_t> Items;
    std::vector<std::uint32_t> Unhidden;
    CoverageMask Mask;
};

namespace {

// PaintItems for a band's items, which lie apart in the list, where the processor does not
// fetch ahead by itself: each item is asked for a few items before it is painted.
void PaintBandItems(DrawingContext& ctx, const DisplayList& list, std::span<const std::uint32_t> items,
                    const ReplayStart& start) {
    constexpr std::size_t kAhead = 8;
    const DisplayItem* const all = list.Items.data();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i + kAhead < items.size()) __builtin_prefetch(all + items[i + kAhead]);
        PaintItem(ctx, list, items[i], start);
    }
}

}  // namespace

BandPainter::BandPainter() = default;
BandPainter::~BandPainter() = default;
BandPainter::BandPainter(const BandPainter&) {}
BandPainter& BandPainter::operator=(const BandPainter&) { return *this; }

void BandPainter::Paint(DrawingContext& ctx, const DisplayList& list, std::span<const std::uint32_t> items,
                        const ReplayStart& start, std::size_t threads) {
    Canvas& canvas = ctx.DrawingBitmap;
    const std::int32_t height = canvas.Height();
    threads = std::min<std::size_t>(threads, static_cast<std::size_t>(std::max(height, 1)));
    ViewTransform transform = ctx.View;
    transform.Height = height;
    const ViewMapping view(transform);
    const bool dropHidden = ctx.Fast.HiddenItems && items.size() > 1;
    if (threads <= 1 || items.empty()) {
        if (!dropHidden) return PaintItems(ctx, list, items, start);
        if (!single_) single_ = std::make_unique<Worker>();
        const ItemExtents extents(list, view, canvas.Width(), height);
        KeepUnhiddenItems(list, extents, canvas.Band(), items, single_->Mask, single_->Unhidden);
        PaintItems(ctx, list, single_->Unhidden, start);
        return;
    }
    if (!pool_) pool_ = std::make_unique<WorkerPool>();
    // Placement: each item's rows, and each chunk's counts of items by first row.
    const ItemRows itemRows(list, view, height);
    itemRows_.resize(items.size());
    const auto rows = static_cast<std::size_t>(height);
    starts_.assign(threads * rows, 0);
    const std::size_t chunk = (items.size() + threads - 1) / threads;
    pool_->Run(threads, threads, [&](std::size_t t) {
        const std::span<std::uint32_t> starts(starts_.data() + t * rows, rows);
        const std::size_t end = std::min(items.size(), (t + 1) * chunk);
        for (std::size_t i = t * chunk; i < end; ++i) {
            itemRows_[i] = itemRows.Of(list.Items[items[i]]);
            CountStart(starts, itemRows_[i]);
        }
    });
    for (std::size_t t = 1; t < threads; ++t) {
        for (std::size_t row = 0; row < rows; ++row) starts_[row] += starts_[t * rows + row];
    }
    // Painting: the bands taken in turn by the threads, each band picking its candidates and
    // painted on its own canvas.
    const std::vector<RowRange> bands = BandsByStartCounts(std::span(starts_.data(), rows), threads);
    const ItemExtents extents(list, view, canvas.Width(), height);
    while (workers_.size() < bands.size()) workers_.push_back(std::make_unique<Worker>());
    pool_->Run(bands.size(), threads, [&](std::size_t b) {
        Worker& worker = *workers_[b];
        DrawingContext& context = worker.Context;
        Canvas& band = context.DrawingBitmap;
        if (band.Width() != canvas.Width() || band.Height() != height) band = Canvas(canvas.Width(), height);
        band.SetRowBand(bands[b].Begin, bands[b].End);
        CopyRows(canvas.Pixels(), band.Pixels(), bands[b]);
        band.PenColour = canvas.PenColour;
        band.BrushColour = canvas.BrushColour;
        context.View = ctx.View;
        context.Fast = ctx.Fast;
        context.Painting = true;
        CandidatesOfBand(itemRows_, bands[b], items, worker.Items);
        if (dropHidden) {
            KeepUnhiddenItems(list, extents, bands[b], worker.Items, worker.Mask, worker.Unhidden);
            PaintBandItems(context, list, worker.Unhidden, start);
        } else {
            PaintBandItems(context, list, worker.Items, start);
        }
        CopyRows(band.Pixels(), canvas.Pixels(), bands[b]);
    });
}

}  // namespace tolescope
