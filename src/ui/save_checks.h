// What a save would lose, found before it writes.
#pragma once

#include <filesystem>

#include "files/program_data.h"

namespace tolescope {

// Whether a program saved in the plain layout into `folder` would read back with the tool
// table it has now: the plain layout writes no tools, so they come from the folder's TOOLDT.
// A folder without a readable TOOLDT keeps only an empty table.
bool PlainLayoutKeepsTools(const ProgramData& program, const std::filesystem::path& folder);

}  // namespace tolescope
