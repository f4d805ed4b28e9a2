/*
 * Charges blocks and hits to one run's budget, a unit per call; a spent limit or a false KeepGoing
 * sets the shared Interrupted flag, which refuses both kinds until ResetBudget.
 */
#include "operations/run_budget.h"

namespace tolescope {

namespace {

// One more unit of `spent` (blocks or hits) against `limit`.
bool Take(MachineState& state, std::int64_t& spent, std::int64_t limit, const char* spentMessage) {
    RunBudget& budget = state.Budget;
    if (budget.Interrupted) return false;
    const char* message = nullptr;
    // Tested before counting: with a limit of 2, the third call is refused and `spent` stays 2.
    if (spent >= limit) {
        message = spentMessage;
    } else if (budget.KeepGoing && ++budget.SinceKeepGoing >= kKeepGoingPeriod) {
        // Blocks and hits share this count: 4000 blocks and 96 hits bring one question.
        budget.SinceKeepGoing = 0;
        if (!budget.KeepGoing()) message = kCancelledMessage;
    }
    if (message != nullptr) {
        // Later calls return early on this flag, so one message is shown per run.
        budget.Interrupted = true;
        state.Show(message);
        return false;
    }
    ++spent;
    return true;
}

}  // namespace

// The limits and KeepGoing are kept.
void ResetBudget(RunBudget& budget) {
    budget.BlocksRun = 0;
    budget.HitsDrawn = 0;
    budget.Interrupted = false;
    budget.SinceKeepGoing = 0;
}

namespace run_budget_detail {

bool TakeBlockSlowly(MachineState& state) {
    return Take(state, state.Budget.BlocksRun, state.Budget.MaxBlocks, kTooManyBlocksMessage);
}

bool TakeHitSlowly(MachineState& state) {
    return Take(state, state.Budget.HitsDrawn, state.Budget.MaxHits, kTooManyHitsMessage);
}

}  // namespace run_budget_detail

}  // namespace tolescope
