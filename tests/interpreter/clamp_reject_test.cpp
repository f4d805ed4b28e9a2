#include "interpreter/clamp_reject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "interpreter/findings.h"
#include "interpreter/hit_geometry.h"
#include "../support/program_runner.h"

namespace tolescope {
namespace {

struct Shape {
    const char* name;
    DrawnShape shape;
    long double length, width, angle;
};

// Shapes as tools give them: rounds, rectangles and obrounds upright and turned, sizes given
// negative as well (taken as magnitudes), an obround shorter than its width.
const Shape kShapes[] = {
    {"round 10", DrawnShape::Round, 10, 10, 0},
    {"round 0.5", DrawnShape::Round, 0.5L, 0.5L, 0},
    {"rectangle 30 x 10", DrawnShape::Rect, 30, 10, 0},
    {"rectangle turned 30", DrawnShape::Rect, 30, 10, 30},
    {"square turned 45", DrawnShape::Rect, 20, 20, 45},
    {"rectangle turned 123.4, negative sizes", DrawnShape::Rect, -40, -6, 123.4L},
    {"obround 25 x 8", DrawnShape::Obround, 25, 8, 0},
    {"obround turned 90", DrawnShape::Obround, 25, 8, 90},
    {"obround turned 17", DrawnShape::Obround, 40, 12, 17},
    {"obround shorter than wide", DrawnShape::Obround, 6, 14, 60},
};

DrawnItem HitAt(const Shape& s, long double x, long double y) {
    DrawnItem hit;
    hit.Kind = DrawnKind::ToolHit;
    hit.Shape = s.shape;
    hit.Length = s.length;
    hit.Width = s.width;
    hit.Angle = s.angle;
    hit.X = x;
    hit.Y = y;
    return hit;
}

// The zone of the grid tests: a clamp's, x 20..80, y 0..15.
constexpr WorldBox kGridZone{20, 0, 80, 15};

// A grid hit as a failure names it.
std::string Where(const DrawnItem& hit, long double margin) {
    return "shape " + std::to_string(static_cast<int>(hit.Shape)) + " " + std::to_string(static_cast<double>(hit.Length)) +
           " x " + std::to_string(static_cast<double>(hit.Width)) + " at " + std::to_string(static_cast<double>(hit.Angle)) +
           " degrees, centre " + std::to_string(static_cast<double>(hit.X)) + ", " +
           std::to_string(static_cast<double>(hit.Y)) + ", margin " + std::to_string(static_cast<double>(margin));
}

// Calls onHit(hit, margin) for every shape on a grid of centres over and around kGridZone, at
// margins 0 and 5, and expects it to say true for each shape at least once; stops at the first
// failure.
template <typename OnHit>
void ForEachGridHit(OnHit&& onHit) {
    for (const long double margin : {0.0L, 5.0L}) {
        for (const Shape& s : kShapes) {
            int counted = 0;
            for (long double x = -40; x <= 140; x += 1.3L) {
                for (long double y = -50; y <= 70; y += 1.1L) {
                    counted += onHit(HitAt(s, x, y), margin) ? 1 : 0;
                    if (::testing::Test::HasFailure()) return;
                }
            }
            EXPECT_GT(counted, 0) << s.name;
        }
    }
}

// The quick test never clears a hit the exact one finds within the margin, and clears most of
// those well away.
TEST(ClampReject, NeverClearsAHitTheExactTestKeeps) {
    ForEachGridHit([](const DrawnItem& hit, long double margin) {
        const bool within = HitDistanceToBox(hit, kGridZone) <= margin;
        const bool surelyFar = HitSurelyFartherThan(hit, kGridZone, margin);
        if (within) {
            EXPECT_FALSE(surelyFar) << Where(hit, margin);
        }
        // The centre lies in the hit, and a point farther than 1.5 d from the box is farther
        // than d along one axis.
        if (HitDistanceToBox(hit, kGridZone) > 1.5L * (margin + HitReach(hit) + 1)) {
            EXPECT_TRUE(surelyFar) << Where(hit, margin);
        }
        return within;
    });
}

// The other way: the quick test keeps no hit the exact one clears, and keeps those whose centre
// lies inside the zone or well within their inner reach and the margin.
TEST(ClampReject, NeverKeepsAHitTheExactTestClears) {
    ForEachGridHit([](const DrawnItem& hit, long double margin) {
        const bool surelyWithin = HitSurelyWithin(hit, kGridZone, margin);
        if (surelyWithin) {
            EXPECT_LE(HitDistanceToBox(hit, kGridZone), margin) << Where(hit, margin);
        }
        const long double gapX = std::max({kGridZone.MinX - hit.X, hit.X - kGridZone.MaxX, 0.0L});
        const long double gapY = std::max({kGridZone.MinY - hit.Y, hit.Y - kGridZone.MaxY, 0.0L});
        if (gapX + gapY + 0.01L < HitInnerReach(hit) + margin) {
            EXPECT_TRUE(surelyWithin) << Where(hit, margin);
        }
        return surelyWithin;
    });
}

// Right at the edge of the margin the exact test decides, either way; a hundredth of a
// millimetre past it is cleared.
TEST(ClampReject, LeavesTheEdgeOfTheMarginToTheExactTest) {
    const WorldBox zone{20, 0, 80, 15};
    const Shape round{"round 10", DrawnShape::Round, 10, 10, 0};
    for (const long double y : {24.99L, 25.0L, 25.0L + 1e-12L}) {
        EXPECT_FALSE(HitSurelyFartherThan(HitAt(round, 50, y), zone, 5)) << static_cast<double>(y);
    }
    EXPECT_TRUE(HitSurelyFartherThan(HitAt(round, 50, 25.01L), zone, 5));
    const Shape square{"square turned 45", DrawnShape::Rect, 10, 10, 45};  // reach 10, corner 7.07
    EXPECT_FALSE(HitSurelyFartherThan(HitAt(square, 50, 29.99L), zone, 5));
    EXPECT_TRUE(HitSurelyFartherThan(HitAt(square, 50, 30.01L), zone, 5));
    // Kept from the other side: a round 10 touches the margin from y 25 down.
    for (const long double y : {25.0L, 25.0L - 1e-12L}) {
        EXPECT_FALSE(HitSurelyWithin(HitAt(round, 50, y), zone, 5)) << static_cast<double>(y);
    }
    EXPECT_TRUE(HitSurelyWithin(HitAt(round, 50, 24.99L), zone, 5));
}

TEST(ClampReject, AnswersNothingThatIsNotFinite) {
    const WorldBox zone{20, 0, 80, 15};
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const Shape round{"round 10", DrawnShape::Round, 10, 10, 0};
    EXPECT_FALSE(HitSurelyFartherThan(HitAt(round, nan, 300), zone, 5));
    EXPECT_FALSE(HitSurelyFartherThan(HitAt(round, 300, inf), zone, 5));
    EXPECT_FALSE(HitSurelyFartherThan(HitAt({"huge", DrawnShape::Rect, inf, 10, 0}, 300, 300), zone, 5));
    EXPECT_FALSE(HitSurelyFartherThan(HitAt(round, 300, 300), zone, nan));
    EXPECT_FALSE(HitSurelyWithin(HitAt(round, nan, 10), zone, 5));
    EXPECT_FALSE(HitSurelyWithin(HitAt({"huge", DrawnShape::Round, inf, inf, 0}, 50, 10), zone, 5));
    EXPECT_FALSE(HitSurelyWithin(HitAt(round, 50, 10), zone, nan));
}

// The same findings with and without the quick test, on a run with hits of every shape near
// and far from both clamps.
TEST(ClampReject, FindingsTheSameWithTheQuickTestOff) {
    using namespace testing;
    Session session;
    std::vector<std::string> lines;
    for (const char* tool : {"T1", "T2", "T3", "T4"}) {
        lines.push_back(tool);
        for (const char* at : {"X50.Y20.", "X50.Y27.", "X95.Y10.", "X300.Y300.", "X450.Y22.", "X480.Y19.",
                               "X10.Y5.", "X500.Y500."})
            lines.push_back(at);
    }
    lines.push_back("G50");
    ProgramOptions options;
    options.PlainFormat = true;
    RunLines(session, lines, {RoundTool(10), SquareTool(10, 10, 45), ObroundTool(30, 10, 60), RectTool(30, 8, 20)},
             options);
    for (const long double margin : {0.0L, 5.0L}) {
        FindingOptions quick{margin};
        FindingOptions exact{margin};
        exact.QuickClampTests = false;
        const std::vector<Finding> a = CollectFindings(session, quick);
        const std::vector<Finding> b = CollectFindings(session, exact);
        ASSERT_EQ(a.size(), b.size());
        int zone = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].Kind, b[k].Kind);
            EXPECT_EQ(a[k].Text, b[k].Text);
            EXPECT_EQ(a[k].Line, b[k].Line);
            zone += a[k].Kind == FindingKind::ClampZone;
        }
        EXPECT_GT(zone, 0);
    }
}

}  // namespace
}  // namespace tolescope
