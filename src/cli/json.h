// Minimal JSON output for the command-line tool: strings (UTF-8 in, escaped out) and numbers
// in the shortest form that reads back exactly.
#pragma once

#include <string>
#include <string_view>

namespace tolescope::cli {

// A quoted, escaped JSON string; every byte that is not part of well-formed UTF-8 becomes
// U+FFFD, so that the output is valid JSON whatever the input.
std::string JsonString(std::string_view utf8);
void AppendJsonString(std::string& out, std::string_view utf8);
bool IsValidUtf8(std::string_view text);
// Two lower-case hexadecimal digits per byte.
std::string HexBytes(std::string_view bytes);
// Shortest round-trip decimal form of a double; non-finite values give null.
std::string JsonNumber(double value);
void AppendJsonNumber(std::string& out, double value);

}  // namespace tolescope::cli
