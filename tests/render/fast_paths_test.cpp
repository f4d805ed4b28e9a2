// Every combination of one fast path switched on alone, or all but one, against the reference:
// a stream of hits of every shape at views that change between them, on and off the picture,
// of ordinary and corrupt sizes. The pixels, the pen's position and the colours left must be
// the reference's after every hit.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/drawing.h"
#include "render/fast_paths.h"

namespace tolescope {
namespace {

struct Combination {
    std::string Name;
    FastPaths Fast;
};

std::vector<Combination> Combinations() {
    struct Flag {
        const char* Name;
        bool FastPaths::*Member;
    };
    const Flag flags[] = {{"Stamps", &FastPaths::Stamps},
                          {"QuickPlacement", &FastPaths::QuickPlacement},
                          {"ShapeCache", &FastPaths::ShapeCache},
                          {"HugeRoundHit", &FastPaths::HugeRoundHit},
                          {"HugeObroundHit", &FastPaths::HugeObroundHit}};
    std::vector<Combination> all{{"All", FastPaths::All()}};
    for (const Flag& flag : flags) {
        FastPaths alone = FastPaths::None();
        alone.*flag.Member = true;
        all.push_back({std::string("Only") + flag.Name, alone});
        FastPaths without = FastPaths::All();
        without.*flag.Member = false;
        all.push_back({std::string("All but ") + flag.Name, without});
    }
    return all;
}

// One hit of the stream: its shape, centre, size and angle, and the view it is drawn at.
void DrawRandomHit(std::mt19937_64& random, DrawingContext& a, DrawingContext& b, int i) {
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_real_distribution<long double> position(-150, 750);
    const long double scales[] = {1, 0.1L, 0.7L, 2.3L, 10, 20};
    const long double scale = scales[random() % 6];
    const std::int32_t originX = i % 5 == 0 ? static_cast<std::int32_t>(random() % 400) - 100 : 0;
    const std::int32_t originY = i % 7 == 0 ? static_cast<std::int32_t>(random() % 400) - 100 : 0;
    // Whole and half millimetres put vertices on pixel edges; a few centres are far away.
    const bool onEdges = percent(random) < 40;
    const long double far = percent(random) < 5 ? 1e7L : 1;
    const WorldPoint centre{(onEdges ? static_cast<int>(position(random)) / 2.0L : position(random)) * far,
                            onEdges ? static_cast<int>(position(random)) / 2.0L : position(random)};
    const int sizeKind = percent(random);
    const long double size = sizeKind < 1 ? 1e9L : sizeKind < 4 ? 0 : 1 + static_cast<long double>(random() % 80) * 0.7L;
    const long double other = 1 + static_cast<long double>(random() % 40) * 0.45L;
    // An obround of a corrupt width has ends of up to 65,536 vertices: round, or crossed ends.
    const long double obroundWidth = sizeKind < 2 ? 1e9L : other;
    const long double angles[] = {0, 90, 30, -45, 17.3L, 1e5L + 0.3L};
    const long double angle = angles[random() % 6];
    const Colour fill = percent(random) < 50 ? kWhite : kYellow;
    const int shape = static_cast<int>(random() % 4);
    for (DrawingContext* ctx : {&a, &b}) {
        ctx->View.ViewScale = scale;
        ctx->View.ViewOriginX = originX;
        ctx->View.ViewOriginY = originY;
        switch (shape) {
            case 0: DrawRoundHit(*ctx, centre, fill, static_cast<double>(size)); break;
            case 1: DrawRectHit(*ctx, centre, fill, size, other, angle); break;
            case 2: DrawObroundHit(*ctx, centre, fill, size, obroundWidth, angle); break;
            default: DrawOriginMarker(*ctx, centre); break;
        }
    }
}

TEST(FastPaths, EachCombinationGivesThePicturesOfTheReference) {
    for (const Combination& combination : Combinations()) {
        std::mt19937_64 random(21);
        DrawingContext fast;
        DrawingContext reference;
        fast.Fast = combination.Fast;
        reference.Fast = FastPaths::None();
        for (int i = 0; i < 3000; ++i) {
            DrawRandomHit(random, fast, reference, i);
            const Canvas& f = fast.DrawingBitmap;
            const Canvas& r = reference.DrawingBitmap;
            ASSERT_EQ(f.PenPosition(), r.PenPosition()) << combination.Name << ", hit " << i;
            ASSERT_EQ(f.PenColour, r.PenColour) << combination.Name << ", hit " << i;
            ASSERT_EQ(f.BrushColour, r.BrushColour) << combination.Name << ", hit " << i;
            if (i % 50 == 49) {
                ASSERT_EQ(f.Pixels(), r.Pixels()) << combination.Name << ", hit " << i;
            }
        }
        EXPECT_EQ(fast.DrawingBitmap.Pixels(), reference.DrawingBitmap.Pixels()) << combination.Name;
    }
}

}  // namespace
}  // namespace tolescope
