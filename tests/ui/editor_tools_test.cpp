// The editor's tools: search (wrapping round, case), replace one and all with the editor's undo,
// go to a line, the colours of the dialect's words and the current step's line.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "ui/find_dialog.h"
#include "ui/program_highlighter.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

// The foreground of the character at `column` of editor line `line`, as the highlighter left it.
QColor ColourAt(const QPlainTextEdit& editor, int line, int column) {
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    // The highlighter's colours lie in the block's layout and not in the text's own character
    // formats, so a cursor's charFormat would not show them. Each range is half open: start 5 and
    // length 3 cover columns 5 to 7.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length) return range.format.foreground().color();
    }
    // No range covers the column. The invalid colour returned differs from a valid one, so a
    // missing highlight makes the comparison fail.
    return {};
}

}  // namespace

// One window serves all the tests, which run in the order declared. Clicking rb_ed at the start of
// a test fills the editor again from the program, which removes text left there by the test
// before.
class EditorToolsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Switches the standard paths to test locations before the window is built, so that its
        // files stay apart from the user's.
        QStandardPaths::setTestModeEnabled(true);
        window_ = std::make_unique<WindowInFolder>(FixtureFolder("shop"));
        QVERIFY((*window_)->ChooseFile("DIALOG.NC"));
    }
    void cleanupTestCase() { window_.reset(); }

    // Goes to the file view first, then to the editor, since the actions must follow each change
    // of view.
    void toolsWorkInTheEditorViewOnly() {
        Tperfoview& w = **window_;
        w.rb_fich->click();
        QVERIFY(!w.Chercher1->isEnabled());
        QVERIFY(!w.Remplacer1->isEnabled());
        w.rb_ed->click();
        QVERIFY(w.Chercher1->isEnabled());
        QVERIFY(w.Remplacer1->isEnabled());
        QCOMPARE(w.Chercher1->shortcut(), QKeySequence(QKeySequence::Find));
        QCOMPARE(w.Suivant1->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(w.Remplacer1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        QCOMPARE(w.AllerALaLigne1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    }

    // Rechercher then Suivant walk through the occurrences and wrap round to the first.
    void searchWrapsRound() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        w.Chercher1->trigger();
        FindReplaceDialog& box = *w.find_dialog_;
        QVERIFY(box.isVisible());
        QVERIFY(box.ReplaceText->isHidden());
        box.FindText->setText(QStringLiteral("t1"));  // case folded: "T1" twice in the program
        box.NextButton->click();
        const int first = w.editeur->textCursor().blockNumber();
        QCOMPARE(w.editeur->textCursor().selectedText(), QStringLiteral("T1"));
        w.Suivant1->trigger();
        const int second = w.editeur->textCursor().blockNumber();
        QVERIFY(second > first);
        w.Suivant1->trigger();
        QCOMPARE(w.editeur->textCursor().blockNumber(), first);
        // With case respected the lower-case "t1" occurs nowhere, so even a search that wraps must
        // end and report it.
        box.MatchCase->setChecked(true);
        box.NextButton->click();
        QCOMPARE(box.Outcome->text(), QStringLiteral("« t1 » introuvable"));
        // The window outlives this test, so the option is put back for the searches that follow.
        box.MatchCase->setChecked(false);
        box.hide();
    }

    // Replace one, then all; the editor's undo takes the replace-all back in one step and the
    // program changes only when the editor is validated.
    void replaceWithUndo() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        const QString original = w.editeur->toPlainText();
        const std::vector<std::string> program = w.session.Program.ProgramLines().ToStrings();
        w.Remplacer1->trigger();
        FindReplaceDialog& box = *w.find_dialog_;
        QVERIFY(!box.ReplaceText->isHidden());
        box.FindText->setText(QStringLiteral("X300."));
        box.ReplaceText->setText(QStringLiteral("X310."));
        box.ReplaceButton->click();
        QCOMPARE(w.editeur->toPlainText(), QString(original).replace("X300.", "X310."));
        box.FindText->setText(QStringLiteral("T1"));
        box.ReplaceText->setText(QStringLiteral("T2"));
        box.ReplaceAllButton->click();
        QCOMPARE(box.Outcome->text(), QStringLiteral("2 remplacement(s)"));
        QVERIFY(!w.editeur->toPlainText().contains(QStringLiteral("T1")));
        QCOMPARE(w.session.Program.ProgramLines().ToStrings(), program);
        w.editeur->undo();
        QVERIFY(w.editeur->toPlainText().contains(QStringLiteral("T1")));
        // The first undo took back both replacements of T1 together; this one takes back the
        // single X300. replacement before them.
        w.editeur->undo();
        QCOMPARE(w.editeur->toPlainText(), original);
        box.hide();
    }

    void goToLine() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        // The action opens a modal dialog and does not return until it closes. The lambda is
        // therefore queued beforehand and runs inside the dialog's own event loop, where it finds
        // the dialog as the active modal widget.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->setIntValue(5);
            dialog->accept();
        });
        w.AllerALaLigne1->trigger();
        QCOMPARE(w.editeur->textCursor().blockNumber(), 4);
        QCOMPARE(w.editeur->textCursor().positionInBlock(), 0);
    }

    // Line 2 reads "2    G90X100.Y100.T1": number, G code, coordinates, tool word.
    void colours() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        const QPlainTextEdit& editor = *w.editeur;
        QCOMPARE(editor.document()->findBlockByNumber(1).text(), QStringLiteral("2    G90X100.Y100.T1"));
        using Kind = ProgramHighlighter::Kind;
        QCOMPARE(ColourAt(editor, 1, 0), ProgramHighlighter::FormatOf(Kind::LineNumber).foreground().color());
        QCOMPARE(ColourAt(editor, 1, 5), ProgramHighlighter::FormatOf(Kind::GCode).foreground().color());
        // Columns 0 to 4 hold the number and its padding, 5 to 7 "G90", 8 to 12 "X100." and 18 to
        // 19 "T1". Columns 9 and 19 are digits, which shows that a value takes the colour of its
        // letter's word.
        QCOMPARE(ColourAt(editor, 1, 9), ProgramHighlighter::FormatOf(Kind::Coordinate).foreground().color());
        QCOMPARE(ColourAt(editor, 1, 19), ProgramHighlighter::FormatOf(Kind::ToolWord).foreground().color());
        // These letters do not occur in the line above, so their kinds are asked for directly.
        QCOMPARE(ProgramHighlighter::KindOfLetter('U'), Kind::MacroWord);
        QCOMPARE(ProgramHighlighter::KindOfLetter('B'), Kind::Label);
        QVERIFY(!w.editeur->document()->isModified());  // colours are no edit
    }

    // The step's line is marked; a validation removes the mark.
    void stepLineMarked() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        w.UpDown3->SetPosition(2);
        // The click moves from position 2 to block 3, and it is the click that sets the mark.
        w.UpDown3->Click(UpDown::Button::Up);
        // The mark is placed by the line index stored in the decoded block, not by the block's
        // position in the decoded list.
        const int index = w.session.Program.DecodedProgram[3].Index();
        QCOMPARE(w.editeur->extraSelections().size(), 1);
        QCOMPARE(w.editeur->extraSelections().front().cursor.blockNumber(), index);
        w.Bt_valide_prog->click();
        QVERIFY(w.editeur->extraSelections().isEmpty());
    }

private:
    std::unique_ptr<WindowInFolder> window_;
};

QTEST_MAIN(EditorToolsTest)
#include "editor_tools_test.moc"
