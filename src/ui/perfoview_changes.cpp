// Unsaved changes: what counts as one, the caption's mark, and the question asked before the
// program on screen is dropped (another file or folder, a reload, the end of the window).
//
// A change is a validated edit of the program, the tools or the data that no save has written
// since, or typing in the editor or a grid not yet validated. "Enregistrer" validates what was
// typed and saves the program over its own file, in the layout it was read in.
#include <QAction>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "ui/perfoview.h"

namespace tolescope {

QString Tperfoview::Caption() const { return tr("VISUALISEUR  DE PROGRAMMES  AMADA"); }

int Tperfoview::Ask(const Question& question) {
    if (question_hook_) return question_hook_(question);
    return AskQuestion(this, QStringLiteral("tolescope"), question);
}

bool Tperfoview::HasUnsavedChanges() const {
    if (document_.LoadedName.isEmpty()) return false;
    const bool editorTyped = editeur->document()->isModified() && document_.EditorFilledAt == document_.LoadCount;
    return document_.ValidatedUnsaved || editorTyped || document_.ToolGridTyped || document_.DataGridTyped;
}

void Tperfoview::MarkChanged() {
    UpdateCaption();
}

void Tperfoview::MarkSaved() {
    document_.ValidatedUnsaved = false;
    UpdateCaption();
}

void Tperfoview::DropChanges() {
    document_.ValidatedUnsaved = false;
    document_.ToolGridTyped = false;
    document_.DataGridTyped = false;
    editeur->document()->setModified(false);
    UpdateCaption();
}

void Tperfoview::UpdateCaption() {
    if (document_.LoadedName.isEmpty()) {
        setWindowTitle(Caption());
        return;
    }
    setWindowTitle(Caption() + QStringLiteral(" - ") + document_.LoadedName +
                   (HasUnsavedChanges() ? QStringLiteral(" *") : QString()));
}

bool Tperfoview::ConfirmDropChanges() {
    if (!HasUnsavedChanges()) return true;
    Question question{tr("Enregistrer les modifications de %1 ?").arg(document_.LoadedName),
                      {tr("Enregistrer"), tr("Ne pas enregistrer"), tr("Annuler")}};
    question.DefaultAnswer = 0;
    question.EscapeAnswer = 2;
    question.ProceedAnswer = 1;
    switch (Ask(question)) {
        case 0:
            return SaveBeforeDropping();
        case 1:
            DropChanges();
            return true;
        default:
            return false;
    }
}

bool Tperfoview::SaveBeforeDropping() {
    // What was typed and not validated is part of the changes the user chose to keep.
    if (editeur->document()->isModified() && document_.EditorFilledAt == document_.LoadCount) Bt_valide_progClick();
    if (document_.ToolGridTyped) bt_modif_outilsClick();
    if (document_.DataGridTyped) bt_valide_donneesClick();
    if (!SaveProgram(document_.LoadedName, document_.LoadedPlain)) return false;
    DropChanges();
    return true;
}

void Tperfoview::WatchForChanges() {
    // Connected after the handlers, so these run once a validation is done.
    const auto validated = [this] {
        document_.ValidatedUnsaved = !document_.LoadedName.isEmpty();
        UpdateCaption();
    };
    connect(Bt_valide_prog, &QToolButton::clicked, this, validated);
    connect(bt_modif_outils, &QToolButton::clicked, this, [this, validated] {
        document_.ToolGridTyped = false;
        validated();
    });
    connect(bt_valide_donnees, &QToolButton::clicked, this, [this, validated] {
        document_.DataGridTyped = false;
        validated();
    });
    connect(editeur->document(), &QTextDocument::modificationChanged, this, [this] { UpdateCaption(); });
    // The views fill their grids with the signals held back: a change is the user's typing.
    connect(grille_outils, &QTableWidget::itemChanged, this, [this] {
        document_.ToolGridTyped = !document_.LoadedName.isEmpty();
        UpdateCaption();
    });
    connect(grille_modif_donnees, &QTableWidget::itemChanged, this, [this] {
        document_.DataGridTyped = !document_.LoadedName.isEmpty();
        UpdateCaption();
    });
}

}  // namespace tolescope
