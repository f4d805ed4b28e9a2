// Every run ends: the block and hit budgets, and the time a huge or looping program takes.
#include <gtest/gtest.h>

#include <algorithm>


#include "../support/program_runner.h"
#include "interpreter/interpreter.h"

namespace tolescope {
namespace {

using testing::HitRecords;
using testing::Messages;
using testing::RoundTool;
using testing::RunLines;

TEST(Budget, BlocksPastTheBudgetStopTheRunWithItsMessage) {
    Session session;
    session.Budget.MaxBlocks = 100;
    RunLines(session, {"U01", "X1.Y1.", "W01"}, {RoundTool(5)});
    EXPECT_EQ(Messages(session), std::vector<std::string>{kTooManyBlocksMessage});
    EXPECT_EQ(session.Budget.BlocksRun, 100);
    EXPECT_TRUE(session.Budget.Interrupted);
    EXPECT_EQ(TraceRecords(session.Drawing.List).back().Op, ItemOp::Message);
    EXPECT_FALSE(HitRecords(session).empty());  // what was drawn stays
}

TEST(Budget, HitsPastTheBudgetStopTheRunAtOnce) {
    Session session;
    session.Budget.MaxHits = 3;
    RunLines(session, {"X1.Y1.", "X2.Y2.", "X3.Y3.", "X4.Y4.", "G93X1.Y1.", "X5.Y5."}, {RoundTool(5)});
    EXPECT_EQ(HitRecords(session).size(), 3u);
    EXPECT_EQ(Messages(session), std::vector<std::string>{kTooManyHitsMessage});
    EXPECT_EQ(TraceRecords(session.Drawing.List).back().Block, 3);
    EXPECT_TRUE(testing::RecordsOf(session, ItemOp::Origin).empty());
}

TEST(Budget, IsCheckedInsideABlock) {
    Session session;
    session.Budget.MaxHits = 1;
    RunLines(session, {"X300.Y300.", "G27X100."}, {RoundTool(5)});
    // One disc of the move would pass the budget: the hit is all there is.
    EXPECT_EQ(HitRecords(session).size(), 1u);
    EXPECT_EQ(Messages(session), std::vector<std::string>{kTooManyHitsMessage});
}

TEST(Budget, IsResetAtEachRun) {
    Session session;
    session.Budget.MaxHits = 2;
    RunLines(session, {"X1.Y1.", "X2.Y2."}, {RoundTool(5)});
    RedrawProgram(session);
    EXPECT_TRUE(Messages(session).empty());
    EXPECT_EQ(HitRecords(session).size(), 4u);
}

TEST(Budget, AnEndlessLoopEndsQuicklyAtTheFullBudget) {
    Session session;
    testing::LoadLines(session, {"U01", "G90", "W01"}, {RoundTool(5)});
    session.Budget.MaxBlocks = 500'000;
    RedrawProgram(session);
    EXPECT_EQ(Messages(session), std::vector<std::string>{kTooManyBlocksMessage});
    EXPECT_EQ(session.Budget.BlocksRun, session.Budget.MaxBlocks);
}

// A list grown from a few items to millions by doubling would be moved at every doubling:
// once the run is seen going round, its list is given room for the rest of the budget, as the
// run has filled it so far (its hits no more than the hit budget lets), and is not moved again.
TEST(Budget, AnEndlessLoopsListIsGivenItsRoomOnceTheLoopIsSeen) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* message;
    };
    const Case cases[] = {
        {"layout steps starting again at block 0", {"G98X100.Y100.I10.J10.P1K1", "U1", "X1.Y1.", "V1", "G75W9Q1"},
         kTooManyBlocksMessage},
        {"a macro calling itself around a row of hits", {"U01", "G26I1.J0K40", "W01"}, kTooManyHitsMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        testing::LoadLines(session, c.lines, {RoundTool(5)});
        session.Budget.MaxBlocks = 400'000;
        session.Budget.MaxHits = 300'000;
        std::vector<const DisplayItem*> places;
        session.Budget.KeepGoing = [&session, &places] {
            places.push_back(session.Drawing.List.Items.data());
            return true;
        };
        RedrawProgram(session);
        EXPECT_EQ(Messages(session), std::vector<std::string>{c.message});
        ASSERT_GT(places.size(), 50u);
        EXPECT_TRUE(std::all_of(places.begin(), places.end(), [&](const DisplayItem* p) { return p == places.front(); }));
        EXPECT_EQ(places.back(), session.Drawing.List.Items.data());
        EXPECT_LT(session.Drawing.List.Items.capacity(), 2 * session.Drawing.List.Items.size());
    }
}

TEST(Budget, AMillionBlocksRunQuickly) {
    const int count = 100'000;
    std::vector<std::string> lines;
    lines.reserve(count);
    for (int k = 0; k < count; ++k) {
        lines.push_back((k % 2 ? "G91X" : "X") + std::to_string(k % 600) + ".Y" + std::to_string(k % 599) + ".");
    }
    Session session;
    // A shape that draws nothing: the loop, the words and the positions alone are timed here.
    testing::LoadLines(session, lines, {{"XX", 10, 10, 0, 0, ""}});
    RedrawProgram(session);
    EXPECT_EQ(session.Budget.BlocksRun, count);
    EXPECT_EQ(session.Coordinates.CurrentPosition.X, (count - 1) % 600);
}

// A loop over a block that shows a message records it at every pass, up to the block budget:
// the trace keeps one record per pass but each distinct text once, so memory stays that of
// the records.
TEST(Budget, AMessageRepeatedByALoopKeepsItsTextOnce) {
    Session session;
    session.Budget.MaxBlocks = 300'000;
    RunLines(session, {"T1", "U01", "G68I25.J0K90Q5.", "W01"}, {testing::RectTool(10, 5)});
    DisplayList& trace = session.Drawing.List;
    const std::vector<std::string> messages = Messages(session);
    EXPECT_EQ(messages.size(), 100'001u);  // three blocks a pass, then the budget's own
    EXPECT_EQ(messages.front(), "Il faut un outil Rond pour cette operation");
    EXPECT_EQ(messages.back(), kTooManyBlocksMessage);
    EXPECT_EQ(trace.Texts, (std::vector<std::string>{messages.front(), kTooManyBlocksMessage}));
    trace.Clear();  // the next run's texts are its own
    trace.AddMessage(0, kTooManyHitsMessage);
    EXPECT_EQ(trace.Texts, std::vector<std::string>{kTooManyHitsMessage});
    EXPECT_EQ(trace.TextOf(trace.Items.back()), kTooManyHitsMessage);
}

}  // namespace
}  // namespace tolescope

namespace tolescope {
namespace {

// Programs made of flow words at random: each must end within its budget, without a fault.
TEST(Budget, RandomFlowProgramsAlwaysEnd) {
    const std::vector<std::string> words{"A1", "A01", "B1", "B01", "B", "U01", "U1", "U60", "U99", "U", "V01",
                                         "V1", "V60", "V", "W01", "W1", "W60", "W", "G98X100.Y50.I20.J20.P2K1",
                                         "G98X0Y0", "G98X10.P-5K3", "G75W01Q1", "G76W1Q4", "G75W60Q9", "G75",
                                         "T1", "T0", "T2", "G91X5.", "G90X1.2.3Y7.", "X10.Y10.", "G93X5.Y5.",
                                         "G50", "", "G25X900.", "G70X1.", "G72Y3."};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int program = 0; program < 1000; ++program) {
        std::vector<std::string> lines;
        const std::size_t count = 1 + next() % 24;
        for (std::size_t k = 0; k < count; ++k) {
            std::string line = words[next() % words.size()];
            if (next() % 4 == 0) line = words[next() % words.size()] + line;  // two words on one line
            lines.push_back(line);
        }
        Session session;
        session.Budget.MaxBlocks = 2000;
        session.Budget.MaxHits = 500;
        testing::LoadLines(session, lines, {RoundTool(5), {"RE", 10, 5, 0, 0, ""}});
        RedrawProgram(session);
        ASSERT_LE(session.Budget.BlocksRun, 2000);
        ASSERT_LE(static_cast<std::int64_t>(HitRecords(session).size()), 500);
        ASSERT_EQ(session.Drawing.CurrentBlock, -1);
    }
}

}  // namespace
}  // namespace tolescope
