// Spending the run's budget (machine_state.h): one block at each block the loop runs, one hit
// at each hit an operation draws. Past a limit the run is marked interrupted, its message is
// shown once, and the caller must stop.
#pragma once

#include "operations/machine_state.h"

namespace tolescope {

// Counters at zero.
void ResetBudget(RunBudget& budget);

namespace run_budget_detail {
bool TakeBlockSlowly(MachineState& state);
bool TakeHitSlowly(MachineState& state);
}  // namespace run_budget_detail

// True when one more block may run; false (and the run interrupted) past the budget. Inline,
// taken at every block: the rare cases (a limit reached, the window to be asked) are out of line.
inline bool TakeBlock(MachineState& state) {
    RunBudget& budget = state.Budget;
    if (!budget.Interrupted && budget.BlocksRun < budget.MaxBlocks && !budget.KeepGoing) {
        ++budget.BlocksRun;
        return true;
    }
    return run_budget_detail::TakeBlockSlowly(state);
}

// True when one more hit may be drawn; false (and the run interrupted) past the budget.
inline bool TakeHit(MachineState& state) {
    RunBudget& budget = state.Budget;
    if (!budget.Interrupted && budget.HitsDrawn < budget.MaxHits && !budget.KeepGoing) {
        ++budget.HitsDrawn;
        return true;
    }
    return run_budget_detail::TakeHitSlowly(state);
}

}  // namespace tolescope
