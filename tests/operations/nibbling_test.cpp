// G69/G79 and G68/G78: hit chains along a line and an arc, the side offset, the counts with
// their halves to even, the round and oriented arc paths, and the end points.
#include <gtest/gtest.h>

#include "pattern_checks.h"

namespace tolescope {
namespace {

using namespace testing;

// Compares chains of hits along lines and arcs with chains built by LineHits and ArcHits, whose
// spacing is the one left after the count is rounded, not the programmed Q. RunNibbleCase runs one
// row per session and checks only hits and end point; sizes, colours and messages are checked in
// sessions of their own. LineHits puts its first hit on the start point and leaves the angle at
// zero, which is enough because ExpectHits skips the angle of round hits.
std::vector<ExpectedHit> LineHits(double x, double y, double degrees, double pitch, int n) {
    std::vector<ExpectedHit> hits;
    const double a = degrees * M_PI / 180;
    for (int h = 0; h < n; ++h) hits.push_back({x + h * pitch * std::cos(a), y + h * pitch * std::sin(a)});
    return hits;
}

// An empty hit list demands that nothing at all is drawn, while endX and endY still say where the
// position must go.
struct NibbleCase {
    const char* name;
    ToolRecord tool;
    const char* block;
    std::vector<ExpectedHit> hits;
    double endX, endY;  // from (100, 100)
};

// Unlike RunHoleCase, this does not look at messages, so a row proves nothing about them.
void RunNibbleCase(const NibbleCase& c) {
    Session session;
    RunLines(session, {"G72X100.Y100.", c.block}, {c.tool});
    ExpectHits(session, c.hits, c.name);
    ExpectPosition(session, c.endX, c.endY, c.name);
}

TEST(LineNibbling, WorkedValuesSideOffsetAndCounts) {
    const ToolRecord round = RoundTool(10);
    // The count is I / Q rounded, and a line has one hit more than intervals: 25 / 10 = 2.5 gives
    // 2 intervals of 12.5 and 3 hits, 35 / 10 = 3.5 gives 4 of 8.75 and 5 hits. P shifts the hits
    // sideways by half the width, here 5, but the end point stays on the programmed line.
    const NibbleCase cases[] = {
        {"I100 Q30: three intervals", round, "G69I100.J0P0Q30.", LineHits(100, 100, 0, 100.0 / 3, 4), 200, 100},
        {"I25 Q10: 2.5 rounds to 2", round, "G69I25.J0Q10.", LineHits(100, 100, 0, 12.5, 3), 125, 100},
        {"I35 Q10: 3.5 rounds to 4", round, "G69I35.J0Q10.", LineHits(100, 100, 0, 8.75, 5), 135, 100},
        {"P negative: right of the travel, end on the programmed line", round, "G69I20.J0P-1Q10.",
         LineHits(100, 95, 0, 10, 3), 120, 100},
        {"P -50 is P -1: only the sign counts", round, "G69I20.J0P-50.Q10.", LineHits(100, 95, 0, 10, 3), 120, 100},
        {"P positive along +Y: left is -X", round, "G69I20.J90.P1Q10.", LineHits(95, 100, 90, 10, 3), 100, 120},
        {"negative length runs backwards", round, "G69I-20.J0Q-10.", LineHits(100, 100, 0, -10, 3), 80, 100},
        {"I and Q of opposite signs: no hit, the position moves", round, "G69I-100.J0Q30.", {}, 0, 100},
        {"Q0: no hit, the position moves", round, "G69I100.J0", {}, 200, 100},
        {"count 0: no hit, the position moves", round, "G69I4.J0Q10.", {}, 104, 100},
        {"a pitch beyond any sheet: count 0, the position moves", round, "G69I100.J0Q1E9999", {}, 200, 100},
        {"P beyond any sheet: still only its sign", round, "G69I20.J0P-1E9999Q10.", LineHits(100, 95, 0, 10, 3),
         120, 100},
        {"K is not read", round, "G69I20.J0K1E99Q10.", LineHits(100, 100, 0, 10, 3), 120, 100},
        {"G79 is G69", round, "G79I100.J0P0Q30.", LineHits(100, 100, 0, 100.0 / 3, 4), 200, 100},
    };
    for (const NibbleCase& c : cases) RunNibbleCase(c);
}

TEST(LineNibbling, AlwaysRoundHitsOfTheToolsWidth) {
    Session session;
    RunLines(session, {"G72X100.Y100.", "G69I20.J0Q10."}, {RectTool(30, 8)});
    ASSERT_EQ(HitRecords(session).size(), 3u);
    // The tool is 30 x 8, yet the hits are circles of diameter 8: the length takes no part, and no
    // message is shown, unlike G68 with such a tool.
    ExpectSizes(session, ItemOp::Round, 0, 8);
    EXPECT_TRUE(Messages(session).empty());
}

TEST(LineNibbling, FillByEachHitsOwnCentre) {
    Session session;
    RunLines(session, {"G72X590.Y100.", "G69I40.J0Q10."}, {RoundTool(10)});
    const std::vector<TraceRecord> hits = HitRecords(session);
    // Stops here on a wrong count, since the loop below indexes the five expected colours by hit.
    ASSERT_EQ(hits.size(), 5u);
    const Colour expected[] = {kWhite, kWhite, kWhite, kYellow, kYellow};
    for (std::size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].Fill, expected[i]) << i;
}

TEST(ArcNibbling, RoundToolPath) {
    const ToolRecord round = RoundTool(10);
    const NibbleCase cases[] = {
        {"I50 K90 Q10: 7.854 rounds to 8, none at J + K", round, "G68I50.J0K90.Q10.P0",
         ArcHits(100, 100, 50, 0, 11.25, 8, 0, 0), 100, 150},
        {"P positive: radius + half the width, end included", round, "G68I50.J0K90.Q10.P1",
         ArcHits(100, 100, 55, 0, 11.25, 8, 0, 0), 100, 155},
        {"P negative: radius - half the width", round, "G68I50.J0K90.Q10.P-3.",
         ArcHits(100, 100, 45, 0, 11.25, 8, 0, 0), 100, 145},
        {"K negative runs clockwise", round, "G68I50.J90.K-90.Q10.", ArcHits(100, 100, 50, 90, -11.25, 8, 0, 0), 150,
         100},
        {"full circle: 31 hits evenly spread", round, "G68I50.J0K360.Q10.",
         ArcHits(100, 100, 50, 0, 360.0 / 31, 31, 0, 0), 150, 100},
        {"a round tool ignores C", round, "G68I50.J0K90.Q10.C30.", ArcHits(100, 100, 50, 0, 11.25, 8, 0, 0), 100,
         150},
        {"G78 is G68", round, "G78I50.J0K90.Q10.", ArcHits(100, 100, 50, 0, 11.25, 8, 0, 0), 100, 150},
        {"a round tool ignores C, whatever it holds", round, "G68I50.J0K90.Q10.C1E9999",
         ArcHits(100, 100, 50, 0, 11.25, 8, 0, 0), 100, 150},
        {"P beyond any sheet: still only its sign", round, "G68I50.J0K90.Q10.P1E9999",
         ArcHits(100, 100, 55, 0, 11.25, 8, 0, 0), 100, 155},
        {"a pitch beyond any sheet: no hit, the position moves", round, "G68I50.J0K90.Q1E9999", {}, 100, 150},
        {"K0: no hit", round, "G68I50.J30.Q10.", {}, 100 + 50 * std::cos(M_PI / 6), 100 + 50 * std::sin(M_PI / 6)},
        {"Q0: no hit", round, "G68I50.J0K90.", {}, 100, 150},
        {"I and Q of opposite signs: no hit", round, "G68I50.J0K90.Q-10.", {}, 100, 150},
    };
    for (const NibbleCase& c : cases) RunNibbleCase(c);
}

TEST(ArcNibbling, NonRoundToolWithoutCShowsTheMessageThenDrawsRoundHits) {
    Session session;
    RunLines(session, {"G72X100.Y100.", "G68I50.J0K90.Q10.", "G78I50.J0K90.Q10."}, {SquareTool(30, 8)});
    // The whole list is compared, so each of the two blocks must show the message exactly once.
    EXPECT_EQ(Messages(session), (std::vector<std::string>{"Il faut un outil Rond pour cette operation",
                                                           "Il faut un outil Rond pour cette operation"}));
    // Eight hits per arc; the check also guards the index 8 used below, the first hit of the
    // second arc.
    ASSERT_EQ(HitRecords(session).size(), 16u);
    ExpectSizes(session, ItemOp::Round, 0, 8);
    // Radius 50 about (100, 100), then about the first arc's end (100, 150).
    EXPECT_NEAR(HitRecords(session)[8].X, 150, kNear);
    EXPECT_NEAR(HitRecords(session)[8].Y, 150, kNear);
    ExpectPosition(session, 100, 200);
}

TEST(ArcNibbling, OrientedToolPath) {
    const ToolRecord rect = RectTool(12, 4, 33);  // the tool's own Angle is not added
    // Five steps of 18 degrees cover the 90 degrees, so the last hit lies on J + K itself, where
    // the round path has none.
    std::vector<ExpectedHit> sixHits = ArcHits(100, 100, 50, 0, 18, 6, 0, 18);
    // C gives the first tool angle and each step takes 18 off: 10, -8, -26 and so on down to -80.
    std::vector<ExpectedHit> clockwise = ArcHits(100, 100, 50, 0, -18, 6, 10, -18);
    // The P1 row reuses the same hits because 48 plus half the width of 4 is again 50. With I5.
    // the ratio is 10 / 5 = 2, so nothing is drawn, but the position still goes to the arc's end
    // at Y 105.
    const NibbleCase cases[] = {
        {"I50 K90 Q10 C0: six hits, tool turning with the arc", rect, "G68I50.J0K90.Q10.P0C0", sixHits, 100, 150},
        {"K-90: as many hits clockwise, tool angle decreasing from C", rect, "G68I50.J0K-90.Q10.C10.", clockwise, 100,
         50},
        {"SQ is drawn like RE", SquareTool(12, 4), "G68I50.J0K90.Q10.C0", sixHits, 100, 150},
        {"P positive shifts the radius by half the width", rect, "G68I48.J0K90.Q10.P1C0", sixHits, 100, 150},
        {"obround: nothing drawn, the position still moves", ObroundTool(12, 4), "G68I50.J0K90.Q10.C0", {}, 100, 150},
        {"|Q / R| > 1: nothing drawn", rect, "G68I5.J0K90.Q10.C0", {}, 100, 105},
        {"R = 0: nothing drawn", rect, "G68J0K90.Q10.C0", {}, 100, 100},
        {"K = 0: nothing drawn", rect, "G68I50.J0Q10.C0", {}, 150, 100},
        {"a pitch beyond any sheet: nothing drawn, the position moves", rect, "G68I50.J0K90.Q1E9999C0", {}, 100,
         150},
    };
    for (const NibbleCase& c : cases) RunNibbleCase(c);

    // RunNibbleCase keeps its session to itself, so sizes and the absence of a message need a run
    // of their own. Giving C, even as zero, is what avoids the round-tool message.
    Session session;
    RunLines(session, {"G72X100.Y100.", "G68I50.J0K90.Q10.C0"}, {rect});
    ExpectSizes(session, ItemOp::Rect, 12, 4);
    EXPECT_TRUE(Messages(session).empty());
}

TEST(Nibbling, EmptyToolTableDrawsNothingButMoves) {
    Session session;
    RunLines(session, {"G72X100.Y100.", "G69I20.J0Q10.", "G68I50.J0K90.Q10."}, {});
    EXPECT_TRUE(HitRecords(session).empty());
    // G69 moves to (120, 100), and the arc then turns about that point and ends 50 above it.
    ExpectPosition(session, 120, 150);
}

}  // namespace
}  // namespace tolescope
