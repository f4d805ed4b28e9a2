// The quick placement of outline points in doubles settles a pixel only when it is the pixel of
// the extended path: over every zoom of the window and some fitted scales, pans, and values
// chosen to sit on pixel edges, on halves, on the double rounding of the extended sum, huge,
// tiny or not finite. Whole hits drawn through it equal the polygons of their exact vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "render/drawing.h"
#include "render/drawing_internal.h"
#include "render/quick_placement.h"

namespace tolescope {
namespace {

using drawing_detail::ArcVertexCount;
using drawing_detail::PixelX;
using drawing_detail::PixelY;

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

std::vector<ViewTransform> Views() {
    std::vector<ViewTransform> views;
    std::vector<long double> scales;
    for (int zoom = 1; zoom <= 200; ++zoom) scales.push_back(zoom * 0.1L);  // the window's zooms
    for (const long double fitted : {610 / 600.0L, 610 / 1250.0L, 610 / 3000.5L, 609 / 7.0L, 1 / 3.0L}) {
        scales.push_back(fitted);
    }
    const std::int32_t origins[][2] = {{0, 0}, {100, 50}, {-3000, 1500}, {2147483647, -2147483647}};
    for (std::size_t i = 0; i < scales.size(); ++i) {
        ViewTransform view;
        view.ViewScale = scales[i];
        view.ViewOriginX = origins[i % 4][0];
        view.ViewOriginY = origins[i % 4][1];
        view.Height = i % 7 == 3 ? 421 : 610;
        views.push_back(view);
    }
    return views;
}

// World values whose pixel lies on or next to an edge: the edge k / S + origin itself, then a
// few extended and double steps either side of it.
std::vector<long double> EdgeValues(const ViewMapping& view, long double origin, std::int64_t pixel) {
    const long double edge = static_cast<long double>(pixel) / view.Scale + origin;
    const double nearest = static_cast<double>(edge);
    std::vector<long double> values{edge, nearest};
    long double up = edge, down = edge;
    double doubleUp = nearest, doubleDown = nearest;
    for (int step = 0; step < 3; ++step) {
        up = std::nextafter(up, kInf);
        down = std::nextafter(down, -kInf);
        doubleUp = std::nextafter(doubleUp, std::numeric_limits<double>::infinity());
        doubleDown = std::nextafter(doubleDown, -std::numeric_limits<double>::infinity());
        values.insert(values.end(), {up, down, doubleUp, doubleDown});
    }
    return values;
}

struct Counts {
    std::int64_t settled = 0;
    std::int64_t all = 0;
};

// The outline point o (as its nearest double, as the hit outlines hold it) at centre c: every
// pixel the quick placement settles must be the extended one.
void ExpectSettledPixelsExact(const ViewMapping& view, const QuickView& quick, long double ox, long double oy,
                              const WorldPoint& centre, Counts& counts) {
    const double qx = ToDouble(ox);
    const double qy = ToDouble(oy);
    const double reach = std::max(std::fabs(qx), std::fabs(qy));
    const QuickPlacement place = QuickPlacementAt(quick, centre, reach, reach * 0x1p-53);
    std::int32_t column = 0;
    std::int32_t row = 0;
    counts.all += 2;
    const bool columnSettled = QuickColumn(place, qx, column);
    const bool rowSettled = QuickRow(place, qy, row);
    // The branch-free form over many points settles exactly the points both settle within the
    // pixel range, alike.
    std::int32_t unused = 0;
    const bool columnInRange = QuickTrunc((qx + place.ColumnBase) * place.Scale, place.ColumnBound, false, unused);
    const bool rowInRange = QuickTrunc((place.RowBase - qy) * place.Scale, place.RowBound, false, unused);
    PixelPoint together;
    ASSERT_EQ(QuickPlaceAll(place, &qx, &qy, 1, &together), columnInRange && rowInRange);
    if (columnInRange && rowInRange) {
        ASSERT_TRUE(columnSettled && rowSettled);
        ASSERT_EQ(together, (PixelPoint{column, row}));
    }
    if (columnSettled) {
        ++counts.settled;
        ASSERT_EQ(column, PixelX(view, ox + centre.X))
            << "o " << static_cast<double>(ox) << " c " << static_cast<double>(centre.X) << " scale "
            << static_cast<double>(view.Scale);
    }
    if (rowSettled) {
        ++counts.settled;
        ASSERT_EQ(row, PixelY(view, oy + centre.Y))
            << "o " << static_cast<double>(oy) << " c " << static_cast<double>(centre.Y) << " scale "
            << static_cast<double>(view.Scale);
    }
}

TEST(QuickPlacement, SettlesOnlyTheExtendedPixelOnRandomValues) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<long double> world(-700, 1400);
    std::uniform_real_distribution<long double> outline(-60, 60);
    std::uniform_int_distribution<int> tenths(-2000, 14000);
    Counts programmedCounts;
    Counts randomCounts;
    for (const ViewTransform& transform : Views()) {
        const ViewMapping view(transform);
        const QuickView quick = QuickViewOf(view);
        for (int i = 0; i < 4000; ++i) {
            // Programmed points are often whole tenths of a millimetre, tools whole millimetres.
            const bool programmed = i % 2 == 0;
            const WorldPoint centre{programmed ? tenths(random) / 10.0L : world(random),
                                    programmed ? tenths(random) / 10.0L : world(random)};
            const long double ox = programmed ? std::trunc(outline(random)) : outline(random);
            const long double oy = programmed ? std::trunc(outline(random)) : outline(random);
            // The view panned to the end of the 32-bit range puts every pixel past 2^30: not counted.
            Counts ignored;
            Counts& counts = transform.ViewOriginX > 1000000 ? ignored : programmed ? programmedCounts : randomCounts;
            ExpectSettledPixelsExact(view, quick, ox, oy, centre, counts);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
    // Not vacuous: nearly every pixel of a random value is settled quickly. Whole millimetres
    // at zooms of whole tenths often land right on a pixel edge, and go the extended way.
    EXPECT_GT(randomCounts.settled, randomCounts.all * 99 / 100) << randomCounts.settled << " of " << randomCounts.all;
    EXPECT_GT(programmedCounts.settled, programmedCounts.all / 2) << programmedCounts.settled << " of "
                                                                 << programmedCounts.all;
}

TEST(QuickPlacement, SettlesOnlyTheExtendedPixelOnPixelEdges) {
    Counts counts;
    const long double outlines[] = {0, 0.5L, -0.5L, 0x1p-60L, -0x1p-60L, 0.25L + 0x1p-62L, 7, 1e-310L, -1e-4000L};
    for (const ViewTransform& transform : Views()) {
        const ViewMapping view(transform);
        const QuickView quick = QuickViewOf(view);
        // The last pixels of the 32-bit range and the first past it, where values saturate.
        for (const std::int64_t pixel : std::initializer_list<std::int64_t>{
                 -1, 0, 1, 37, 305, 609, 610, 611, 100000, 2147483646, 2147483647, 2147483648, 2147483649, -2147483647,
                 -2147483648, -2147483649}) {
            const std::vector<long double> columns = EdgeValues(view, view.OriginX, pixel);
            const std::vector<long double> rows = EdgeValues(view, view.HeightOverScale + view.OriginY, -pixel);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                for (const long double o : outlines) {
                    // The centre takes the edge value less the outline point, so that their
                    // extended sum sits on the edge, and the double rounding of that sum counts.
                    const WorldPoint centre{columns[i] - o, rows[i] - o};
                    ExpectSettledPixelsExact(view, quick, o, o, centre, counts);
                    const WorldPoint asDoubles{ToDouble(columns[i]), ToDouble(rows[i])};
                    ExpectSettledPixelsExact(view, quick, o, -o, asDoubles, counts);
                    if (testing::Test::HasFatalFailure()) return;
                }
            }
        }
    }
}

// Values past the pixel range settle at its ends, as the extended path saturates them, unless
// a sum of the figure's may not be a finite double (the extended path has no pixel for those).
TEST(QuickPlacement, HugeTinyAndNonFiniteValuesSettleOnlyTheExtendedPixel) {
    Counts counts;
    const long double values[] = {0, -0.0L, 1e-320L, -1e-320L, 1e-4000L, 0.5L, 1e9L, -1e9L, 1073741824.0L / 20,
                                  1e15L, -1e15L, 1e93L, -1e93L, 0x1p999L, 0x1p1000L, 1e300L, -1e300L,
                                  1.7976931348623157e308L, -1.7976931348623158e308L, 1.7976931348623159e308L, 1e4000L,
                                  -1e4000L, kInf, -kInf, kNaN};
    for (const ViewTransform& transform : Views()) {
        const ViewMapping view(transform);
        const QuickView quick = QuickViewOf(view);
        for (const long double c : values) {
            for (const long double o : values) {
                ExpectSettledPixelsExact(view, quick, o, o, WorldPoint{c, c}, counts);
                if (testing::Test::HasFatalFailure()) return;
            }
        }
    }
    EXPECT_GT(counts.settled, counts.all / 4) << counts.settled << " of " << counts.all;
    // A view whose scale is no moderate double is left to the extended path altogether.
    for (const long double scale : {0.0L, 1e-300L, 1e300L, kInf, kNaN}) {
        ViewTransform transform;
        transform.ViewScale = scale;
        EXPECT_FALSE(QuickViewOf(ViewMapping(transform)).Usable) << static_cast<double>(scale);
    }
}

TEST(QuickPlacement, PixelOfEqualsTheExtendedPixels) {
    std::mt19937_64 random(12);
    std::uniform_int_distribution<int> hundredths(-100000, 200000);
    DrawingContext ctx;
    for (const ViewTransform& transform : Views()) {
        ctx.View = transform;
        ctx.View.Height = ctx.DrawingBitmap.Height();
        const PlacementView& view = drawing_detail::PlacementViewOf(ctx);
        for (int i = 0; i < 2000; ++i) {
            const WorldPoint p{hundredths(random) / 100.0L, hundredths(random) / 100.0L};
            const PixelPoint quick = drawing_detail::PixelOf(view, p);
            ASSERT_EQ(quick.x, PixelX(view.Mapping, p.X));
            ASSERT_EQ(quick.y, PixelY(view.Mapping, p.Y));
        }
    }
}

// Hits of the quick placement against their reference, on pixel edges and off them.
TEST(QuickPlacement, HitsEqualTheirReference) {
    std::mt19937_64 random(13);
    std::uniform_int_distribution<int> tenths(-200, 6300);
    std::uniform_int_distribution<int> sizes(1, 120);
    std::uniform_int_distribution<int> zooms(1, 200);
    std::uniform_real_distribution<long double> angles(-400, 400);
    const long double rightAngles[] = {0, 90, 180, -90, 45, 30};
    // One picture for all the hits, each hit compared as it is added; the view changes between
    // them, as it does between redraws.
    DrawingContext drawn;
    DrawingContext expected;
    expected.Fast = FastPaths::None();
    for (int i = 0; i < 6000; ++i) {
        drawn.View.ViewScale = expected.View.ViewScale = zooms(random) * 0.1L;
        drawn.View.ViewOriginX = expected.View.ViewOriginX = i % 3 == 0 ? 0 : tenths(random) / 20;
        drawn.View.ViewOriginY = expected.View.ViewOriginY = i % 3 == 0 ? 0 : tenths(random) / 20;
        const char shape = i % 2 == 0 ? 'q' : 'o';
        // Whole and half millimetres at upright angles put vertices right on pixel edges.
        const bool onEdges = i % 4 < 2;
        const WorldPoint centre{onEdges ? tenths(random) / 2 / 5.0L : tenths(random) / 10.0L + 0.01L,
                                onEdges ? tenths(random) / 2 / 5.0L : tenths(random) / 10.0L};
        const long double length = onEdges ? sizes(random) : sizes(random) * 0.7L;
        const long double width = onEdges ? sizes(random) : sizes(random) * 0.3L;
        // Now and then an angle of many turns: the double's cosine drifts from the extended one.
        const long double angle = onEdges ? rightAngles[i % 6] : angles(random) * (i % 16 == 3 ? 1e5L : 1);
        for (DrawingContext* ctx : {&drawn, &expected}) {
            if (shape == 'q') {
                DrawRectHit(*ctx, centre, kYellow, length, width, angle);
            } else {
                DrawObroundHit(*ctx, centre, kYellow, length, width, angle);
            }
        }
        const Canvas& canvas = expected.DrawingBitmap;
        ASSERT_EQ(drawn.DrawingBitmap.Pixels(), canvas.Pixels())
            << shape << " at " << static_cast<double>(centre.X) << ", " << static_cast<double>(centre.Y) << " size "
            << static_cast<double>(length) << " x " << static_cast<double>(width) << " angle "
            << static_cast<double>(angle) << " scale " << static_cast<double>(drawn.View.ViewScale);
    }
}

}  // namespace
}  // namespace tolescope
