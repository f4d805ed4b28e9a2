/*
 * Carries values between the loaded program and two editable grids, one of tools and one of header
 * lines. Filling a grid formats the stored values as text; applying it writes the cells back into
 * the file's lines, and for tools into the tool table as well, so both must stay in step. Either
 * way of applying clears PlainFormat, except that a data grid applied to an empty file changes
 * nothing.
 */
#include "files/grid_editing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "files/number_reader.h"

namespace tolescope {

namespace {

constexpr std::size_t kFirstToolLine = kHeaderLineCount;
constexpr std::size_t kLinesPerTool = 6;
constexpr int kSizeDecimals = 1;
constexpr int kSizeWidth = 4;
constexpr int kHeaderMmDecimals = 2;
constexpr int kHeaderMmWidth = 6;
constexpr std::size_t kHeaderNumberWidth = 6;
constexpr std::size_t kToolNumberWidth = 2;

std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

double CellValue(std::string_view cell) { return static_cast<double>(ReadReal(cell).value); }

bool IsSkippedToolLine(std::string_view line) { return line.substr(0, 2) == "*0"; }

// An index past the end of the file is ignored, so a tool cut short by the end keeps the lines it
// has.
void SetLine(ProgramData& data, std::size_t index, const std::string& text) {
    if (index < data.FileLines.size()) data.SetFileLine(index, text);
}

// The cells of one row onto the tool's lines 1, 2, 3, 4 and 6, as typed.
void WriteToolLines(ProgramData& data, std::size_t first, const ToolGridRow& row) {
    SetLine(data, first + 0, row.Type);
    SetLine(data, first + 1, row.Length);
    SetLine(data, first + 2, row.Width);
    SetLine(data, first + 3, row.Angle);
    // The offset jumps from 3 to 5: the tool's fifth line has no cell in the grid and keeps its
    // text.
    SetLine(data, first + 5, row.Used);
}

// The record takes the numbers read from the cells and cuts the shape to two characters and the
// used mark to one, while the file lines receive the uncut text.
void ApplyToolRow(ToolRecord& tool, const ToolGridRow& row) {
    tool.Shape = row.Type.substr(0, 2);
    tool.Length = CellValue(row.Length);
    tool.Width = CellValue(row.Width);
    tool.Angle = CellValue(row.Angle);
    tool.Used = row.Used.substr(0, 1);
}

}  // namespace

std::string ToolNumberText(std::size_t n) { return PadLeft(std::to_string(n), kToolNumberWidth); }

ToolGridRow ToolGridRowOf(const ToolRecord& tool) {
    return ToolGridRow{tool.Shape, FormatFixed(tool.Length, kSizeDecimals, kSizeWidth),
                       FormatFixed(tool.Width, kSizeDecimals, kSizeWidth),
                       FormatFixed(tool.Angle, kSizeDecimals, kSizeWidth), tool.Used};
}

std::vector<ToolGridRow> ToolGridRows(const std::vector<ToolRecord>& tools) {
    std::vector<ToolGridRow> rows;
    rows.reserve(tools.size());
    for (const ToolRecord& tool : tools) rows.push_back(ToolGridRowOf(tool));
    return rows;
}

void ApplyToolGrid(ProgramData& data, const std::vector<ToolGridRow>& rows) {
    const std::size_t count = std::min(rows.size(), data.ToolTable.size());
    for (std::size_t n = 0; n < count; ++n) ApplyToolRow(data.ToolTable[n], rows[n]);

    // The same walk as ParseToolTable's, so that row n lands on the lines tool n came from.
    const std::size_t end = static_cast<std::size_t>(std::max<std::int32_t>(data.ProgramStart, 0));
    std::size_t line = kFirstToolLine;
    // Skipped lines are passed one at a time, a tool's lines six at a time: if the first tool line
    // is skipped, row 0 starts at kFirstToolLine + 1 and row 1 is sought from kFirstToolLine + 7.
    for (std::size_t n = 0; n < count; ++n) {
        while (line < end && line < data.FileLines.size() && IsSkippedToolLine(data.FileLines[line])) ++line;
        if (line >= end) break;
        WriteToolLines(data, line, rows[n]);
        line += kLinesPerTool;
    }
    data.PlainFormat = false;
}

DataGridCells DataGridCellsOf(const LineList& fileLines) {
    DataGridCells cells;
    for (std::size_t row = 0; row < kDataGridRows && row < fileLines.size(); ++row) {
        if (row < kSheetLengthLine) {
            cells[row] = std::string(fileLines[row]);
        } else {
            // The file holds hundredths: a line reading 1250 gives 12.5 here.
            const long double mm = ReadReal(fileLines[row]).value / 100;
            cells[row] = FormatFixed(mm, kHeaderMmDecimals, kHeaderMmWidth);
        }
    }
    return cells;
}

std::string HeaderNumberText(std::string_view cell) {
    // Decimals past the second are dropped, not rounded: 12.349 gives 1234, and 12.5 gives 1250,
    // padded on the left to six characters.
    const long double hundredths = std::trunc(ReadReal(cell).value * 100);
    // 2^63: the first value a 64-bit whole number cannot hold.
    constexpr long double kLimit = 9223372036854775808.0L;
    // The lower bound itself fits in 64 bits, hence the strict comparison there. The empty result
    // tells ApplyDataGrid to leave the line as it was.
    if (!std::isfinite(hundredths) || hundredths >= kLimit || hundredths < -kLimit) return {};
    return PadLeft(std::to_string(static_cast<std::int64_t>(hundredths)), kHeaderNumberWidth);
}

void ApplyDataGrid(ProgramData& data, const DataGridCells& cells) {
    if (data.FileLines.empty()) return;
    if (data.FileLines.size() < kHeaderLineCount) data.FileLines.resize(kHeaderLineCount);
    for (std::size_t row = 0; row < kSheetLengthLine; ++row) data.SetFileLine(row, cells[row]);
    for (std::size_t row = kSheetLengthLine; row < kDataGridRows; ++row) {
        const std::string text = HeaderNumberText(cells[row]);
        if (!text.empty()) data.SetFileLine(row, text);
    }
    data.PlainFormat = false;
}

}  // namespace tolescope
