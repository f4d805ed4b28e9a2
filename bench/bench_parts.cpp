// The pieces of the pipeline, one at a time, in nanoseconds per call: the number reader on
// block fields, the line cleaner, one hit of each shape drawn through the drawing functions
// (trace on), as the operations call them, and round and obround hits of a corrupt size. They
// tell which piece a change of the pipeline's figure comes from.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "bench_context.h"
#include "files/loader.h"
#include "files/number_reader.h"
#include "render/drawing.h"

namespace tolescope::bench {

namespace {

// Google Benchmark's time per iteration, and the calls made, as items per second.
void Parts(benchmark::State& state, auto& once) {
    std::int64_t calls = 0;
    for (auto _ : state) calls += once();
    state.SetItemsProcessed(calls);
}

constexpr std::array<std::string_view, 8> kFields = {"123.4", "45.", "30.", "0", "-12.5", "600.", "1234.56", "90"};

int ReadFields() {
    long double sum = 0;
    for (std::string_view f : kFields) sum += ReadReal(f).value;
    benchmark::DoNotOptimize(sum);
    return static_cast<int>(kFields.size());
}

constexpr std::array<std::string_view, 4> kLines = {"X123.4Y456.7T1", "X100.00 Y200.0", "G36I15.J15.P2K1",
                                                    "X88.Y120.5C30."};

int CleanLines() {
    std::string last = "T0";
    for (std::string_view line : kLines) benchmark::DoNotOptimize(CleanLine(line, last));
    return static_cast<int>(kLines.size());
}

// One hit per call at spread positions, on one context; the trace is cleared now and then so
// that it stays the size of a real run.
struct HitBench {
    DrawingContext ctx;
    std::uint32_t seed = 1;
    WorldPoint Next() {
        seed = seed * 1103515245u + 12345u;
        const long double x = 20 + (seed >> 8) % 570;
        seed = seed * 1103515245u + 12345u;
        const long double y = 20 + (seed >> 8) % 570;
        if (ctx.List.Items.size() > 1'000'000) ctx.List.Clear();
        return WorldPoint{x, y};
    }
};

}  // namespace

void RegisterPartBenchmarks(BenchContext& context) {
    const auto iterations = context.Options.Smoke ? 10 : 0;  // 0: let Google Benchmark decide
    auto add = [&](const char* name, auto once) {
        auto* b = benchmark::RegisterBenchmark(name, [once](benchmark::State& s) mutable { Parts(s, once); });
        if (iterations) b->Iterations(iterations);
    };
    add("part/read_real_field", [] { return ReadFields(); });
    add("part/clean_line", [] { return CleanLines(); });
    add("part/round_hit_d10", [bench = std::make_shared<HitBench>()] {
        DrawRoundHit(bench->ctx, bench->Next(), kWhite, 10);
        return 1;
    });
    add("part/rect_hit_30x10_c30", [bench = std::make_shared<HitBench>()] {
        DrawRectHit(bench->ctx, bench->Next(), kWhite, 30, 10, 30);
        return 1;
    });
    add("part/obround_hit_25x8", [bench = std::make_shared<HitBench>()] {
        DrawObroundHit(bench->ctx, bench->Next(), kWhite, 25, 8, 0);
        return 1;
    });
    // A round tool of a corrupt size (65,536 vertices a hit) covering the picture, in view and
    // panned away from its centre: the hit costs what it paints, not its vertices.
    add("part/huge_round_hit", [bench = std::make_shared<HitBench>()] {
        constexpr double kHugeDiameter = 1099999999999999999999.;
        bench->ctx.View.ViewOriginX = bench->ctx.View.ViewOriginX == 0 ? 3000 : 0;
        DrawRoundHit(bench->ctx, WorldPoint{300, 300}, kYellow, kHugeDiameter);
        return 1;
    });
    // Obround tools of a corrupt size (65,536 vertices an end), each hit turned its own way so
    // that no placed outline is kept: one covering the picture, decided from its size alone, and
    // one whose crossed ends make a stripe across the picture, which must be built.
    add("part/huge_turned_obround_hit", [bench = std::make_shared<HitBench>(), turn = 0.0]() mutable {
        turn = turn >= 359 ? 0.5 : turn + 7.25;
        DrawObroundHit(bench->ctx, WorldPoint{300, 300}, kYellow, 2e21, 1.5e21, turn);
        return 1;
    });
    add("part/huge_crossed_obround_hit", [bench = std::make_shared<HitBench>(), turn = 0.0]() mutable {
        turn = turn >= 359 ? 0.5 : turn + 7.25;
        DrawObroundHit(bench->ctx, WorldPoint{300, 300}, kYellow, 10, 1e93, turn);
        return 1;
    });
}

}  // namespace tolescope::bench
