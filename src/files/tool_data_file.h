// Finding the tool data file TOOLDT. of a folder.
#pragma once

#include <filesystem>
#include <optional>

namespace tolescope {

// The folder's tool data file: named TOOLDT or TOOLDT., in any case. "TOOLDT." is preferred,
// then "TOOLDT", then the other spellings in name order. None when the folder holds none;
// IoError when the folder cannot be listed.
std::optional<std::filesystem::path> FindToolDataFile(const std::filesystem::path& folder);

}  // namespace tolescope
