#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstring>

#include "files/io_error.h"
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

// The six lines of one tool, from line `first` of `lines` on.
ToolRecord ToolFromLines(const LineList& lines, std::size_t first) {
    ToolRecord tool;
    tool.Shape = lines[first].substr(0, 2);
    tool.Length = ToolNumber(lines[first + 1]);
    tool.Width = ToolNumber(lines[first + 2]);
    tool.Angle = ToolNumber(lines[first + 3]);
    tool.Fourth = ToolNumber(lines[first + 4]);
    tool.Used = lines[first + 5].substr(0, 1);
    return tool;
}

// The default header, the header the window gives a plain program.
LineList DefaultHeader() {
    LineList header;
    for (const char* line : kDefaultHeader) header.push_back(line);
    return header;
}

}  // namespace

void BuildDefaultHeader(ProgramData& data, const std::filesystem::path& folder) {
    const auto failWith = [&data](const IoError& error) {
        // The program stays what it was, apart from the lines it will not be part of now.
        data.KeepProgramLinesApart();
        data.FileLines = DefaultHeader();
        throw error;
    };
    const auto toolData = FindToolDataFile(folder);
    // The full path: the folder of a bare name is the current one, which the user may not know.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (!toolData) failWith(IoError(DisplayName((ec ? folder : absolute) / "TOOLDT."), std::strerror(ENOENT)));
    std::string bytes;
    try {
        bytes = ReadFileBytes(*toolData);
    } catch (const IoError& error) {
        failWith(error);
    }

    // The tool data lines are taken as written: neither checked nor cleaned.
    LineList front = DefaultHeader();
    ForEachTextLine(bytes, [&](std::string_view line) {
        if (line != "B" && line != "D") front.push_back(line);
    });
    data.ProgramStart = static_cast<std::int32_t>(front.size());

    const std::size_t count = data.ProgramLines().size();
    if (!data.ProgramLinesApart() && data.ProgramLines().First() == 0) {
        // Right after loading a plain file its lines begin with the program: keep their storage
        // and put the header in front, rather than copy every line once more.
        data.FileLines.resize(count);
        data.FileLines.Prepend(front);
    } else {
        const LineList program(data.ProgramLines());
        data.FileLines = std::move(front);
        data.FileLines.Append(program);
    }
    data.SetProgramRange(static_cast<std::size_t>(data.ProgramStart), count);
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
        data.ToolTable.push_back(ToolFromLines(data.FileLines, i));
        i += kLinesPerTool;
    }
    data.ProgramStart = static_cast<std::int32_t>(i);
}

void ExtractProgramLines(ProgramData& data) {
    data.ClearProgramLines();
    if (data.FileLines.empty()) return;
    const std::size_t start = std::max<std::int32_t>(data.ProgramStart, 0);
    std::size_t end = start;
    while (end < data.FileLines.size()) {
        if (data.FileLines[end++].substr(0, 3) == "G50") break;
    }
    if (start < end) data.SetProgramRange(start, end - start);
}

}  // namespace tolescope
