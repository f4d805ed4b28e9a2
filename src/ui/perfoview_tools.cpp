// The tool table view and its validation.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

#include "files/decoder.h"
#include "files/grid_editing.h"
#include "interpreter/interpreter.h"
#include "render/drawing.h"
#include "ui/grid_cells.h"
#include "ui/perfoview.h"
#include "ui/widget_lists.h"

namespace tolescope {

namespace {

// Shows the program's tool table as an editable grid and, on validation, puts the typed cells back
// into the program and redraws it. rb_toolsClick fills the grid through FillToolRow, and
// bt_modif_outilsClick reads it back through ToolRowsOf. Both directions rely on this column order
// and on row 0 holding the titles, so tool n sits in row n.
enum ToolColumn { kNumberColumn = 0, kTypeColumn, kLengthColumn, kWidthColumn, kAngleColumn, kUsedColumn };

// The number cell is fixed because ToolRowsOf never reads it back: a tool is known by its row
// alone.
void FillToolRow(QTableWidget& grid, int row, std::size_t toolNumber, const ToolGridRow& cells) {
    SetFixedCell(grid, row, kNumberColumn, ToolNumberText(toolNumber));
    SetEditableCell(grid, row, kTypeColumn, cells.Type);
    SetEditableCell(grid, row, kLengthColumn, cells.Length);
    SetEditableCell(grid, row, kWidthColumn, cells.Width);
    SetEditableCell(grid, row, kAngleColumn, cells.Angle);
    SetEditableCell(grid, row, kUsedColumn, cells.Used);
}

// The grid's rows after the titles, as the program's bytes.
std::vector<ToolGridRow> ToolRowsOf(const QTableWidget& grid) {
    std::vector<ToolGridRow> rows;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // The values are matched to ToolGridRow's members by position, so their order here must
        // follow that of the struct.
        rows.push_back(ToolGridRow{CellBytes(grid, row, kTypeColumn), CellBytes(grid, row, kLengthColumn),
                                   CellBytes(grid, row, kWidthColumn), CellBytes(grid, row, kAngleColumn),
                                   CellBytes(grid, row, kUsedColumn)});
    }
    return rows;
}

}  // namespace

void Tperfoview::rb_toolsClick() {
    imprime_fiche->setEnabled(false);
    HideAll({Lb_lignes_prog, grille_modif_donnees, bt_valide_donnees, editeur, Bt_valide_prog, EdFichierSortie,
             ed_ligne_prog, modepasapas, save_prog, UpDown3, FileListBox1, DirectoryListBox1, DriveComboBox1, Label1});
    EnregistrerformatEditeurdialogue1->setEnabled(false);
    EnregistreauformatTRAVEX1->setEnabled(false);
    prgm_select->hide();
    ShowAll({grille_outils, bt_modif_outils});
    // Typing not yet validated stays until the program changes: coming back must not lose it.
    if (document_.ToolGridTyped) return;

    // Filling is no typing: the grid's change mark must not see it.
    const QSignalBlocker quiet(grille_outils);
    const std::vector<ToolRecord>& tools = session.Program.ToolTable;
    // One row more than the tools, for the titles: 20 tools make 21 rows, the first tool in row 1.
    // The rows must exist before cells are set in them.
    grille_outils->setRowCount(static_cast<int>(tools.size()) + 1);
    WriteGridTitles();
    for (std::size_t n = 0; n < tools.size(); ++n)
        FillToolRow(*grille_outils, static_cast<int>(n) + 1, n + 1, ToolGridRowOf(tools[n]));
}

void Tperfoview::bt_modif_outilsClick() {
    RunGuarded([this] {
        Timer1Stop();
        // A drawing set aside earlier was made with the table as it was before this edit.
        DropSetAsideDrawing(session);
        // Text in a cell still open for editing is not in the grid yet; ToolRowsOf would read the
        // old value without this.
        CommitCellBeingEdited(*grille_outils);
        ApplyToolGrid(session.Program, ToolRowsOf(*grille_outils));
        // The sheet, the decoding and the redraw follow ApplyToolGrid so that they work from the
        // changed program.
        DrawSheet(session.Drawing, session.Program.FileLines);
        DecodeBlocks(session.Program, session);
        RunRedrawProgram();
        Timer1Start();
    });
}

}  // namespace tolescope
