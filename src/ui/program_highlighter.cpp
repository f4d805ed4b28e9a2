/*
 * Splits an editor line into its leading number and letter-plus-number words, and gives each a
 * colour. ForEachColouredWord finds the parts and reports them through a callback, KindOfLetter
 * sorts them and FormatOf supplies the look; highlightBlock joins the three for Qt's highlighter.
 * The step mark is kept apart from these formats, as an extra selection of the editor.
 */
#include "ui/program_highlighter.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "ui/in_sight_highlighter.h"

namespace tolescope {

ProgramHighlighter::ProgramHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QTextCharFormat ProgramHighlighter::FormatOf(Kind kind) {
    QTextCharFormat format;
    switch (kind) {
        case Kind::LineNumber: format.setForeground(QColor(128, 128, 128)); break;
        case Kind::GCode: format.setForeground(QColor(0, 0, 192)); break;
        case Kind::Coordinate: format.setForeground(QColor(0, 112, 0)); break;
        case Kind::ToolWord: format.setForeground(QColor(176, 64, 0)); break;
        case Kind::Label: format.setForeground(QColor(144, 0, 144)); break;
        case Kind::MacroWord: format.setForeground(QColor(144, 0, 144)); format.setFontUnderline(true); break;
        case Kind::OtherWord: format.setForeground(QColor(0, 96, 128)); break;
    }
    return format;
}

ProgramHighlighter::Kind ProgramHighlighter::KindOfLetter(QChar letter) {
    switch (letter.unicode()) {
        case 'G': return Kind::GCode;
        case 'X': case 'Y': case 'I': case 'J': return Kind::Coordinate;
        case 'T': return Kind::ToolWord;
        case 'A': case 'B': return Kind::Label;
        case 'U': case 'V': case 'W': return Kind::MacroWord;
        default: return Kind::OtherWord;
    }
}

// Positions count from 0 in `line`: "12 X10.5Y-3" reports (0, 2, LineNumber), (3, 5, Coordinate)
// and (8, 3, Coordinate).
void ForEachColouredWord(const QString& line,
                         const std::function<void(qsizetype start, qsizetype length, ProgramHighlighter::Kind)>& coloured) {
    using Kind = ProgramHighlighter::Kind;
    // The editor's line number and the spaces after it come first.
    qsizetype at = 0;
    while (at < line.size() && line[at].isDigit()) ++at;
    if (at > 0) coloured(0, at, Kind::LineNumber);
    while (at < line.size()) {
        // KindOfLetter compares with capitals only, so a typed "g1" needs this to be coloured as
        // "G1" is.
        const QChar letter = line[at].toUpper();
        // Anything else outside a word gets no colour. In "X 10" the space ends the word after its
        // letter, so the 10 is passed over here.
        if (!letter.isLetter()) {
            ++at;
            continue;
        }
        // A word: its letter and the number after it.
        qsizetype end = at + 1;
        while (end < line.size() && (line[end].isDigit() || line[end] == '.' || line[end] == '-' || line[end] == '+'))
            ++end;
        coloured(at, end - at, ProgramHighlighter::KindOfLetter(letter));
        at = end;
    }
}

void ProgramHighlighter::highlightBlock(const QString& text) {
    ForEachColouredWord(text, [this](qsizetype start, qsizetype length, Kind kind) {
        setFormat(static_cast<int>(start), static_cast<int>(length), FormatOf(kind));
    });
}

// The document becomes the parent of a ProgramHighlighter and deletes it, so its pointer is not
// kept.
void AttachHighlighter(QPlainTextEdit& editor, Highlighting how) {
    if (how == Highlighting::LinesInSight)
        new InSightHighlighter(editor);
    else
        new ProgramHighlighter(editor.document());
}

void MarkStepLine(QPlainTextEdit& editor, int line) {
    QList<QTextEdit::ExtraSelection> marks;
    // A number past the last line gives an invalid block, which leaves the list of marks empty.
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    if (line >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 244, 170));
        // The cursor selects no text; this property is what spreads the background over the whole
        // width of the line.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks << mark;
    }
    // This call replaces the whole list, so the previous step's mark goes without being looked
    // for, and an empty list clears it.
    editor.setExtraSelections(marks);
}

}  // namespace tolescope
