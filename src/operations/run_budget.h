// Spending the run's budget (machine_state.h): one block at each block the loop runs, one hit
// at each hit an operation draws. Past a limit the run is marked interrupted, its message is
// shown once, and the caller must stop.
#pragma once

#include "operations/machine_state.h"

namespace tolescope {

// Counters at zero.
void ResetBudget(RunBudget& budget);

// True when one more block may run; false (and the run interrupted) past the budget.
bool TakeBlock(MachineState& state);

// True when one more hit may be drawn; false (and the run interrupted) past the budget.
bool TakeHit(MachineState& state);

}  // namespace tolescope
