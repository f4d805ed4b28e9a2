// Reading and writing the system's text files.
//
// A line ends at CR (an LF right after the CR belongs to the line end); an LF alone is an
// ordinary character; code 26 or the physical end ends the file. Written lines end with CR LF.
// Failures throw IoError naming the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolescope {

std::vector<std::string> ReadTextLines(const std::filesystem::path& file);
// Splits bytes already in memory by the same rules.
std::vector<std::string> SplitTextLines(std::string_view bytes);

}  // namespace tolescope
