// Our canvas against QPainter on the same 24-vertex polygons (the round hit's outline) of
// radius 5, 20 and 100 pixels. QPainter: aliased, on an RGB32 QImage of 610 x 610, even-odd
// fill, 1-pixel black pen, white brush, both set once. The two are timed pass by pass in the
// same loop; the figure is QPainter's time over ours (above 1: ours is faster).
//
// The polygons are one outline moved by whole pixels, which the canvas paints from a stamp
// after its second appearance. The figures canvas_vs_qpainter_rN time the rasteriser itself
// (no stamp cache: every polygon filled and outlined anew); canvas_stamped_vs_qpainter_rN time
// the canvas as the drawing uses it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <cmath>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "bench_context.h"
#include "render/bitmap.h"

namespace tolescope::bench {

namespace {

constexpr int kVertices = 24;

struct PolygonSet {
    std::vector<PixelPoint> Ours;  // kVertices per polygon
    std::vector<QPoint> Theirs;
    std::size_t Count = 0;
};

// The vertices DrawRoundHit makes for radius r around centres spread over the whole bitmap,
// each polygon wholly inside it (clipping is measured elsewhere).
PolygonSet MakePolygons(int radius, std::size_t count) {
    PolygonSet set;
    set.Count = count;
    const double step = 2 * std::numbers::pi / kVertices;
    const int span = Canvas::kSize - 2 * radius - 2;
    std::uint32_t seed = 12345;
    for (std::size_t k = 0; k < count; ++k) {
        seed = seed * 1103515245u + 12345u;
        const int cx = radius + 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(span));
        seed = seed * 1103515245u + 12345u;
        const int cy = radius + 1 + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(span));
        for (int i = 0; i < kVertices; ++i) {
            const auto x = static_cast<std::int32_t>(std::nearbyint(std::cos(i * step) * radius + cx));
            const auto y = static_cast<std::int32_t>(std::nearbyint(std::sin(i * step) * radius + cy));
            set.Ours.push_back({x, y});
            set.Theirs.emplace_back(x, y);
        }
    }
    return set;
}

void DrawOurs(Canvas& canvas, const PolygonSet& set, PolygonStampCache* stamps) {
    canvas.PenColour = kBlack;
    canvas.BrushColour = kWhite;
    for (std::size_t k = 0; k < set.Count; ++k) {
        canvas.Polygon(std::span<const PixelPoint>(set.Ours.data() + k * kVertices, kVertices), stamps);
    }
}

void DrawTheirs(QImage& image, const PolygonSet& set) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.setBrush(QColor(255, 255, 255));
    for (std::size_t k = 0; k < set.Count; ++k) {
        painter.drawPolygon(set.Theirs.data() + k * kVertices, kVertices, Qt::OddEvenFill);
    }
}

void CanvasVsQPainter(benchmark::State& state, BenchContext& context, int radius, std::size_t count,
                      bool stamps) {
    const PolygonSet set = MakePolygons(radius, count);
    Canvas canvas;
    PolygonStampCache stampCache;
    QImage image(Canvas::kSize, Canvas::kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        DrawOurs(canvas, set, stamps ? &stampCache : nullptr);
        benchmark::DoNotOptimize(canvas.Pixels().Data());
        const double oursSeconds = SecondsSince(start);
        ours.push_back(oursSeconds);
        start = std::chrono::steady_clock::now();
        DrawTheirs(image, set);
        benchmark::DoNotOptimize(image.constBits());
        theirs.push_back(SecondsSince(start));
        state.SetIterationTime(oursSeconds);
    }
    const double ratio = Median(theirs) / Median(ours);
    state.counters["ours_ns_per_polygon"] = Median(ours) * 1e9 / static_cast<double>(count);
    state.counters["qpainter_ns_per_polygon"] = Median(theirs) * 1e9 / static_cast<double>(count);
    state.counters["ratio"] = ratio;
    const std::string figure = stamps ? "canvas_stamped_vs_qpainter_r" : "canvas_vs_qpainter_r";
    context.Figures[figure + std::to_string(radius)] = {ratio, "x",
        "QPainter time / ours, " + std::to_string(count) + " polygons of radius " + std::to_string(radius) +
            " (" + std::to_string(static_cast<int>(Median(ours) * 1e9 / count)) + " vs " +
            std::to_string(static_cast<int>(Median(theirs) * 1e9 / count)) + " ns each)"};
}

}  // namespace

void RegisterCanvasBenchmarks(BenchContext& context) {
    struct Case {
        int Radius;
        std::size_t Count;
    };
    for (bool stamps : {false, true}) {
        const std::string name = stamps ? "canvas_stamped_vs_qpainter/r" : "canvas_vs_qpainter/r";
        for (Case c : {Case{5, 4000}, Case{20, 2000}, Case{100, 200}}) {
            benchmark::RegisterBenchmark((name + std::to_string(c.Radius)).c_str(),
                                         [&context, c, stamps](benchmark::State& s) {
                                             CanvasVsQPainter(s, context, c.Radius, c.Count, stamps);
                                         })
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(context.Options.Smoke ? 1 : 60);
        }
    }
}

}  // namespace tolescope::bench
