#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_report.h"
#include "harness/fuzz_budget.h"
#include "harness/run_input.h"

namespace {
// libFuzzer calls in with the bytes alone: what the process set up at start lives here.
tolescope::fuzz::FuzzBudget budget;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    budget = tolescope::fuzz::BudgetFromEnvironment(tolescope::fuzz::kRunFuzzBudget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tolescope::fuzz::Expect(tolescope::fuzz::CheckRunInput(bytes, budget));
    return 0;
}
