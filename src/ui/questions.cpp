/*
 * Shows a question as a modal box with one button for each answer, and turns the button pressed
 * back into an index. The list of buttons follows the order of the answers, which is what links
 * the two.
 */
#include "ui/questions.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace tolescope {

int AskQuestion(QWidget* parent, const QString& title, const Question& question) {
    QMessageBox box(QMessageBox::Question, title, question.Text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (int k = 0; k < question.Answers.size(); ++k) {
        // Roles only place the buttons; the answer is the index of the one pressed.
        const QMessageBox::ButtonRole role = k == question.EscapeAnswer ? QMessageBox::RejectRole
                                             : k == question.DefaultAnswer ? QMessageBox::AcceptRole
                                                                           : QMessageBox::DestructiveRole;
        buttons << box.addButton(question.Answers[k], role);
    }
    // An index outside the answers sets no button here, and likewise for the escape button below.
    if (question.DefaultAnswer >= 0 && question.DefaultAnswer < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[question.DefaultAnswer]));
    if (question.EscapeAnswer >= 0 && question.EscapeAnswer < buttons.size())
        box.setEscapeButton(buttons[question.EscapeAnswer]);
    box.exec();
    // indexOf gives -1 when the clicked button is none of the list's, and the escape answer is
    // then returned.
    const int chosen = static_cast<int>(buttons.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : question.EscapeAnswer;
}

}  // namespace tolescope
