// The flow-control words of the block loop: B jumps and their return, the U/V/W macros and
// the G98 layouts with their G75/G76 steps.
//
// Each action is given the block at hand and its position `i`, reads and writes the run-local
// state and the coordinate state, and returns the index of the block to run next (the loop
// test then decides whether the run goes on). None of them can make the loop stay on a block
// forever: where the machine's rule would never move on, the action moves to the next block.
#pragma once

#include <cstdint>

#include "files/program_data.h"
#include "interpreter/run_state.h"
#include "interpreter/session.h"

namespace tolescope {

// What the B steps decided for the block at hand.
struct BStepOutcome {
    bool Jumped = false;  // a B found its label: restart the loop at `Next`
    std::int32_t Next = 0;
};

// B1 and B2: `i` may be replaced by the return point of a B jump.
BStepOutcome ApplyBSteps(RunLocalState& run, const DecodedBlock& block, std::int32_t& i);

std::int32_t ExecMacroStart(RunLocalState& run, const DecodedBlock& block, std::int32_t i);
std::int32_t ExecMacroEnd(RunLocalState& run, std::int32_t i);
std::int32_t ExecMacroCall(RunLocalState& run, const DecodedBlock& block, std::int32_t i);
std::int32_t ExecLayoutSetUp(Session& session, RunLocalState& run, const DecodedBlock& block,
                             std::int32_t i);
std::int32_t ExecLayoutStep(Session& session, RunLocalState& run, const DecodedBlock& block,
                            std::int32_t i);

// The column and row a layout step places part number k at, by its Q text (`qKey`, its ShortTextKey).
struct PartPlace {
    std::int64_t Column = 0;
    std::int64_t Row = 0;
};
PartPlace LayoutPartPlace(const RunLocalState& run, std::int64_t k, std::uint32_t qKey);

}  // namespace tolescope
