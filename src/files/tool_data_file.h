// Finding the tool data file TOOLDT. of a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tolescope {

// Whether `name` is the tool data file's: TOOLDT or TOOLDT., in any case. Such a file is
// never loaded as a program nor checked as one.
bool IsToolDataFileName(std::string_view name);

// The folder's tool data file: named TOOLDT or TOOLDT., in any case. "TOOLDT." is preferred,
// then "TOOLDT", then the other spellings in name order. None when the folder holds none;
// IoError when the folder cannot be listed.
std::optional<std::filesystem::path> FindToolDataFile(const std::filesystem::path& folder);

}  // namespace tolescope
