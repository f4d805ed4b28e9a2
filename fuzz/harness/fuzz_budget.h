// The run budgets the fuzz targets give each run of an input.
//
// The real budget (10,000,000 blocks, 2,000,000 hits) bounds the number of blocks and hits,
// not the pixels they cover: one block (a sheet redrawn by G92, a G67 opening, a hit at high
// zoom) may paint the whole 610 x 610 picture, which costs milliseconds under the sanitizers.
// So each input is drawn in two kinds of run:
//  - Visible: views where the program is on the picture, with a budget small enough that
//    even a picture painted over at every block and hit stays well under a second;
//  - Deep: a view panned so far that nothing reaches the picture, where the block loop, the
//    flow control and the operations' geometry run at a large budget for little pixel work.
// TOLESCOPE_FUZZ_REAL_BUDGET=1 in the environment gives every run the real budget, to time
// the worst inputs of a corpus as the window would run them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "interpreter/session.h"

namespace tolescope::fuzz {

struct FuzzRunBudget {
    std::int64_t MaxBlocks = 0;
    std::int64_t MaxHits = 0;
};

struct FuzzBudget {
    FuzzRunBudget Visible{100, 100};
    FuzzRunBudget Deep{40'000, 1'000};
};

// fuzz_run draws with a fixed tool table of ordinary sizes. fuzz_load reads the tools from
// the input, and a round tool of a huge diameter costs up to 65,536 vertices a hit where its
// picture is not certain (about 10 ms under the sanitizers), an obround of a huge width turned
// anew at every hit twice as many, and each hit is drawn at every zoom and band the harness
// tries: 20 and 40 hits let such an input run 3 s, past the 2 s a run may take.
inline constexpr FuzzBudget kRunFuzzBudget{{100, 100}, {40'000, 1'000}};
inline constexpr FuzzBudget kLoadFuzzBudget{{100, 6}, {40'000, 12}};

inline FuzzBudget BudgetFromEnvironment(const FuzzBudget& fuzzing) {
    const char* real = std::getenv("TOLESCOPE_FUZZ_REAL_BUDGET");
    if (real != nullptr && std::string_view(real) == "1") {
        const RunBudget full;
        const FuzzRunBudget all{full.MaxBlocks, full.MaxHits};
        return {all, all};
    }
    return fuzzing;
}

inline void ApplyBudget(Session& session, const FuzzRunBudget& budget) {
    session.Budget.MaxBlocks = budget.MaxBlocks;
    session.Budget.MaxHits = budget.MaxHits;
}

}  // namespace tolescope::fuzz
