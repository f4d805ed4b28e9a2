// The one Windows-1252 <-> UTF-8 table, used at the boundary (window, JSON, messages).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolescope {

std::string Cp1252ToUtf8(std::string_view bytes);
// A program line as a message quotes it, in UTF-8: whole, or its first kQuotedLineBytes bytes
// and "…" when it is longer, so that a line of a gigabyte makes no message of a gigabyte.
inline constexpr std::size_t kQuotedLineBytes = 1000;
std::string QuotedLine(std::string_view line);
// Characters with no Windows-1252 code become '?'.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace tolescope
