// Reading and writing the system's text files.
//
// A line ends at CR (an LF right after the CR belongs to the line end); an LF alone is an
// ordinary character; code 26 or the physical end ends the file. Written lines end with CR LF.
// Failures throw IoError naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tolescope {

// Far beyond any program a press takes (a million-line program is some 15 MB).
inline constexpr std::uintmax_t kLargestTextFile = std::uintmax_t{1} << 30;

std::vector<std::string> ReadTextLines(const std::filesystem::path& file);
// The whole content of a file, read at once; IoError naming the file on failure, "File too
// large" past kLargestTextFile bytes, whether the file was that long before the reading or
// grew past it during the reading.
std::string ReadFileBytes(const std::filesystem::path& file);
// The same with another bound.
std::string ReadFileBytesUpTo(const std::filesystem::path& file, std::uintmax_t largest);
// The name under which a file is reported to the user: the path as given, "./" dropped.
std::string DisplayName(const std::filesystem::path& file);

// The text of the file: up to its first code 26, or all of it.
inline std::string_view TextPart(std::string_view bytes) {
    const std::size_t end = bytes.find('\x1a');
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

// Calls onLine(std::string_view) for every line of `bytes` in order, by the rules above; the
// views point into `bytes`. A callback that returns bool stops the reading by returning false.
template <typename OnLine>
void ForEachTextLine(std::string_view bytes, OnLine&& onLine) {
    const auto take = [&](std::string_view line) {
        if constexpr (std::is_same_v<decltype(onLine(line)), bool>)
            return onLine(line);
        else
            return onLine(line), true;
    };
    const std::string_view text = TextPart(bytes);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string_view::npos) {
            take(text.substr(start));
            return;
        }
        if (!take(text.substr(start, cr - start))) return;
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
}

// Splits bytes already in memory by the same rules.
std::vector<std::string> SplitTextLines(std::string_view bytes);

}  // namespace tolescope
