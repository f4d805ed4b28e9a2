#include "render/banded_painting.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "render/band_plan.h"
#include "render/drawing.h"
#include "render/replay.h"
#include "render/view_mapping.h"

namespace tolescope {

namespace {

// The rows an item may paint: its world box grown by the box's pixel margin and a pixel
// more, mapped through the view; every row when the box is not finite.
RowRange RowsOfItem(const DisplayList& list, const DisplayItem& item, const ViewMapping& view, std::int32_t height) {
    WorldRect box;
    if (!ItemBox(list, item, box)) return {0, 0};  // a message paints nothing
    const long double margin = (kPixelMargin + 1) / view.Scale;
    const long double top = (view.HeightOverScale - (box.MaxY + margin) + view.OriginY) * view.Scale;
    const long double bottom = (view.HeightOverScale - (box.MinY - margin) + view.OriginY) * view.Scale;
    if (!std::isfinite(top) || !std::isfinite(bottom)) return {0, height};
    const long double first = std::clamp<long double>(std::floor(top) - 1, 0, height);
    const long double end = std::clamp<long double>(std::floor(bottom) + 2, 0, height);
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(end)};
}

// Runs work(0) .. work(count - 1), one thread each, the last on the calling thread.
template <typename Work>
void OnThreads(std::size_t count, Work&& work) {
    std::vector<std::jthread> threads;
    threads.reserve(count);
    for (std::size_t i = 0; i + 1 < count; ++i) threads.emplace_back([&work, i] { work(i); });
    if (count > 0) work(count - 1);
}

}  // namespace

BandPainter::BandPainter() = default;
BandPainter::~BandPainter() = default;
BandPainter::BandPainter(const BandPainter&) {}
BandPainter& BandPainter::operator=(const BandPainter&) { return *this; }

void BandPainter::Paint(DrawingContext& ctx, const DisplayList& list, std::span<const std::uint32_t> items,
                        const ReplayStart& start, std::size_t threads) {
    Canvas& canvas = ctx.DrawingBitmap;
    threads = std::min<std::size_t>(threads, static_cast<std::size_t>(std::max(canvas.Height(), 1)));
    if (threads <= 1 || items.empty()) {
        PaintItems(ctx, list, items, start);
        return;
    }
    // Placement: each item's rows, by chunks of items.
    ViewTransform transform = ctx.View;
    transform.Height = canvas.Height();
    const ViewMapping view(transform);
    itemRows_.resize(items.size());
    const std::size_t chunk = (items.size() + threads - 1) / threads;
    OnThreads(threads, [&](std::size_t t) {
        const std::size_t end = std::min(items.size(), (t + 1) * chunk);
        for (std::size_t i = t * chunk; i < end; ++i) {
            itemRows_[i] = RowsOfItem(list, list.Items[items[i]], view, canvas.Height());
        }
    });
    // Painting: one band a thread, each with its candidates, on its own canvas.
    const std::vector<RowRange> bands = BandsByItemCounts(itemRows_, canvas.Height(), threads);
    const std::vector<std::vector<std::uint32_t>> candidates = CandidatesOfBands(itemRows_, bands);
    while (workers_.size() < bands.size()) workers_.push_back(std::make_unique<DrawingContext>());
    OnThreads(bands.size(), [&](std::size_t b) {
        DrawingContext& worker = *workers_[b];
        Canvas& band = worker.DrawingBitmap;
        if (band.Width() != canvas.Width() || band.Height() != canvas.Height()) {
            band = Canvas(canvas.Width(), canvas.Height());
        }
        band.SetRowBand(bands[b].Begin, bands[b].End);
        CopyRows(canvas.Pixels(), band.Pixels(), bands[b]);
        band.PenColour = canvas.PenColour;
        band.BrushColour = canvas.BrushColour;
        worker.View = ctx.View;
        worker.Fast = ctx.Fast;
        worker.Painting = true;
        std::vector<std::uint32_t> own;
        own.reserve(candidates[b].size());
        for (const std::uint32_t i : candidates[b]) own.push_back(items[i]);
        PaintItems(worker, list, own, start);
        CopyRows(band.Pixels(), canvas.Pixels(), bands[b]);
    });
}

}  // namespace tolescope
