// Colours for the editor's numbered program lines: the line number, G codes, coordinates and
// the other number words, tool words, labels and jumps (A, B) and the macro words (U, V, W).
// Only the look changes: the text, and so the program, stays as typed.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

namespace tolescope {

class ProgramHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit ProgramHighlighter(QTextDocument* document);

    // The kinds of word told apart, and the format of each.
    enum class Kind { LineNumber, GCode, Coordinate, ToolWord, Label, MacroWord, OtherWord };
    static QTextCharFormat FormatOf(Kind kind);
    // The kind of the word that begins with `letter` (upper case).
    static Kind KindOfLetter(QChar letter);

protected:
    void highlightBlock(const QString& text) override;
};

// Marks `line` (0-based program line) of the editor as the current step's, with a full-width
// background; a negative line removes the mark.
void MarkStepLine(QPlainTextEdit& editor, int line);

}  // namespace tolescope
