// Display items painted on several threads in horizontal bands.
//
// Two phases: the rows each item may paint, worked out with the items split across the
// threads by chunks; then bands of rows chosen by item counts (band_plan.h), one thread each,
// each painting its own candidate items in order on its own canvas clipped to its band, and
// the bands put back into the picture. The canvas's clipping is exact, so the picture is
// byte for byte the one PaintItems paints on one canvas. One thread is PaintItems itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "render/pixel_point.h"

namespace tolescope {

struct DrawingContext;
class DisplayList;
struct ReplayStart;

// The band threads' own drawing contexts (canvases and fast-path caches), kept from one
// painting to the next. A copy starts with none.
class BandPainter {
public:
    BandPainter();
    ~BandPainter();
    BandPainter(const BandPainter&);
    BandPainter& operator=(const BandPainter&);

    // PaintItems(ctx, list, items, start) with `threads` threads.
    void Paint(DrawingContext& ctx, const DisplayList& list, std::span<const std::uint32_t> items,
               const ReplayStart& start, std::size_t threads);

private:
    std::vector<std::unique_ptr<DrawingContext>> workers_;
    std::vector<RowRange> itemRows_;
};

}  // namespace tolescope
