// Colours for the editor's numbered program lines: the line number, G codes, coordinates and
// the other number words, tool words, labels and jumps (A, B) and the macro words (U, V, W).
// Only the look changes: the text, and so the program, stays as typed.
//
// ProgramHighlighter is the reference: Qt's highlighter, which colours every line a change
// touches at once, the editor filled with a whole program included. The editor uses the
// colouring of the lines in sight (in_sight_highlighter.h), which gives every line the same
// colours when it is shown; AttachHighlighter chooses.
#pragma once

#include <functional>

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

// Calls `coloured` with the start, the length and the kind of each coloured part of an editor
// line, in order: the leading line number, then each letter with the number after it.
void ForEachColouredWord(const QString& line,
                         const std::function<void(qsizetype start, qsizetype length,
                                                  ProgramHighlighter::Kind)>& coloured);

// How the editor's lines are coloured: by the reference, or only when they come into sight.
enum class Highlighting { EveryChangedLine, LinesInSight };

// Colours `editor`'s lines from now on, the way `how` says. Once per editor.
void AttachHighlighter(QPlainTextEdit& editor, Highlighting how = Highlighting::LinesInSight);

// Marks `line` (0-based program line) of the editor as the current step's, with a full-width
// background; a negative line removes the mark.
void MarkStepLine(QPlainTextEdit& editor, int line);

}  // namespace tolescope
