// G36 and G37: the same hits row by row, the reference point skipped, and the end point of the
// back-and-forth path for every parity of P and K. I and J differ so that a swapped axis shows.
#include <gtest/gtest.h>

#include "pattern_checks.h"

namespace tolescope {
namespace {

using namespace testing;

TEST(GridPatterns, RowByRowSkippingTheReferencePoint) {
    for (const char* code : {"G36", "G37"}) {
        SCOPED_TRACE(code);
        Session session;
        RunLines(session, {"G72X100.Y100.", std::string(code) + "I10.J20.P2K1C5."}, {RectTool(20, 6, 10)});
        ExpectHits(session, {{110, 100, 15}, {120, 100, 15}, {100, 120, 15}, {110, 120, 15}, {120, 120, 15}});
        ExpectSizes(session, ItemOp::Rect, 20, 6);
    }
}

TEST(GridPatterns, EndPointForEveryParity) {
    struct Case {
        const char* words;
        double g36X, g36Y;  // growth of CurrentPosition, I = 10, J = 20
        double g37X, g37Y;
        std::size_t hits;
    };
    const Case cases[] = {
        {"P2K1", 0, 20, 20, 20, 5},    {"P2K2", 20, 40, 20, 40, 8},  {"P3K0", 30, 0, 30, 0, 3},
        {"P0K3", 0, 60, 0, 60, 3},     {"P1K1", 0, 20, 10, 0, 3},    {"P3K2", 30, 40, 30, 0, 11},
        {"P0K0", 0, 0, 0, 0, 0},       {"", 0, 0, 0, 0, 0},          {"P-1K0", -10, 0, -10, 0, 0},
        {"P-1K2", -10, 40, -10, 0, 0}, {"P2K-3", 0, -60, 20, -60, 0},
    };
    for (const Case& c : cases) {
        for (const bool g37 : {false, true}) {
            const std::string block = std::string(g37 ? "G37" : "G36") + "I10.J20." + c.words;
            SCOPED_TRACE(block);
            Session session;
            RunLines(session, {"G72X100.Y100.", block}, {RectTool(20, 6)});
            EXPECT_EQ(HitRecords(session).size(), c.hits);
            ExpectPosition(session, 100 + (g37 ? c.g37X : c.g36X), 100 + (g37 ? c.g37Y : c.g36Y));
        }
    }
}

TEST(GridPatterns, NoIStacksEachRowOnItsFirstColumn) {
    Session session;
    RunLines(session, {"G72X100.Y100.", "G36J20.P2K1"}, {RectTool(20, 6)});
    ExpectHits(session, {{100, 100}, {100, 100}, {100, 120}, {100, 120}, {100, 120}});
    ExpectPosition(session, 100, 120);
}

TEST(GridPatterns, NegativeSpacingsLayTheGridTowardsMinus) {
    Session session;
    RunLines(session, {"G72X100.Y100.", "G36I-10.J-20.P1K1"}, {RectTool(20, 6)});
    ExpectHits(session, {{90, 100}, {100, 80}, {90, 80}});
    ExpectPosition(session, 100, 80);
}

TEST(GridPatterns, ZeroLengthTakesTheWidthAndFillIsPerHit) {
    Session session;
    // Columns at x = 600, 610 (on the bound) and 620.
    RunLines(session, {"G72X590.Y100.", "G37I10.J20.P3C45."}, {RectTool(0, 6)});
    ExpectSizes(session, ItemOp::Rect, 6, 6);
    const std::vector<TraceRecord> hits = HitRecords(session);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Angle, 45);
    EXPECT_EQ(hits[1].Fill, kWhite);
    EXPECT_EQ(hits[2].Fill, kYellow);
}

}  // namespace
}  // namespace tolescope
