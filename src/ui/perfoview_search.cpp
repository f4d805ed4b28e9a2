// The editor's tools: Rechercher (Ctrl+F), Suivant (F3), Remplacer (Ctrl+H), Aller à la ligne
// (Ctrl+L), the colours of the dialect and the mark on the current step's line. The menu items
// work while the editor view is shown.
#include <algorithm>

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "ui/find_dialog.h"
#include "ui/perfoview.h"
#include "ui/program_highlighter.h"

namespace tolescope {

// Sets up the editor's find, find-next, replace and go-to-line actions, whose enabled state
// follows clicks on the view radio buttons. CreateEditorTools must run before the click handlers,
// which use the find_dialog_, Suivant1 and AllerALaLigne1 it creates. The search handlers pass
// their work to the one shared find_dialog_, while AllerALaLigne1Click builds its own dialog on
// each call. Steps of UpDown3 also pass through here to move the mark in the editor.
void Tperfoview::CreateEditorTools() {
    AttachHighlighter(*editeur);
    find_dialog_ = new FindReplaceDialog(*editeur, this);

    Chercher1->setShortcut(QKeySequence::Find);
    Remplacer1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Suivant1 = new QAction(tr("Suivant"), this);
    Suivant1->setObjectName(QStringLiteral("Suivant1"));
    Suivant1->setShortcut(QKeySequence(Qt::Key_F3));
    AllerALaLigne1 = new QAction(tr("Aller à la ligne..."), this);
    AllerALaLigne1->setObjectName(QStringLiteral("AllerALaLigne1"));
    AllerALaLigne1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Edition1->insertAction(Remplacer1, Suivant1);
    Edition1->addSeparator();
    Edition1->addAction(AllerALaLigne1);
    connect(Chercher1, &QAction::triggered, this, [this] { Chercher1Click(); });
    connect(Suivant1, &QAction::triggered, this, [this] { Suivant1Click(); });
    connect(Remplacer1, &QAction::triggered, this, [this] { Remplacer1Click(); });
    connect(AllerALaLigne1, &QAction::triggered, this, [this] { AllerALaLigne1Click(); });

    // The connections below keep copies of this lambda after the function has returned, so it
    // captures this by value and no local by reference.
    const auto editorShown = [this](bool shown) {
        for (QAction* action : {Chercher1, Suivant1, Remplacer1, AllerALaLigne1}) action->setEnabled(shown);
        if (!shown) find_dialog_->hide();
    };
    editorShown(false);
    connect(rb_ed, &QRadioButton::clicked, this, [editorShown] { editorShown(true); });
    for (QRadioButton* other : {rb_fich, rb_tools, rb_donnees})
        connect(other, &QRadioButton::clicked, this, [editorShown] { editorShown(false); });

    // The step handler has drawn by now: mark the line of the block it reached.
    connect(UpDown3, &UpDown::clicked, this, [this] {
        const auto& blocks = session.Program.DecodedProgram;
        const int p = std::clamp(UpDown3->Position(), 0, static_cast<int>(blocks.size()) - 1);
        MarkStepLine(*editeur, blocks.empty() ? -1 : blocks[static_cast<std::size_t>(p)].Index());
    });
    connect(Bt_valide_prog, &QToolButton::clicked, this, [this] { MarkStepLine(*editeur, -1); });
}

void Tperfoview::Chercher1Click() {
    if (Chercher1->isEnabled()) find_dialog_->Open(false);
}

// With no search text yet, F3 opens the find dialog instead of searching for nothing.
void Tperfoview::Suivant1Click() {
    if (!Suivant1->isEnabled()) return;
    if (find_dialog_->FindText->text().isEmpty()) {
        find_dialog_->Open(false);
        return;
    }
    find_dialog_->FindAgain();
}

void Tperfoview::Remplacer1Click() {
    if (Remplacer1->isEnabled()) find_dialog_->Open(true);
}

void Tperfoview::AllerALaLigne1Click() {
    if (!AllerALaLigne1->isEnabled()) return;
    const int lines = editeur->document()->blockCount();
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("AllerALaLigne"));
    dialog.setWindowTitle(tr("Aller à la ligne"));
    dialog.setLabelText(tr("Ligne (1 à %1) :").arg(lines));
    dialog.setInputMode(QInputDialog::IntInput);
    // The range goes in before the value, because the spin box clamps a value to the range it
    // holds at that moment.
    dialog.setIntRange(1, std::max(lines, 1));
    dialog.setIntValue(editeur->textCursor().blockNumber() + 1);
    // GoToLine receives the number as typed, still counted from 1; cancelling leaves the cursor
    // where it was.
    if (dialog.exec() == QDialog::Accepted) GoToLine(*editeur, dialog.intValue());
}

}  // namespace tolescope
