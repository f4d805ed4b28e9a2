// The one Windows-1252 <-> UTF-8 table, used at the boundary (window, JSON, messages).
#pragma once

#include <string>
#include <string_view>

namespace tolescope {

std::string Cp1252ToUtf8(std::string_view bytes);
// Characters with no Windows-1252 code become '?'.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace tolescope
