// Labels and B jumps, U/V/W macros, G98 layouts and their G75/G76 orders, and the choices
// that make every odd flow end.
#include <gtest/gtest.h>

#include "../support/program_runner.h"
#include "interpreter/flow_control.h"
#include "interpreter/interpreter.h"

namespace tolescope {
namespace {

using testing::HitPoint;
using testing::HitPoints;
using testing::HitRecords;
using testing::RecordsOf;
using testing::RoundTool;
using testing::RunLines;

// The block numbers come in the order of the hits, so entry n here belongs to point n of HitPoints
// and the two lists can be checked side by side.
std::vector<std::int32_t> HitBlocks(const Session& session) {
    std::vector<std::int32_t> out;
    for (const TraceRecord& r : HitRecords(session)) out.push_back(r.Block);
    return out;
}

TEST(BJump, RepeatsTheLabelledBlockAtTheCurrentOriginThenGoesOnAfterTheB) {
    // B1 at block 2 goes back to block 0 while the origin is 500,0, so X100.Y100. lands at
    // 600,100. The run then resumes at block 3, where X1.Y1. gives 501,1.
    Session session;
    RunLines(session, {"A1X100.Y100.", "G93X500.Y0", "B1", "X1.Y1."}, {RoundTool(10)});
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{100, 100}, {600, 100}, {501, 1}}));
    // The repeated block keeps its own index in the trace.
    EXPECT_EQ(HitBlocks(session), (std::vector<std::int32_t>{0, 0, 3}));
}

TEST(BJump, TakesTheFirstOfTwoLabelsAndMatchesTextsExactly) {
    // B1 repeats block 0 and not block 2, which has the same label. B01 repeats block 1: were the
    // leading zero ignored, it would give 10,10 again. B7 finds no label and adds no hit.
    Session session;
    RunLines(session, {"A1X10.Y10.", "A01X20.Y20.", "A1X30.Y30.", "B1", "B01", "B7"}, {RoundTool(10)});
    EXPECT_EQ(HitPoints(session),
              (std::vector<HitPoint>{{10, 10}, {20, 20}, {30, 30}, {10, 10}, {20, 20}}));
}

TEST(Macro, RunsInPlaceAndAgainAtEachCall) {
    // The body runs once where it is defined, then W01 at block 5 runs blocks 1 and 2 again at
    // origin 100,0 and V01 hands control back to block 6. G93 lies outside the macro, so the first
    // two hits are not shifted.
    Session session;
    RunLines(session, {"U01", "X10.Y10.", "X20.Y20.", "V01", "G93X100.Y0", "W01", "X5.Y5."},
             {RoundTool(10)});
    EXPECT_EQ(HitPoints(session),
              (std::vector<HitPoint>{{10, 10}, {20, 20}, {110, 10}, {120, 20}, {105, 5}}));
    EXPECT_EQ(HitBlocks(session), (std::vector<std::int32_t>{1, 2, 1, 2, 6}));
}

TEST(Macro, CallRunsTheLaterOfTwoDefinitions) {
    // Both bodies run as they are met, giving 10,10 and 20,20. W01 at block 6 then takes the U01
    // of block 3, the nearest one before it, so 20,20 comes a second time.
    Session session;
    RunLines(session, {"U01", "X10.Y10.", "V01", "U01", "X20.Y20.", "V01", "W01"}, {RoundTool(10)});
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{10, 10}, {20, 20}, {20, 20}}));
}

// G98 X100 Y50 I200 J150 P2 K1, the macro U1 X10 Y10 V1, then the step.
std::vector<std::string> Layout(const std::string& step) {
    // The order of these lines matters to the callers: the G98 is block 0 and the hit is block 2,
    // the numbers they expect in the trace.
    return {"G98X100.Y50.I200.J150.P2K1", "U1", "X10.Y10.", "V1", step};
}

TEST(Layout, VisitsThePartsInTheSerpentineOrderOfQ) {
    // P2 K1 means 3 columns and 2 rows, one more than each number. A part's hit is the G98 origin
    // plus its offset plus the macro's 10,10: f is 100 + 2 * 200 + 10 = 510 by 50 + 150 + 10 =
    // 210.
    const HitPoint a{110, 60}, b{310, 60}, c{510, 60}, d{110, 210}, e{310, 210}, f{510, 210};
    struct Case {
        const char* step;
        std::vector<HitPoint> hits;
    };
    // Q picks the starting corner, a, c, f or d for 1 to 4. The first row is walked away from that
    // corner and the other row back, so Q4 is Q1 reversed and Q3 is Q2 reversed.
    const Case cases[] = {
        {"G75W1Q1", {a, b, c, f, e, d}},
        {"G75W1Q2", {c, b, a, d, e, f}},
        {"G75W1Q3", {f, e, d, a, b, c}},
        {"G75W1Q4", {d, e, f, c, b, a}},
        {"G76W1Q1", {a, b, c, f, e, d}},
        {"G76W1Q3", {f, e, d, a, b, c}},
        {"G75W1Q5", {a, b, c, f, e, d}},  // any other Q: the order of Q1
        {"G75W1", {a, b, c, f, e, d}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        Session session;
        RunLines(session, Layout(k.step), {RoundTool(10)});
        EXPECT_EQ(HitPoints(session), k.hits);
        // Six parts leave a single origin record, that of the G98 itself. The moves from part to
        // part add none.
        const auto origins = RecordsOf(session, ItemOp::Origin);
        ASSERT_EQ(origins.size(), 1u);
        EXPECT_EQ(origins[0].X, 100);
        EXPECT_EQ(origins[0].Y, 50);
        EXPECT_EQ(origins[0].Block, 0);
        // The parentheses matter: this is six entries of 2, while braces would make the two
        // entries 6 and 2.
        EXPECT_EQ(HitBlocks(session), std::vector<std::int32_t>(6, 2));
    }
}

TEST(Layout, MissingCountsGiveTwoByTwoParts) {
    Session session;
    // A missing P or K acts as 1, not as 0, which would give a single column or row. The macro
    // hits at 0,0, so the points are the part offsets themselves.
    RunLines(session, {"G98X100.Y100.I50.J60.", "U1", "X0Y0", "V1", "G75W1Q1"}, {RoundTool(10)});
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{100, 100}, {150, 100}, {150, 160}, {100, 160}}));
}

TEST(Layout, RunsAgainWhenAnotherStepIsReachedWithoutNewG98) {
    Session session;
    // Q1 ends on the part at 150,100, hence 151,101 for the plain block. The G75 with Q2 places
    // its parts from the G98 origin again, not from that leftover offset, and starts at the right:
    // 150,100, then 100,100.
    RunLines(session, {"G98X100.Y100.I50.P1K0", "U1", "X0Y0", "V1", "G75W1Q1", "X1.Y1.", "G75W1Q2"},
             {RoundTool(10)});
    // After the layout the offset of its last part stays for the following blocks.
    EXPECT_EQ(HitPoints(session),
              (std::vector<HitPoint>{{100, 100}, {150, 100}, {151, 101}, {150, 100}, {100, 100}}));
}

TEST(Layout, InnerCallInsideTheRepeatedMacroEndsThePartEarly) {
    Session session;
    RunLines(session,
             {"U01", "X1.Y1.", "V01", "G98X100.Y100.I100.J100.P1K0", "U02", "W01", "X2.Y2.", "V02",
              "G75W02Q1", "X9.Y9."},
             {RoundTool(10)});
    // The inner V clears the flag, so V02 steps on to the G75, which places the next part.
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{1, 1}, {101, 101}, {102, 102}, {201, 101},
                                                         {202, 102}, {209, 109}}));
    // Block 1 is the hit of the called macro and block 6 that of the repeated one. Both appear for
    // each of the two parts, so ending a part early loses no hit.
    EXPECT_EQ(HitBlocks(session), (std::vector<std::int32_t>{1, 1, 6, 1, 6, 9}));
}

TEST(Layout, ZeroOriginSetsUpNoLayout) {
    Session session;
    // The I50 must not leak into later hits either: 6,6 stays unshifted after the G75, which finds
    // no macro U1 and lets the run go on.
    RunLines(session, {"G98X0Y0I50.P2", "X5.Y5.", "G75W1Q1", "X6.Y6."}, {RoundTool(10)});
    EXPECT_TRUE(RecordsOf(session, ItemOp::Origin).empty());
    EXPECT_EQ(HitPoints(session), (std::vector<HitPoint>{{5, 5}, {6, 6}}));
}

// The choices that make a flow end where the machine's own rule would not.
TEST(OpenFlow, EveryOddFlowEndsAsChosen) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<HitPoint> hits;
    };
    // In the first case the body is passed over until W60, so 2,2 comes before 1,1. P-1K3 makes 0
    // columns by 4 rows and P-3K1 makes -2 by 2: neither product is positive, so the macro's hit
    // at 100,100 is absent, yet the origin stays and X1.Y1. gives 101,101. A G98 without a step
    // shifts the next block in the same way, to 102,102.
    const Case cases[] = {
        {"U of 60 or more is stored, run on a call",
         {"U60", "X1.Y1.", "V60", "X2.Y2.", "W60", "X3.Y3."}, {{2, 2}, {1, 1}, {3, 3}}},
        {"U of 60 or more without its V", {"U85", "X1.Y1."}, {{1, 1}}},
        {"W without an earlier U", {"W05", "X1.Y1.", "U05", "V05"}, {{1, 1}}},
        {"W in block 0", {"W01", "X1.Y1."}, {{1, 1}}},
        {"G98 with no step after it", {"X1.Y1.", "G98X100.Y100.I10.J10.", "X2.Y2."}, {{1, 1}, {102, 102}}},
        {"G98 as the last block", {"X1.Y1.", "G98X100.Y100."}, {{1, 1}}},
        {"no parts along X", {"G98X100.Y100.P-1K3", "U1", "X0Y0", "V1", "G75W1", "X1.Y1."}, {{101, 101}}},
        {"negative product of counts", {"G98X100.Y100.P-3K1", "U1", "X0Y0", "V1", "G75W1", "X1.Y1."},
         {{101, 101}}},
        {"steps before any G98: counts 0, one part on the re-arm",
         {"U01", "X1.Y1.", "V01", "G75W01Q1", "G76W01Q1", "X2.Y2."}, {{1, 1}, {1, 1}, {2, 2}}},
        {"step with no macro before it targets block 0", {"V9", "G75W8", "G75W8", "X2.Y2."}, {{2, 2}}},
        {"B jump to block 0", {"A5X1.Y1.", "B5", "B5"}, {{1, 1}, {1, 1}, {1, 1}}},
        {"V outside a macro", {"V01", "X1.Y1."}, {{1, 1}}},
        {"empty texts match: W alone calls the last block without U",
         {"X1.Y1.", "W"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        // Far more than these short programs need when they end by themselves, and small enough to
        // stop the endless one quickly.
        session.Budget.MaxBlocks = 1000;
        RunLines(session, c.lines, {RoundTool(10)});
        // The case is recognised by the start of its name, so renaming it would send it to the
        // checks below. Its empty hit list is a filler that is not compared.
        if (std::string_view(c.name).starts_with("empty texts")) {
            // Calls itself through the block before it: only the budget ends it.
            EXPECT_EQ(testing::Messages(session), std::vector<std::string>{kTooManyBlocksMessage});
            continue;
        }
        EXPECT_EQ(HitPoints(session), c.hits);
        // No message means the flow ended by itself and not on the block budget.
        EXPECT_TRUE(testing::Messages(session).empty());
    }
}

// Two layouts taking turns in a loop that only the budget ends (the last step names no macro,
// so it starts again at block 0): each G98 sets up its own layout at every turn, each step
// goes back to its own macro.
TEST(Layout, TwoLayoutsTakingTurnsInAnEndlessLoopRepeatTheirPartsAtEveryTurn) {
    Session session;
    session.Budget.MaxBlocks = 2000;
    RunLines(session,
             {"G98X100.Y100.I10.J10.P1K0", "U1", "X1.Y1.", "V1", "G75W1Q1", "G98X200.Y300.I20.J20.P0K1", "U2", "X2.Y2.",
              "V2", "G75W2Q1", "G75W9Q1"},
             {RoundTool(10)});
    EXPECT_EQ(testing::Messages(session), std::vector<std::string>{kTooManyBlocksMessage});
    // The first layout has two columns 10 apart, the second two rows 20 apart: 202,302 is 200,300
    // plus the macro's 2,2.
    const std::vector<HitPoint> turn{{101, 101}, {111, 101}, {202, 302}, {202, 322}};
    const std::vector<HitPoint> hits = HitPoints(session);
    // Without enough hits the comparison by remainder would prove little, as an empty list passes
    // it.
    ASSERT_GT(hits.size(), 100u);
    for (std::size_t k = 0; k < hits.size(); ++k) ASSERT_EQ(hits[k], turn[k % turn.size()]) << "hit " << k;
    const std::vector<TraceRecord> origins = RecordsOf(session, ItemOp::Origin);
    // Each origin is recorded before its two hits, so a turn cut off by the budget can only leave
    // origins ahead of the hits, never behind.
    ASSERT_GE(origins.size(), hits.size() / 2);
    for (std::size_t k = 0; k < origins.size(); ++k) {
        EXPECT_EQ(origins[k].Block, k % 2 ? 5 : 0);
        EXPECT_EQ(origins[k].X, k % 2 ? 200 : 100);
        EXPECT_EQ(origins[k].Y, k % 2 ? 300 : 100);
    }
}

TEST(OpenFlow, MacroEndWithAnEmptyStackGoesToTheNextBlock) {
    DecodedBlockList blocks;
    for (int k = 0; k < 3; ++k) blocks.push_back(DecodedLineFields{});
    RunLocalState run(blocks);
    // The flag is set by hand with no call made, so the macro end has no return place to take and
    // must fall back to block 1 + 1.
    run.MacroActive = true;
    EXPECT_EQ(ExecMacroEnd(run, 1), 2);
    EXPECT_FALSE(run.MacroActive);
}

TEST(OpenFlow, HugeCountsDoNotWrap) {
    DecodedBlockList blocks;
    blocks.push_back(DecodedLineFields{});
    RunLocalState run(blocks);
    run.PartCountX = 2147483647;
    run.PartCountY = 2147483647;
    // Part 2147483651 is 4 past one full row of 2147483647, so it falls in row 1, which this order
    // walks backwards from the far end. The product of the counts, about 4.6e18, fits 64 bits but
    // not 32.
    const PartPlace place = LayoutPartPlace(run, 2147483648LL + 3, ShortTextKey("1"));
    EXPECT_EQ(place.Row, 1);
    EXPECT_EQ(place.Column, 2147483647LL - 3);
}

}  // namespace
}  // namespace tolescope
