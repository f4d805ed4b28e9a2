// The "Contrôle" view choice: the findings and statistics of the program drawn, and the line
// a message box's message comes from.
#include <utility>

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTableWidget>
#include <QToolButton>

#include "files/cp1252.h"
#include "files/decoder.h"
#include "interpreter/interpreter.h"
#include "ui/control_view.h"
#include "ui/editor_search.h"
#include "ui/perfoview.h"
#include "ui/widget_lists.h"

namespace tolescope {
namespace {

// The box layout of the column that places the widget, so that a later widget joins its row.
QBoxLayout* LayoutHolding(QWidget* column, QWidget* widget) {
    for (QBoxLayout* layout : column->findChildren<QBoxLayout*>()) {
        if (layout->indexOf(widget) >= 0) return layout;
    }
    return nullptr;
}

}  // namespace

void Tperfoview::CreateControlView() {
    QWidget* const client = rb_donnees->parentWidget();
    rb_controle = new QRadioButton(client);
    rb_controle->setObjectName(QStringLiteral("rb_controle"));
    rb_controle->setText(tr("Contrôle"));
    // Below the other choices, in their layout, whose frame grows to hold it.
    rb_controle->setEnabled(false);
    if (QBoxLayout* const choices = LayoutHolding(client, rb_donnees)) choices->addWidget(rb_controle);
    // The view takes the place of the editor and the lists, and is only there while chosen.
    vue_controle = new ControlView(client);
    vue_controle->setObjectName(QStringLiteral("vue_controle"));
    if (QBoxLayout* const views = LayoutHolding(client, editeur)) views->addWidget(vue_controle, 1);
    vue_controle->hide();
    connect(rb_controle, &QRadioButton::clicked, this, [this] { rb_controleClick(); });
    connect(rb_controle, &QRadioButton::toggled, this, [this](bool chosen) {
        if (!chosen) vue_controle->hide();
    });
    connect(vue_controle, &ControlView::LineChosen, this, [this](int line) { ShowControlLine(line); });
    connect(vue_controle, &ControlView::HitChosen, this,
            [this](int line, QPointF centre) { ShowControlHit(line, centre); });
}

void Tperfoview::rb_controleClick() {
    imprime_fiche->setEnabled(false);
    HideAll({Lb_lignes_prog, grille_modif_donnees, grille_outils, bt_modif_outils, editeur, modepasapas, ed_ligne_prog,
             save_prog, Bt_valide_prog, bt_valide_donnees, UpDown3, FileListBox1, DirectoryListBox1, DriveComboBox1,
             prgm_select, Label1, EdFichierSortie});
    EnregistrerformatEditeurdialogue1->setEnabled(false);
    EnregistreauformatTRAVEX1->setEnabled(false);
    if (!HoldsFullDrawing(session) && !session.Program.DecodedProgram.empty()) RedrawWholeProgramQuietly();
    RefreshControlView();
    vue_controle->show();
    vue_controle->raise();
}

void Tperfoview::RedrawWholeProgramQuietly() {
    // The findings are the whole program's: the step drawing gives way to the full one. Its
    // messages were shown when the program was loaded; the view lists them, with no box again.
    auto boxes = std::exchange(session.OnMessage, nullptr);
    RunGuarded([this] {
        Timer1Stop();
        RedrawFullDrawing();
        Timer1Start();
    });
    session.OnMessage = std::move(boxes);
    HighlightBlock(-1);
}

void Tperfoview::RefreshControlView() {
    if (rb_controle != nullptr && rb_controle->isChecked()) vue_controle->ShowSession(session);
}

void Tperfoview::ShowControlLine(int programLine) {
    rb_ed->setChecked(true);
    rb_edClick();
    // The line selected whole, as a click on the drawing selects the line of its hit.
    if (GoToLine(*editeur, programLine)) {
        QTextCursor cursor = editeur->textCursor();
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        editeur->setTextCursor(cursor);
    }
    editeur->setFocus();
    // The cursor may have been on that line already, with the highlight moved on since.
    if (!session.Program.DecodedProgram.empty()) HighlightBlock(programLine - 1);
}

void Tperfoview::ShowControlHit(int programLine, QPointF centre) {
    ShowControlLine(programLine);
    if (!session.Program.DecodedProgram.empty()) HighlightHit(programLine - 1, centre);
}

QString Tperfoview::MessageLineText() const {
    // A message of the load about a line of the file, which a refused file does not keep.
    if (session.ShownFileLine > 0) return tr("Ligne %1").arg(session.ShownFileLine);
    const std::int32_t block = session.Drawing.CurrentBlock;
    const LineSpan lines = session.Program.ProgramLines();
    if (block < 0 || static_cast<std::size_t>(block) >= lines.size()) return {};
    const auto k = static_cast<std::size_t>(block);
    return tr("Ligne %1 : %2")
        .arg(FileLineOfProgramLine(session.Program, k))
        .arg(QString::fromStdString(Cp1252ToUtf8(lines[k])));
}

}  // namespace tolescope
