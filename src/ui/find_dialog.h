// The editor's "Rechercher" / "Remplacer" box: not modal, it stays open beside the editor
// while the user searches, replaces and edits.
#pragma once

#include <QDialog>

#include "ui/editor_search.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tolescope {

class FindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    FindReplaceDialog(QPlainTextEdit& editor, QWidget* parent);
    // Shows the box, with or without its replace line, the search text selected.
    void Open(bool withReplace);
    // "Suivant": the next occurrence of the text searched last; false when there is none (the
    // box says so).
    bool FindAgain();
    void Retranslate();

    QLineEdit* FindText = nullptr;
    QLineEdit* ReplaceText = nullptr;
    QCheckBox* MatchCase = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QLabel* Outcome = nullptr;

private:
    SearchOptions Options() const;

    QPlainTextEdit& editor_;
    QLabel* find_label_ = nullptr;
    QLabel* replace_label_ = nullptr;
    QPushButton* close_button_ = nullptr;
};

}  // namespace tolescope
