// Numbers as the export writers write them: the shortest decimal that reads back as the same
// double, never in exponent form (SVG and DXF readers both take plain decimals best).
#pragma once

#include <charconv>
#include <string>

namespace tolescope {

inline std::string ExportNumber(double value) {
    if (value == 0) return "0";  // also -0
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find('e') == std::string::npos) return text;
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace tolescope
