// The editor's colours given to the lines as they come into sight.
//
// Qt's highlighter (ProgramHighlighter, the reference) colours every line a change touches
// before the editor shows anything: filling the editor with a program of 100,000 lines, it
// makes a layout and a list of formats for each of them, and takes longer than putting the
// text in. This one colours a change of at most kLinesColouredAtOnce lines at once, as the
// reference does (typing, pasting or undoing a few lines); the lines of a larger change wait,
// and before each paint of the editor the waiting lines in sight, and a screen above and
// below, are coloured. A line's colours are always those the reference gives it, the text
// being composed by an input method kept as the reference keeps it; colouring is no edit
// (no undo step, the document not modified).
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextLayout>
#include <QWidget>

class QPlainTextEdit;
class QTextBlock;

namespace tolescope {

// The coloured ranges of an editor line, as the reference's formats leave them: one range per
// run of characters of one kind, in order.
QList<QTextLayout::FormatRange> ColouredRanges(const QString& line);

class InSightHighlighter : public QObject {
    Q_OBJECT

public:
    // A change of more lines than this waits to be coloured in sight.
    static constexpr int kLinesColouredAtOnce = 1000;

    // Colours `editor`'s document from now on; owned by the editor.
    explicit InSightHighlighter(QPlainTextEdit& editor);

    // Whether `block` has its colours (false while it waits to come into sight).
    static bool IsColoured(const QTextBlock& block);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ContentsChanged(int from, int removed, int added);
    void ColourLinesInSight();
    void Colour(const QTextBlock& block);

    QPlainTextEdit& editor_;
    // The editor's viewport, kept apart: it still sends events while the editor is being
    // destroyed, when the editor can no longer be asked for it.
    QPointer<QWidget> viewport_;
    bool colouring_ = false;  // the document's change signals are the colouring's own
};

}  // namespace tolescope
