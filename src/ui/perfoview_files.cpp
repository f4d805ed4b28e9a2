// The file view and the load sequence that runs at every change of the file-name box.
#include <QFile>
#include <QMenu>
#include <QGroupBox>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "interpreter/interpreter.h"
#include "ui/long_work.h"
#include "ui/perfoview.h"
#include "ui/widget_lists.h"

namespace tolescope {

void Tperfoview::prgm_selectChange() {
    // File names are the file system's bytes, whatever the program files' own encoding.
    const std::string selectedFileName = FileListBox1->FileNameBytes(prgm_select->text());
    LoadSequenceOutcome outcome;
    ed_ligne_prog->clear();
    loading_ = true;
    LongWorkScope watched(*long_work_);
    RunGuarded([&] { RunLoadSequence(session, selectedFileName, ".", outcome); });
    loading_ = false;
    DrawingChanged();
    set_aside_pick_index_ = PickIndex{};
    HighlightBlock(-1);
    // Also after a failure: a load that did not end leaves the view choices disabled.
    ApplyViewChoices(outcome.Choices);
    if (!outcome.Loaded) return;
    // The full drawing started the refresh; the finished picture goes on the screen at once.
    Timer1Start();
    CopyDrawingToPaintBox();
    ShowAll({rg_1, rb_ed, rb_fich, rb_tools, rb_donnees, rb_controle});
}

void Tperfoview::rb_fichClick() {
    imprime_fiche->setEnabled(false);
    HideAll({Lb_lignes_prog, grille_modif_donnees, grille_outils, bt_modif_outils, editeur, modepasapas,
             ed_ligne_prog, save_prog, Bt_valide_prog, bt_valide_donnees, UpDown3});
    EnregistrerformatEditeurdialogue1->setEnabled(false);
    EnregistreauformatTRAVEX1->setEnabled(false);
    ShowAll({Label1, EdFichierSortie, FileListBox1, DirectoryListBox1, DriveComboBox1, prgm_select});
}

}  // namespace tolescope
