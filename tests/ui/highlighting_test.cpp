// The editor's colours given as lines come into sight, against the reference highlighter that
// colours every changed line at once: after a fill of many lines only the lines in sight and
// near them are coloured, and once every line has been shown (and after every kind of edit)
// each line has exactly the reference's formats.
#include <functional>

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtTest>

#include "ui/editor_search.h"
#include "ui/in_sight_highlighter.h"
#include "ui/program_highlighter.h"

using namespace tolescope;

namespace {

// Lines of every kind of word: adjacent words of one kind (one range), lower case, signs,
// spaces, characters that are no word, an empty line, a line number alone.
const char* const kLineKinds[] = {"G90X100.Y-50.5T1",     "x+20.y30.",   "A1B2G28 X10 Y20",
                                  "U1V2W3.M30",           "(PIECE 3);%", "",
                                  "N10G00I3.J-4.P20.Q5.", "T12C45."};

QString NumberedLines(int count, int shift = 0) {
    QStringList lines;
    for (int k = 0; k < count; ++k) {
        const QString number = QString::number(k + 1);
        lines << number.leftJustified(5, ' ') +
                     QString::fromLatin1(kLineKinds[(k + shift) % std::size(kLineKinds)]);
    }
    return lines.join('\n');
}

void ShowEditor(QPlainTextEdit& editor) {
    editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    editor.resize(400, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
}

// Every page of the editor painted, from the top to the end, then back to the top.
void ShowEveryLine(QPlainTextEdit& editor) {
    QScrollBar& bar = *editor.verticalScrollBar();
    for (int value = 0;; value += std::max(1, bar.pageStep())) {
        bar.setValue(std::min(value, bar.maximum()));
        editor.viewport()->repaint();
        if (value >= bar.maximum()) break;
    }
    bar.setValue(0);
    editor.viewport()->repaint();
}

// The number of the first line whose text or formats differ, -1 when none does.
int FirstDifference(const QPlainTextEdit& shown, const QPlainTextEdit& reference) {
    if (shown.document()->blockCount() != reference.document()->blockCount()) return 0;
    QTextBlock a = shown.document()->firstBlock();
    QTextBlock b = reference.document()->firstBlock();
    for (; a.isValid(); a = a.next(), b = b.next()) {
        if (a.text() != b.text() || a.layout()->formats() != b.layout()->formats())
            return a.blockNumber();
    }
    return -1;
}

bool EveryLineInSightColoured(const QPlainTextEdit& editor) {
    const QTextBlock bottom =
        editor.cursorForPosition(QPoint(0, editor.viewport()->height())).block();
    for (QTextBlock block = editor.cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        if (!InSightHighlighter::IsColoured(block)) return false;
        if (block == bottom) break;
    }
    return true;
}

struct Editors {
    Editors() {
        AttachHighlighter(inSight, Highlighting::LinesInSight);
        AttachHighlighter(reference, Highlighting::EveryChangedLine);
        ShowEditor(inSight);
        ShowEditor(reference);
    }
    void Both(const std::function<void(QPlainTextEdit&)>& edit) {
        edit(inSight);
        edit(reference);
    }
    QPlainTextEdit inSight;
    QPlainTextEdit reference;
};

}  // namespace

class HighlightingTest : public QObject {
    Q_OBJECT

  private slots:
    // Line 2 of the table: the number, then G code, coordinates and tool word, each coloured;
    // X and Y side by side are one range.
    void rangesOfALine() {
        const QList<QTextLayout::FormatRange> ranges =
            ColouredRanges(QStringLiteral("2    G90X100.Y-50.5T1"));
        using Kind = ProgramHighlighter::Kind;
        const QList<QTextLayout::FormatRange> expected = {
            {0, 1, ProgramHighlighter::FormatOf(Kind::LineNumber)},
            {5, 3, ProgramHighlighter::FormatOf(Kind::GCode)},
            {8, 11, ProgramHighlighter::FormatOf(Kind::Coordinate)},
            {19, 2, ProgramHighlighter::FormatOf(Kind::ToolWord)}};
        QCOMPARE(ranges, expected);
    }

    // A fill past the bound colours the lines in sight only; shown, every line has the
    // reference's formats; colouring adds no undo step and modifies nothing.
    void aLargeFillIsColouredAsItComesIntoSight() {
        Editors editors;
        const int lines = 3 * InSightHighlighter::kLinesColouredAtOnce;
        editors.Both([&](QPlainTextEdit& e) { e.setPlainText(NumberedLines(lines)); });
        editors.inSight.viewport()->repaint();
        const QTextDocument& document = *editors.inSight.document();
        QVERIFY(EveryLineInSightColoured(editors.inSight));
        QCOMPARE(document.firstBlock().layout()->formats(),
                 editors.reference.document()->firstBlock().layout()->formats());
        QVERIFY(!InSightHighlighter::IsColoured(document.lastBlock()));
        QVERIFY(document.lastBlock().layout()->formats().isEmpty());

        ShowEveryLine(editors.inSight);
        QCOMPARE(FirstDifference(editors.inSight, editors.reference), -1);
        QVERIFY(!document.isModified());
        QCOMPARE(document.availableUndoSteps(), editors.reference.document()->availableUndoSteps());
    }

    // Each edit in turn, on a program past the bound: the colours stay the reference's, in
    // sight at once, everywhere once shown.
    void editsKeepTheReferenceColours() {
        Editors editors;
        const int lines = 2 * InSightHighlighter::kLinesColouredAtOnce;
        editors.Both([&](QPlainTextEdit& e) { e.setPlainText(NumberedLines(lines)); });
        ShowEveryLine(editors.inSight);
        const auto at = [](QPlainTextEdit& e, int line, int column) {
            QTextCursor cursor(e.document()->findBlockByNumber(line));
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
            e.setTextCursor(cursor);
        };
        const struct {
            const char* name;
            std::function<void(QPlainTextEdit&)> edit;
        } edits[] = {
            {"a word typed in sight",
             [&](QPlainTextEdit& e) {
                 at(e, 3, 5);
                 QTest::keyClicks(&e, "X12.5Y");
             }},
            {"a line split",
             [&](QPlainTextEdit& e) {
                 at(e, 4, 8);
                 QTest::keyClick(&e, Qt::Key_Return);
             }},
            {"two lines joined",
             [&](QPlainTextEdit& e) {
                 at(e, 6, 0);
                 QTest::keyClick(&e, Qt::Key_Backspace);
             }},
            {"many lines pasted in the middle",
             [&](QPlainTextEdit& e) {
                 at(e, 900, 3);
                 e.insertPlainText(NumberedLines(1500, 3));
             }},
            {"replace all", [](QPlainTextEdit& e) { ReplaceAll(e, "Y", "T", SearchOptions{}); }},
            {"the replacement undone", [](QPlainTextEdit& e) { e.undo(); }},
            {"the paste undone", [](QPlainTextEdit& e) { e.undo(); }},
            {"the paste redone", [](QPlainTextEdit& e) { e.redo(); }},
            {"everything removed but one line",
             [](QPlainTextEdit& e) {
                 QTextCursor cursor(e.document()->findBlockByNumber(1));
                 cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
                 cursor.removeSelectedText();
             }},
        };
        for (const auto& edit : edits) {
            editors.Both(edit.edit);
            QApplication::processEvents();
            editors.inSight.viewport()->repaint();
            QVERIFY2(EveryLineInSightColoured(editors.inSight), edit.name);
            ShowEveryLine(editors.inSight);
            QVERIFY2(FirstDifference(editors.inSight, editors.reference) == -1,
                     qPrintable(QStringLiteral("%1: line %2")
                                    .arg(QLatin1String(edit.name))
                                    .arg(FirstDifference(editors.inSight, editors.reference))));
        }
    }

    // Text being composed by an input method keeps its own formats within the colours.
    void composedTextKeepsItsFormats() {
        Editors editors;
        editors.Both([](QPlainTextEdit& e) {
            e.setPlainText(NumberedLines(5));
            QTextCursor cursor(e.document()->findBlockByNumber(2));
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 7);
            e.setTextCursor(cursor);
            e.setFocus();
            QTextCharFormat underlined;
            underlined.setFontUnderline(true);
            QInputMethodEvent composing(QStringLiteral("G1"),
                                        {{QInputMethodEvent::TextFormat, 0, 2, underlined}});
            QApplication::sendEvent(&e, &composing);
        });
        editors.inSight.viewport()->repaint();
        const QTextLayout& composed = *editors.inSight.document()->findBlockByNumber(2).layout();
        QCOMPARE(composed.preeditAreaText(), QStringLiteral("G1"));
        QCOMPARE(composed.formats(),
                 editors.reference.document()->findBlockByNumber(2).layout()->formats());
        QCOMPARE(FirstDifference(editors.inSight, editors.reference), -1);
    }
};

QTEST_MAIN(HighlightingTest)
#include "highlighting_test.moc"
