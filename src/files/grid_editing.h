// The engine side of the tool grid and the data grid: the texts they show and what their
// validation writes back into the program data.
//
// Cell texts are Windows-1252 byte strings like every file line (the window converts at its
// edge); labels and titles are UTF-8, for the user. Cells that are not numbers are not
// reported: they take the value the number reader gives (an empty cell gives 0).
//
// Tool validation: ToolTable takes the cells' values (Shape the first 2 characters, Used the
// first one, Fourth unchanged) and the tool lines of FileLines take the cells' texts exactly as
// typed, walked from line 7 the way ParseToolTable walks them ("*0" lines passed over and kept,
// line 5 of each tool untouched). Data validation: lines 0 to 2 take the texts as typed, lines
// 3 to 6 the numbers times 100, truncated toward zero, right-aligned in 6. Both make the
// program a dialog-layout one (PlainFormat false), so a G92 block no longer resizes the sheet.
// What they do not do: decode and redraw, which the window does right after.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/program_data.h"

namespace tolescope {

inline constexpr std::size_t kToolGridColumns = 6;
inline constexpr std::array<std::string_view, kToolGridColumns> kToolGridTitles{
    "", "Type", "Long.", "Larg.", "Angle", "Utilise"};

// The editable cells of one row of the tool grid (columns 1 to 5).
struct ToolGridRow {
    std::string Type;
    std::string Length;
    std::string Width;
    std::string Angle;
    std::string Used;
    friend bool operator==(const ToolGridRow&, const ToolGridRow&) = default;
};

// Column 0 of row n (tool number n, from 1): right-aligned in 2.
std::string ToolNumberText(std::size_t n);
// The row of one tool: Shape, the three sizes with 1 decimal in 4, Used.
ToolGridRow ToolGridRowOf(const ToolRecord& tool);
std::vector<ToolGridRow> ToolGridRows(const std::vector<ToolRecord>& tools);

// Steps 2 to 4 of the tool validation, for the rows of the first tools of the table (a row past
// the table or a tool past the rows is left alone).
void ApplyToolGrid(ProgramData& data, const std::vector<ToolGridRow>& rows);

inline constexpr std::size_t kDataGridRows = kHeaderLineCount;
// Column 0 of the data grid, each 15 characters long.
inline constexpr std::array<std::string_view, kDataGridRows> kDataGridLabels{
    "Nom programme :", "Matière       :", "Epaisseur     :", "Longueur tôle :",
    "Largeur tôle  :", "Pos pince 1   :", "Pos pince 2   :"};

using DataGridCells = std::array<std::string, kDataGridRows>;

// Column 1 of the data grid: lines 0 to 2 unchanged, lines 3 to 6 in millimetres with 2
// decimals in 6. A header line the file does not have shows an empty cell.
DataGridCells DataGridCellsOf(const LineList& fileLines);

// A sheet size or clamp cell as its header line: the number read, times 100, truncated toward
// zero, right-aligned in 6 (600 gives " 60000", 49.999 gives "  4999"). Empty when the product
// is not a whole number of 64 bits (infinite, or past 9.2e18): the caller keeps its line then.
std::string HeaderNumberText(std::string_view cell);

// Steps 2 to 4 of the data validation. Nothing happens when no file is loaded (FileLines
// empty); a file shorter than the header gets the missing header lines.
void ApplyDataGrid(ProgramData& data, const DataGridCells& cells);

}  // namespace tolescope
