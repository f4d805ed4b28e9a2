/*
 * Runs searches and replacements in the editor it holds by reference, from a box that stays open
 * beside it. The buttons read the two fields and the case check box at the moment of the click, so
 * the widgets themselves are the only search state. Open chooses which of the two forms is shown,
 * and hiding the box keeps its texts for the next time. Outcome carries what a search or
 * replacement has to report.
 */
#include "ui/find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tolescope {

FindReplaceDialog::FindReplaceDialog(QPlainTextEdit& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("FindReplaceDialog"));
    setModal(false);
    find_label_ = new QLabel(this);
    FindText = new QLineEdit(this);
    replace_label_ = new QLabel(this);
    ReplaceText = new QLineEdit(this);
    MatchCase = new QCheckBox(this);
    NextButton = new QPushButton(this);
    ReplaceButton = new QPushButton(this);
    ReplaceAllButton = new QPushButton(this);
    close_button_ = new QPushButton(this);
    Outcome = new QLabel(this);
    // Enter typed in either field then presses this button.
    NextButton->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(find_label_, 0, 0);
    grid->addWidget(FindText, 0, 1);
    grid->addWidget(replace_label_, 1, 0);
    grid->addWidget(ReplaceText, 1, 1);
    grid->addWidget(MatchCase, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {NextButton, ReplaceButton, ReplaceAllButton, close_button_}) buttons->addWidget(button);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->addWidget(Outcome, 4, 0, 1, 2);

    connect(NextButton, &QPushButton::clicked, this, [this] { FindAgain(); });
    connect(ReplaceButton, &QPushButton::clicked, this, [this] {
        if (!ReplaceCurrent(editor_, FindText->text(), ReplaceText->text(), Options()))
            Outcome->setText(tr("« %1 » introuvable").arg(FindText->text()));
    });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] {
        const int count = ReplaceAll(editor_, FindText->text(), ReplaceText->text(), Options());
        // The count fills %n and picks the plural form of a loaded translation; with none, 3 gives
        // "3 remplacement(s)".
        Outcome->setText(tr("%n remplacement(s)", nullptr, count));
    });
    connect(close_button_, &QPushButton::clicked, this, &QDialog::hide);
    Retranslate();
}

void FindReplaceDialog::Retranslate() {
    find_label_->setText(tr("Rechercher :"));
    replace_label_->setText(tr("Remplacer par :"));
    MatchCase->setText(tr("Respecter la casse"));
    NextButton->setText(tr("Suivant"));
    ReplaceButton->setText(tr("Remplacer"));
    ReplaceAllButton->setText(tr("Tout remplacer"));
    close_button_->setText(tr("Fermer"));
}

void FindReplaceDialog::Open(bool withReplace) {
    setWindowTitle(withReplace ? tr("Remplacer") : tr("Rechercher"));
    // The casts give the list one element type, which the loop over a braced list needs.
    for (QWidget* part : {static_cast<QWidget*>(replace_label_), static_cast<QWidget*>(ReplaceText),
                          static_cast<QWidget*>(ReplaceButton), static_cast<QWidget*>(ReplaceAllButton)})
        part->setVisible(withReplace);
    const QString selected = editor_.textCursor().selectedText();
    // Qt marks a line break in a selection with a paragraph separator. A selection over several
    // lines, or none, leaves the previous search text in place.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) FindText->setText(selected);
    Outcome->clear();
    show();
    // The box may already be open behind another window, where show() alone changes nothing.
    raise();
    activateWindow();
    FindText->setFocus();
    FindText->selectAll();
}

bool FindReplaceDialog::FindAgain() {
    const bool found = FindNext(editor_, FindText->text(), Options());
    Outcome->setText(found ? QString() : tr("« %1 » introuvable").arg(FindText->text()));
    return found;
}

SearchOptions FindReplaceDialog::Options() const { return SearchOptions{MatchCase->isChecked()}; }

}  // namespace tolescope
