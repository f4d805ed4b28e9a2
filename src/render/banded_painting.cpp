#include "render/banded_painting.h"

#include <algorithm>

#include "render/band_plan.h"
#include "render/drawing.h"
#include "render/hidden_items.h"
#include "render/replay.h"
#include "render/view_mapping.h"
#include "render/worker_pool.h"

namespace tolescope {

// A band thread's own drawing context (canvas and fast-path caches) and its list of items,
// both kept from one painting to the next.
struct BandPainter::Worker {
    DrawingContext Context;
    std::vector<std::uint32_t> Positions;  // of its candidates among the items painted
    std::vector<std::uint32_t> Items;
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

// The positions of the boxes whose rows meet `band`, rising, into `out`. Without a branch
// per item: a band meets a few items in many, at places no branch predictor would guess.
// Counted first, so that the list takes no more room than its items and one more, into which
// every position is written, the count moved on only for those that meet the band (an empty
// box, an item that paints nothing, meets none).
void PositionsInBand(std::span<const PackedBox> boxes, RowRange band, std::vector<std::uint32_t>& out) {
    const auto meets = [&band](const PackedBox& box) {
        return static_cast<std::size_t>(box.Top < band.End) & static_cast<std::size_t>(box.Bottom > band.Begin) &
               static_cast<std::size_t>(box.Top < box.Bottom) & static_cast<std::size_t>(box.Left < box.Right);
    };
    std::size_t count = 0;
    for (const PackedBox& box : boxes) count += meets(box);
    out.resize(count + 1);
    std::size_t next = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        out[next] = static_cast<std::uint32_t>(i);
        next += meets(boxes[i]);
    }
    out.resize(count);
}

bool PaintsSomething(const PackedBox& box) { return box.Top < box.Bottom && box.Left < box.Right; }

// The items painted in a band from its candidates' positions: all of them, or those not hidden
// there when `dropHidden`.
void BandItems(const DisplayList& list, const ItemExtents& extents, RowRange band,
               std::span<const std::uint32_t> items, std::span<const PackedBox> outer, bool dropHidden,
               BandPainter::Worker& worker) {
    if (dropHidden) {
        KeepUnhiddenItems(list, extents, band, items, worker.Positions, outer, worker.Mask, worker.Items);
        return;
    }
    worker.Items.resize(worker.Positions.size());
    for (std::size_t i = 0; i < worker.Positions.size(); ++i) worker.Items[i] = items[worker.Positions[i]];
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
    // A thread for every ItemsPerThread items at most: waking a thread and putting its band
    // back cost more than painting a few thousand items, most of them left out as hidden.
    threads = std::min({threads, static_cast<std::size_t>(std::max(height, 1)),
                        std::max<std::size_t>(items.size() / std::max<std::size_t>(ctx.ItemsPerThread, 1), 1)});
    const bool packable = canvas.Width() <= kLargestPackedSide && height <= kLargestPackedSide;
    if (!packable || items.empty() || (threads <= 1 && (!ctx.Fast.HiddenItems || items.size() < 2))) {
        PaintItems(ctx, list, items, start);
        return;
    }
    ViewTransform transform = ctx.View;
    transform.Height = height;
    const ViewMapping view(transform);
    const ItemExtents extents(list, view, canvas.Width(), height);
    outer_.resize(items.size());
    if (threads <= 1) {
        // One canvas: the items it paints, less the hidden ones.
        if (!single_) single_ = std::make_unique<Worker>();
        for (std::size_t i = 0; i < items.size(); ++i) outer_[i] = Packed(extents.Outer(list.Items[items[i]]));
        PositionsInBand(outer_, canvas.Band(), single_->Positions);
        BandItems(list, extents, canvas.Band(), items, outer_, true, *single_);
        PaintItems(ctx, list, single_->Items, start);
        return;
    }
    if (!pool_) pool_ = std::make_unique<WorkerPool>();
    // Placement: each item's outer box, and each chunk's counts of items by first row.
    const auto rows = static_cast<std::size_t>(height);
    starts_.assign(threads * rows, 0);
    const std::size_t chunk = (items.size() + threads - 1) / threads;
    pool_->Run(threads, threads, [&](std::size_t t) {
        const std::span<std::uint32_t> starts(starts_.data() + t * rows, rows);
        const std::size_t end = std::min(items.size(), (t + 1) * chunk);
        for (std::size_t i = t * chunk; i < end; ++i) {
            const CoverBox box = extents.Outer(list.Items[items[i]]);
            outer_[i] = Packed(box);
            if (box.Left < box.Right) CountStart(starts, {box.Top, box.Bottom});
        }
    });
    for (std::size_t t = 1; t < threads; ++t) {
        for (std::size_t row = 0; row < rows; ++row) starts_[row] += starts_[t * rows + row];
    }
    // Painting: the bands taken in turn by the threads, each band picking its items and
    // painted on its own canvas.
    const std::vector<RowRange> bands = BandsByStartCounts(std::span(starts_.data(), rows), threads);
    const bool dropHidden = ctx.Fast.HiddenItems;
    while (workers_.size() < bands.size()) workers_.push_back(std::make_unique<Worker>());
    SortIntoBands(bands, threads, chunk);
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
        BandItems(list, extents, bands[b], items, outer_, dropHidden, worker);
        PaintBandItems(context, list, worker.Items, start);
        CopyRows(band.Pixels(), canvas.Pixels(), bands[b]);
    });
}

// Each band's candidates, the positions of the items whose boxes meet its rows, rising, into
// its worker's Positions: each chunk of items counts its items by band, then writes them at
// its place among the chunks. Two passes over the boxes, where a scan of them all by each
// band would read them once a band.
void BandPainter::SortIntoBands(const std::vector<RowRange>& bands, std::size_t threads, std::size_t chunk) {
    const std::size_t count = bands.size();
    bandOfRow_.resize(static_cast<std::size_t>(bands.back().End));
    for (std::size_t b = 0; b < count; ++b) {
        std::fill(bandOfRow_.begin() + bands[b].Begin, bandOfRow_.begin() + bands[b].End, static_cast<std::uint32_t>(b));
    }
    const auto eachBandOf = [&](std::size_t t, auto&& use) {
        const std::size_t end = std::min(outer_.size(), (t + 1) * chunk);
        for (std::size_t i = t * chunk; i < end; ++i) {
            const PackedBox& box = outer_[i];
            if (!PaintsSomething(box)) continue;
            for (std::size_t b = bandOfRow_[box.Top]; b < count && bands[b].Begin < box.Bottom; ++b) use(i, b);
        }
    };
    // Each chunk's counts on cache lines of their own: the chunks' threads write them at every item.
    const std::size_t stride = (count + 15) / 16 * 16;
    bandCounts_.assign(threads * stride, 0);
    pool_->Run(threads, threads, [&](std::size_t t) {
        std::uint32_t* counts = bandCounts_.data() + t * stride;
        eachBandOf(t, [counts](std::size_t, std::size_t b) { ++counts[b]; });
    });
    for (std::size_t b = 0; b < count; ++b) {
        std::uint32_t total = 0;
        for (std::size_t t = 0; t < threads; ++t) {
            const std::uint32_t n = bandCounts_[t * stride + b];
            bandCounts_[t * stride + b] = total;  // where chunk t writes
            total += n;
        }
        workers_[b]->Positions.resize(total);
    }
    pool_->Run(threads, threads, [&](std::size_t t) {
        std::uint32_t* next = bandCounts_.data() + t * stride;
        eachBandOf(t, [&](std::size_t i, std::size_t b) {
            workers_[b]->Positions[next[b]++] = static_cast<std::uint32_t>(i);
        });
    });
}

}  // namespace tolescope
