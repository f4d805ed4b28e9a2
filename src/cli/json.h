// Minimal JSON output for the command-line tool: strings (UTF-8 in, escaped out) and numbers
// in the shortest form that reads back exactly.
#pragma once

#include <string>
#include <string_view>

namespace tolescope::cli {

// A quoted, escaped JSON string.
std::string JsonString(std::string_view utf8);
// Shortest round-trip decimal form of a double; non-finite values give null.
std::string JsonNumber(double value);

}  // namespace tolescope::cli
