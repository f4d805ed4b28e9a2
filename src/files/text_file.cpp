/*
 * Every read ends in ReadFileBuffer, whose bytes are copied into a string; ForEachTextLine then
 * cuts that string into lines.
 */
#include "files/text_file.h"

#include "files/text_buffer.h"

namespace tolescope {

std::string DisplayName(const std::filesystem::path& file) {
    // Repeated prefixes all go, "././a" giving "a", but a bare "./" stays so the name is never
    // emptied.
    std::string name = file.string();
    while (name.size() > 2 && name.compare(0, 2, "./") == 0) name.erase(0, 2);
    return name;
}

std::string ReadFileBytes(const std::filesystem::path& file) { return ReadFileBytesUpTo(file, kLargestTextFile); }

std::string ReadFileBytesUpTo(const std::filesystem::path& file, std::uintmax_t largest) {
    // The small files (tool data, extension lists) on one thread.
    const TextBuffer bytes = ReadFileBuffer(file, 1, largest);
    return std::string(ViewOf(bytes));
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    // The views point into `bytes`, which ReadTextLines passes as a temporary, so each line is
    // copied.
    ForEachTextLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& file) {
    return SplitTextLines(ReadFileBytes(file));
}

}  // namespace tolescope
