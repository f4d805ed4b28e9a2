/*
 * Feeds libFuzzer's bytes to CheckFastPathsInput and aborts when that yields a non-empty text.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_report.h"
#include "harness/fast_paths_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Borrows libFuzzer's buffer without copying.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tolescope::fuzz::Expect(tolescope::fuzz::CheckFastPathsInput(bytes));
    return 0;
}
