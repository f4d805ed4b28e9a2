// Time bounds for tests: checked only in optimised builds without sanitizers, where the
// figures mean something.
#pragma once

#include <chrono>
#include <functional>

namespace tolescope::testing {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
inline constexpr bool kTimedBuild = true;
#else
inline constexpr bool kTimedBuild = false;
#endif

inline double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace tolescope::testing
