// How a fuzz target reports a broken invariant: the text on stderr, then abort, which
// libFuzzer records as a crash and saves the input for.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tolescope::fuzz {

inline void Expect(const std::string& fault) {
    if (fault.empty()) return;
    std::fprintf(stderr, "\n== tolescope invariant broken: %s\n", fault.c_str());
    std::abort();
}

}  // namespace tolescope::fuzz
