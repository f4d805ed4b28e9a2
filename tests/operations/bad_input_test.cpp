// Words no sheet could hold, counts beyond any program and paths without a shape: every one
// ends quickly, puts no infinity or NaN in the trace, and the run goes on with the next block.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "pattern_checks.h"

namespace tolescope {
namespace {

using namespace testing;

void ExpectFiniteTrace(const Session& session) {
    for (const TraceRecord& r : TraceRecords(session.Drawing.List)) {
        for (double v : {r.X, r.Y, r.Diameter, r.Length, r.Width, r.Angle}) EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_TRUE(std::isfinite(session.Coordinates.CurrentPosition.X));
    EXPECT_TRUE(std::isfinite(session.Coordinates.CurrentPosition.Y));
}

TEST(BadInput, UnusableWordsDrawNothingAndTheRunGoesOn) {
    const char* const blocks[] = {
        "G26I1E4000J0K4",   "G26I50.J1E9999K4", "G28I1E9999J0K3",        "G29I50.J0P1E9999K3",
        "G36I1E4000J1.P3K3", "G37I1.J1.P3K3C1E999", "G69I1E9999J0Q10.",  "G69I100.J0Q1E9999",
        "G68I1E9999J0K90.Q10.", "G68I50.J0K90.Q10.C1E9999", "G68I50.J0K90.Q10.P1E9999", "G66I1E4000J0P30.Q10.",
        "G66I100.J1E9999P30.", "G66I100.J0P30.D1E9999", "G67I1E4000J30.P5.", "G67I50.J1E9999P5.",
    };
    for (const ToolRecord& tool : {RoundTool(10), RectTool(20, 6)}) {
        for (const char* block : blocks) {
            SCOPED_TRACE(std::string(tool.Shape) + " " + block);
            Session session;
            RunLines(session, {"G72X100.Y100.", block, "X10.Y20."}, {tool});
            ExpectFiniteTrace(session);
            ASSERT_FALSE(HitRecords(session).empty());
            EXPECT_EQ(HitRecords(session).back().X, 10);  // the plain hit after the block
            EXPECT_EQ(HitRecords(session).back().Y, 20);
        }
    }
}

TEST(BadInput, AHugeBaseDrawsNothing) {
    Session session;
    RunLines(session, {"G72X1E4000Y0", "G28I10.J0K3", "G69I10.J0Q5.", "G66I100.J0P30.", "G67I10.J10.P2."},
             {RectTool(20, 6)});
    EXPECT_TRUE(HitRecords(session).empty());
    ExpectFiniteTrace(session);
}

TEST(BadInput, HugeCountsStopAtTheHitBudget) {
    const char* const blocks[] = {
        "G36I1.J1.P9999999K9999",   // 1e11 grid points
        "G37I-1.J1.P9999999K9999",
        "G69I9999999J0Q1E-4000",    // a count beyond any integer
        "G68I50.J0K360.Q1E-4000",
        "G68I50.J0K360.Q1E-4000C0",
        "G66I9999999J0P0.00001",    // 1e12 hits along the cut
        "G66I100.J0P30.Q1E-4000K9999",
    };
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        Session session;
        session.Budget.MaxHits = 1000;
        RunLines(session, {block, "X10.Y10."}, {RectTool(20, 6)});
        EXPECT_EQ(HitRecords(session).size(), 1000u);
        // A round arc with this tool first asks for a round tool.
        ASSERT_FALSE(Messages(session).empty());
        EXPECT_EQ(Messages(session).back(), kTooManyHitsMessage);
        ExpectFiniteTrace(session);
    }
}

TEST(BadInput, EveryPatternHitTakesTheBudget) {
    for (const char* block : {"G26I50.J0K4", "G29I50.J0P10.K4", "G36I5.J5.P4", "G67I10.J10.P2."}) {
        SCOPED_TRACE(block);
        Session session;
        session.Budget.MaxHits = 1;
        RunLines(session, {"G72X100.Y100.", block}, {RectTool(20, 6)});
        EXPECT_EQ(HitRecords(session).size(), 1u);
        EXPECT_EQ(Messages(session), (std::vector<std::string>{kTooManyHitsMessage}));
    }
}

TEST(BadInput, AGridOfAShapeThatDrawsNothingEndsAtOnce) {
    Session session;
    RunLines(session, {"G36I1.J1.P9999999K9999", "G37I1.J1.P9999999K9999"}, {{"XX", 20, 6, 0, 0, ""}});
    EXPECT_TRUE(HitRecords(session).empty());
    EXPECT_TRUE(Messages(session).empty());
}

// Every operation code with words drawn from the awkward values: zeros of both signs, halves,
// the largest and smallest numbers a field can hold, a malformed text and no word at all.
TEST(BadInput, AwkwardWordsNeverReachTheTraceAsInfinities) {
    const char* const codes[] = {"G26", "G28", "G29", "G36", "G37", "G66", "G67", "G68", "G69"};
    const char* const values[] = {"",    "0",      "-0",    "0.5",    "1.5",    "-1",     "90.",
                                  "360", "1.2.3",  "1E4000", "-1E4000", "1E-4000", "9999999", "-9999999"};
    const char letters[] = {'I', 'J', 'K', 'P', 'Q', 'C', 'D'};
    std::mt19937 random(20261220);
    std::uniform_int_distribution<std::size_t> pickValue(0, std::size(values) - 1);
    const ToolRecord tools[] = {RoundTool(10), RectTool(20, 6, 30), ObroundTool(24, 8)};
    for (int round = 0; round < 90; ++round) {
        for (const char* code : codes) {
            std::string block = code;
            for (const char letter : letters) {
                const char* value = values[pickValue(random)];
                if (*value != 0) block += letter + std::string(value);
            }
            SCOPED_TRACE(block);
            Session session;
            session.Budget.MaxHits = 500;
            RunLines(session, {"G72X100.Y100.", block, "X10.Y20."}, {tools[round % 3]});
            ExpectFiniteTrace(session);
            if (session.Budget.HitsDrawn < session.Budget.MaxHits) {
                ASSERT_FALSE(HitRecords(session).empty());
                EXPECT_EQ(HitRecords(session).back().X, 10);
            }
        }
    }
}

}  // namespace
}  // namespace tolescope
