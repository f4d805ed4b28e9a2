// The run budget the fuzz targets give each input.
//
// The real budget (10,000,000 blocks, 2,000,000 hits) bounds every run but lets one input take
// many seconds under the sanitizers; the fuzzers look for faults, not for long runs, so they
// spend a fiftieth of it. TOLESCOPE_FUZZ_REAL_BUDGET=1 in the environment restores the real
// one, to time the worst inputs of a corpus as the window would run them.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "interpreter/session.h"

namespace tolescope::fuzz {

struct FuzzBudget {
    std::int64_t MaxBlocks = 200'000;
    std::int64_t MaxHits = 20'000;
};

inline FuzzBudget BudgetFromEnvironment() {
    const char* real = std::getenv("TOLESCOPE_FUZZ_REAL_BUDGET");
    if (real != nullptr && std::string_view(real) == "1") {
        const RunBudget full;
        return {full.MaxBlocks, full.MaxHits};
    }
    return {};
}

inline void ApplyBudget(Session& session, const FuzzBudget& budget) {
    session.Budget.MaxBlocks = budget.MaxBlocks;
    session.Budget.MaxHits = budget.MaxHits;
}

}  // namespace tolescope::fuzz
