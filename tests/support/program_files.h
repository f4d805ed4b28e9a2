// Test support: the programs (.NC or .nc files) under a folder and its subfolders, sorted, for
// tests that go over every example and fixture.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tolescope::testing {

inline std::vector<std::filesystem::path> ProgramsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".NC" || ext == ".nc")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tolescope::testing
