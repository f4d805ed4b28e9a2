// Each fuzzing process works in a folder of its own under the system's temporary folder,
// made at start and removed at exit, so that parallel jobs never see each other's files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz_report.h"
#include "harness/write_input.h"

namespace {

std::filesystem::path folder;

void RemoveFolder() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolescope-fuzz-write.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("fuzz_write: mkdtemp");
        std::exit(1);
    }
    folder = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tolescope::fuzz::Expect(tolescope::fuzz::CheckWriteInput(bytes, folder));
    return 0;
}
