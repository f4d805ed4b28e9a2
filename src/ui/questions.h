// Questions the window asks before it does something that cannot be undone (dropping unsaved
// changes, replacing a file): a text and the answers offered, each a button.
//
// AskQuestion shows a modal box and returns the index of the answer chosen. A window made for
// tests hands its questions to a hook instead, which answers at once, so no test ever blocks
// on a box.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

namespace tolescope {

struct Question {
    QString Text;
    QStringList Answers;    // the buttons, left to right
    int DefaultAnswer = 0;  // taken by Enter
    int EscapeAnswer = 0;   // taken by Échap and by closing the box
    // The answer that carries on as asked without the safeguard (drop the changes, replace the
    // file, keep the layout chosen): what a window made for tests takes when its test prepared
    // no answer, so that tests of other behaviours run as before.
    int ProceedAnswer = 0;
};

// Answers a question with the index of one of its answers.
using QuestionHook = std::function<int(const Question& question)>;

// The modal box of `question` over `parent`; the index of the button pressed.
int AskQuestion(QWidget* parent, const QString& title, const Question& question);

}  // namespace tolescope
