// Cells of the window's string grids, holding the program's Windows-1252 bytes.
//
// The grids show UTF-8 text; these helpers convert at the edge so the grid handlers deal in
// the same bytes as the file lines. A fixed cell (the first column, the title row) cannot be
// edited, as the platform's fixed cells cannot.
#pragma once

#include <string>

class QTableWidget;

namespace tolescope {

void SetFixedCell(QTableWidget& grid, int row, int column, const std::string& cp1252);
void SetEditableCell(QTableWidget& grid, int row, int column, const std::string& cp1252);
// The cell's text as bytes; an empty text for a cell never filled.
std::string CellBytes(const QTableWidget& grid, int row, int column);
// A cell still being typed in when its validation button is pressed counts as typed: the
// button takes no focus, so the grid's editor would otherwise keep the text to itself.
void CommitCellBeingEdited(QTableWidget& grid);

}  // namespace tolescope
