#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstring>

#include "files/io_error.h"
#include "files/large_pages.h"
#include "files/loader.h"
#include "files/number_reader.h"
#include "files/text_file.h"
#include "files/tool_data_file.h"

namespace tolescope {

namespace {

constexpr const char* kDefaultHeader[kHeaderLineCount] = {
    "Non Connu", "S235", "2", "60000", "60000", "5000", "45000",
};
constexpr std::size_t kLinesPerTool = 6;

bool IsSkippedToolLine(std::string_view line) { return line.substr(0, 2) == "*0"; }

double ToolNumber(std::string_view line) { return static_cast<double>(ReadReal(line).value); }

// The six lines of one tool, from `first` on.
ToolRecord ToolFromLines(const std::string* first) {
    ToolRecord tool;
    tool.Shape = first[0].substr(0, 2);
    tool.Length = ToolNumber(first[1]);
    tool.Width = ToolNumber(first[2]);
    tool.Angle = ToolNumber(first[3]);
    tool.Fourth = ToolNumber(first[4]);
    tool.Used = first[5].substr(0, 1);
    return tool;
}

}  // namespace

void BuildDefaultHeader(ProgramData& data, const std::filesystem::path& folder) {
    std::vector<std::string> loaded = std::move(data.FileLines);
    data.FileLines.assign(std::begin(kDefaultHeader), std::end(kDefaultHeader));
    const auto toolData = FindToolDataFile(folder);
    // The full path: the folder of a bare name is the current one, which the user may not know.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (!toolData) throw IoError(DisplayName((ec ? folder : absolute) / "TOOLDT."), std::strerror(ENOENT));
    const std::string bytes = ReadFileBytes(*toolData);

    // The tool data lines are taken as written: neither checked nor cleaned.
    ForEachTextLine(bytes, [&](std::string_view line) {
        if (line != "B" && line != "D") data.FileLines.emplace_back(line);
    });
    data.ProgramStart = static_cast<std::int32_t>(data.FileLines.size());

    const std::vector<std::string>& program = data.ProgramLines;
    const bool loadedBeginsWithProgram =
        loaded.size() >= program.size() && std::equal(program.begin(), program.end(), loaded.begin());
    if (loadedBeginsWithProgram) {
        // Right after loading a plain file its lines begin with the program: keep their storage
        // and put the header in front, rather than copy every line once more.
        loaded.resize(program.size());
        loaded.insert(loaded.begin(), std::make_move_iterator(data.FileLines.begin()),
                      std::make_move_iterator(data.FileLines.end()));
        data.FileLines = std::move(loaded);
    } else {
        data.FileLines.reserve(data.FileLines.size() + program.size());
        data.FileLines.insert(data.FileLines.end(), program.begin(), program.end());
    }
}

void ParseToolTable(ProgramData& data) {
    data.ToolTable.clear();
    if (data.FileLines.empty()) return;
    std::size_t i = kHeaderLineCount;
    const std::size_t end = std::max<std::int32_t>(data.ProgramStart, 0);
    while (i < end) {
        if (i < data.FileLines.size() && IsSkippedToolLine(data.FileLines[i])) {
            ++i;
            continue;
        }
        // A tool whose six lines would run past the end of the file ends the table before it.
        if (i + kLinesPerTool > data.FileLines.size()) break;
        data.ToolTable.push_back(ToolFromLines(&data.FileLines[i]));
        i += kLinesPerTool;
    }
    data.ProgramStart = static_cast<std::int32_t>(i);
}

void ExtractProgramLines(ProgramData& data) {
    data.ProgramLines.clear();
    if (data.FileLines.empty()) return;
    // The end is found first, so that the list is made once at its size rather than grown.
    const std::size_t start = std::max<std::int32_t>(data.ProgramStart, 0);
    std::size_t end = start;
    while (end < data.FileLines.size()) {
        if (data.FileLines[end++].compare(0, 3, "G50") == 0) break;
    }
    if (start >= end) return;
    data.ProgramLines.reserve(end - start);
    AdviseLargePages(data.ProgramLines);
    const auto first = data.FileLines.begin() + static_cast<std::ptrdiff_t>(start);
    data.ProgramLines.insert(data.ProgramLines.end(), first, first + static_cast<std::ptrdiff_t>(end - start));
}

}  // namespace tolescope
