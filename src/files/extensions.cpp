/*
 * Reads a list of file extensions, one per line, from a text file in the given folder into the
 * program data, then tells whether a chosen file name ends in one of them.
 */
#include <algorithm>

#include "files/loader.h"
#include "files/text_file.h"

namespace tolescope {

namespace {

constexpr std::size_t kExtensionEntryLength = 6;
constexpr const char* kExtensionListName = "extensions.txt";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void LoadExtensionList(ProgramData& data, const std::filesystem::path& folder) {
    data.ExtensionList.clear();
    const std::string bytes = ReadFileBytes(folder / kExtensionListName);
    ForEachTextLine(bytes, [&](std::string_view line) {
        data.ExtensionList.emplace_back(line.substr(0, kExtensionEntryLength));
    });
}

// Takes the text after the last dot and lowers its ASCII capitals before the search: "a.b.TAP" is
// looked up as "tap". A name with no dot is looked up whole.
bool IsListedExtension(const ProgramData& data, std::string_view selectedFileName) {
    const std::size_t dot = selectedFileName.rfind('.');
    std::string extension(dot == std::string_view::npos ? selectedFileName : selectedFileName.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(), AsciiLower);
    return std::find(data.ExtensionList.begin(), data.ExtensionList.end(), extension) != data.ExtensionList.end();
}

}  // namespace tolescope
