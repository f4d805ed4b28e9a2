// Every run ends: the block and hit budgets, and the time a huge or looping program takes.
#include <gtest/gtest.h>

#include <chrono>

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
    EXPECT_EQ(session.Drawing.Trace.Records.back().Op, TraceOp::Message);
    EXPECT_FALSE(HitRecords(session).empty());  // what was drawn stays
}

TEST(Budget, HitsPastTheBudgetStopTheRunAtOnce) {
    Session session;
    session.Budget.MaxHits = 3;
    RunLines(session, {"X1.Y1.", "X2.Y2.", "X3.Y3.", "X4.Y4.", "G93X1.Y1.", "X5.Y5."}, {RoundTool(5)});
    EXPECT_EQ(HitRecords(session).size(), 3u);
    EXPECT_EQ(Messages(session), std::vector<std::string>{kTooManyHitsMessage});
    EXPECT_EQ(session.Drawing.Trace.Records.back().Block, 3);
    EXPECT_TRUE(testing::RecordsOf(session, TraceOp::Origin).empty());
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

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(Budget, AnEndlessLoopEndsQuicklyAtTheFullBudget) {
    Session session;
    testing::LoadLines(session, {"U01", "G90", "W01"}, {RoundTool(5)});
    const double seconds = SecondsOf([&] { RedrawProgram(session); });
    EXPECT_EQ(Messages(session), std::vector<std::string>{kTooManyBlocksMessage});
    EXPECT_EQ(session.Budget.BlocksRun, session.Budget.MaxBlocks);
    EXPECT_LT(seconds, 3.0);
}

TEST(Budget, AMillionHitsDrawQuickly) {
    std::vector<std::string> lines;
    lines.reserve(1'000'000);
    for (int k = 0; k < 1'000'000; ++k) lines.push_back("X" + std::to_string(k % 600) + ".Y" + std::to_string(k % 599) + ".");
    Session session;
    testing::LoadLines(session, lines, {RoundTool(3)});
    session.Drawing.Trace.Records.reserve(1'000'001);
    const double seconds = SecondsOf([&] { RedrawProgram(session); });
    EXPECT_EQ(HitRecords(session).size(), 1'000'000u);
    EXPECT_LT(seconds, 3.0);  // generous: sanitizer and debug builds run this too
}

}  // namespace
}  // namespace tolescope
