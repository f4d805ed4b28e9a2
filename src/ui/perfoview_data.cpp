// The general data view and its validation.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>

#include "files/cp1252.h"
#include "files/decoder.h"
#include "files/grid_editing.h"
#include "interpreter/interpreter.h"
#include "render/drawing.h"
#include "ui/grid_cells.h"
#include "ui/perfoview.h"
#include "ui/widget_lists.h"

namespace tolescope {

namespace {

// Fills one column of a grid from the program's file lines when the view is chosen; on validation
// writes the cells back into the program, then redraws from it. The two ends share the session and
// the document_ mark for typing not yet validated.
constexpr int kValueColumn = 1;

}  // namespace

void Tperfoview::rb_donneesClick() {
    Lb_lignes_prog->hide();
    imprime_fiche->setEnabled(false);
    HideAll({grille_outils, bt_modif_outils, editeur, FileListBox1, DirectoryListBox1, DriveComboBox1, Bt_valide_prog,
             Label1, EdFichierSortie});
    EnregistrerformatEditeurdialogue1->setEnabled(false);
    EnregistreauformatTRAVEX1->setEnabled(false);
    HideAll({prgm_select, save_prog, modepasapas});
    ShowAll({grille_modif_donnees, bt_valide_donnees});
    // Typing not yet validated stays until the program changes: coming back must not lose it.
    if (document_.DataGridTyped) return;

    // Filling is no typing: the grid's change mark must not see it.
    const QSignalBlocker quiet(grille_modif_donnees);
    const DataGridCells values = DataGridCellsOf(session.Program.FileLines);
    WriteGridTitles();
    for (std::size_t row = 0; row < kDataGridRows; ++row) {
        const int r = static_cast<int>(row);
        SetEditableCell(*grille_modif_donnees, r, kValueColumn, values[row]);
    }
}

void Tperfoview::bt_valide_donneesClick() {
    RunGuarded([this] {
        Timer1Stop();
        DropSetAsideDrawing(session);
        // A cell still open for typing holds text its item does not have yet: it is closed before
        // the loop reads the items, or that last entry would be lost.
        CommitCellBeingEdited(*grille_modif_donnees);
        DataGridCells cells;
        for (std::size_t row = 0; row < kDataGridRows; ++row)
            cells[row] = CellBytes(*grille_modif_donnees, static_cast<int>(row), kValueColumn);
        ApplyDataGrid(session.Program, cells);
        // The sheet and the blocks are made from the program ApplyDataGrid has just changed, so
        // both come after it, and the redraw comes last, once the blocks are decoded again.
        DrawSheet(session.Drawing, session.Program.FileLines);
        DecodeBlocks(session.Program, session);
        RunRedrawProgram();
        Timer1Start();
    });
}

}  // namespace tolescope
