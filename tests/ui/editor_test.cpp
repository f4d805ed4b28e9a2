// The editor view, its validation, the step-by-step mode and the refresh timer.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "files/cp1252.h"
#include "files/decoder.h"
#include "ui/editor_text.h"
#include "ui/program_lines_view.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

// DIALOG.NC's program, as the load cleaned it.
const QStringList kDialogProgram = {"G92X500.Y400.",    "G90X100.Y100.T1", "X200.Y150.", "G91X50.T2",
                                    "Y50.",             "G90X300.Y250.T1", "X330.Y260.", "G50"};

// Builds the text the editor is expected to show. Numbers count from 1 and are padded to five
// columns; leftJustified pads but does not cut, so a number of six digits would stay whole. The
// lines are joined without a final newline, and an empty list gives an empty string.
QString Numbered(const QStringList& lines) {
    QStringList out;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        out << QString::number(k + 1).leftJustified(5, ' ') + lines[k];
    }
    return out.join('\n');
}

// Counts the display items that IsHitOp accepts. An emptied program must give 0 here while the
// list itself still holds items.
std::size_t HitCount(const DisplayList& trace) {
    return static_cast<std::size_t>(std::count_if(trace.Items.begin(), trace.Items.end(),
                                                  [](const DisplayItem& item) { return IsHitOp(item.Op); }));
}

}  // namespace

// Each test works on its own window with DIALOG.NC loaded, so what one test types, validates or
// steps through does not reach the next.
class EditorTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again for each row of a data-driven one. If
    // the QVERIFY fails, the test body is skipped.
    void init() {
        window_ = std::make_unique<WindowInFolder>(FixtureFolder("shop"));
        QVERIFY((*window_)->ChooseFile("DIALOG.NC"));
    }
    // Destroys the window before the next init builds its successor, so two of them are not alive
    // together.
    void cleanup() { window_.reset(); }

    void numberedLines_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("expected");
        // The number fills a field of five columns: "7" takes one and leaves four spaces. From
        // 10000 on the field is full and the text follows the number directly.
        QTest::newRow("one digit, four spaces") << 7 << "7    X1.";
        QTest::newRow("three digits, two spaces") << 123 << "123  X1.";
        QTest::newRow("four digits, one space") << 1234 << "1234 X1.";
        QTest::newRow("five digits, none") << 10000 << "10000X1.";
        QTest::newRow("six digits, none") << 123456 << "123456X1.";
    }
    void numberedLines() {
        QFETCH(int, k);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(NumberedLine(static_cast<std::size_t>(k), "X1.")), expected);
    }

    void summaryCountsLinesAndBytes() {
        // 10 + 12 + 3 characters make 25 bytes: line ends are not counted.
        QCOMPARE(ProgramSummary(LineList{"0123456789", "0123456789AB", "XYZ"}),
                 std::string("Le programme comprend 3 lignes et 25 octets."));
        QCOMPARE(ProgramSummary(LineList{}), std::string("Le programme comprend 0 lignes et 0 octets."));
    }

    // Tests both sides of the limit. The second line is "X" plus kLongestEditedLine digits, one
    // character too long, so it is cut and gets an ellipsis. The third has exactly
    // kLongestEditedLine characters and must come back whole, with no ellipsis.
    void stepLineCutsAVeryLongLine() {
        ProgramData data;
        data.FileLines = {"loaded"};
        const std::string line = "X" + std::string(kLongestEditedLine, '1');
        data.SetOwnProgramLines(LineList{"X1.", line, line.substr(0, kLongestEditedLine)});
        // Decoding needs somewhere to send its messages; this sink drops them because the test
        // looks at the step lines alone.
        struct : MessageSink {
            void Show(const std::string&) override {}
        } sink;
        DecodeBlocks(data, sink);
        QCOMPARE(StepLine(data, 0), std::string("1    X1."));
        // StepLine answers in Windows-1252, where the ellipsis is a single byte. The result is
        // converted to UTF-8 first so that it can equal the literal in this source.
        QCOMPARE(Cp1252ToUtf8(StepLine(data, 1)), "2    " + line.substr(0, kLongestEditedLine) + "…");
        QCOMPARE(StepLine(data, 2), "3    " + line.substr(0, kLongestEditedLine));
    }

    void openingTheEditor() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        QCOMPARE(w.editeur->toPlainText(), Numbered(kDialogProgram));
        // The 79 bytes are the eight lines of kDialogProgram without line numbers or line ends: 13
        // + 15 + 10 + 9 + 4 + 15 + 10 + 3.
        QCOMPARE(w.Lb_lignes_prog->text(), QStringLiteral("Le programme comprend 8 lignes et 79 octets."));
        QCOMPARE(w.EdFichierSortie->text(), QStringLiteral("DIALOG.NC"));
        // isHidden reads the widget's own state, so the check does not depend on the window being
        // on screen, as isVisible would. The widget's object name is printed on failure to tell
        // which one of the list is wrong.
        for (QWidget* shown : QList<QWidget*>{w.editeur, w.EdFichierSortie, w.save_prog, w.Bt_valide_prog,
                                              w.modepasapas, w.UpDown3, w.ed_ligne_prog, w.Label1, w.Lb_lignes_prog}) {
            QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
        }
        for (QWidget* hidden : QList<QWidget*>{w.FileListBox1, w.DirectoryListBox1, w.DriveComboBox1, w.prgm_select,
                                               w.grille_outils, w.grille_modif_donnees}) {
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        }
        QVERIFY(w.imprime_fiche->isEnabled());
        QVERIFY(w.EnregistrerformatEditeurdialogue1->isEnabled());
        QVERIFY(w.EnregistreauformatTRAVEX1->isEnabled());
        // Opening it again discards what was typed and not validated.
        w.editeur->setPlainText("X1.");
        // The radio button is already checked, but click() still emits clicked, so the editor is
        // filled again from the program.
        w.rb_ed->click();
        QCOMPARE(w.editeur->toPlainText(), Numbered(kDialogProgram));
    }

    // Validating the editor as it was opened gives back the same program and picture.
    void validationOfTheUneditedText() {
        Tperfoview& w = **window_;
        // Both the lines and the picture are taken before the editor opens, to have something to
        // compare with after validation.
        const std::vector<std::string> before = w.session.Program.ProgramLines().ToStrings();
        const QImage picture = w.PaintBox1->Picture();
        w.rb_ed->click();
        w.Bt_valide_prog->click();
        QCOMPARE(w.session.Program.ProgramLines().ToStrings(), before);
        // Validation draws again and leaves the copy to the timer, so the picture is compared
        // after a tick; before it, the box would still hold the old picture and the comparison
        // would prove nothing.
        QVERIFY(w.Timer1->isActive());
        WaitForTick(w);
        QCOMPARE(w.PaintBox1->Picture(), picture);
        QVERIFY((*window_).Messages.isEmpty());
    }

    void validationDropsCleansAndRenumbers() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        // Read before validation: the file lines ahead of the program must survive it, so the new
        // total is this start plus the new program's length.
        const std::size_t programStart = static_cast<std::size_t>(w.session.Program.ProgramStart);
        // Seven typed lines become five. The one holding just the number 15 and the empty one are
        // dropped, and typed numbers are removed. "X 100.00 Y100.T1" loses its space and its
        // trailing zeros and becomes "X100.Y100.T1".
        w.editeur->setPlainText(QStringLiteral("1    G92X500.Y400.\n"
                                               "15   \n"
                                               "\n"
                                               "2    X 100.00 Y100.T1\n"
                                               "3    X150.Y120.T1\n"
                                               "4    T0\n"
                                               "5    G50"));
        w.Bt_valide_prog->click();
        // "T1" repeats the tail of the line before it; the first tail is compared with "T0".
        const std::vector<std::string> expected = {"G92X500.Y400.", "X100.Y100.T1", "X150.Y120.", "T0", "G50"};
        QCOMPARE(w.session.Program.ProgramLines().ToStrings(), expected);
        // The lines that followed the old program ("%") are gone.
        QCOMPARE(w.session.Program.FileLines.size(), programStart + expected.size());
        QCOMPARE(w.session.Program.FileLines.back(), std::string("G50"));
        QCOMPARE(w.editeur->toPlainText(), Numbered({"G92X500.Y400.", "X100.Y100.T1", "X150.Y120.", "T0", "G50"}));
        // 13 + 12 + 10 + 2 + 3 bytes, counted after cleaning and without the numbers shown in the
        // editor.
        QCOMPARE(w.Lb_lignes_prog->text(), QStringLiteral("Le programme comprend 5 lignes et 40 octets."));
        QCOMPARE(w.session.Program.DecodedProgram.size(), expected.size());
        QVERIFY(w.Timer1->isActive());
        // The redraw ran the edited program: T0 names no tool.
        QCOMPARE((*window_).Messages, QStringList{QStringLiteral("Outil inexistant : T0")});
    }

    void validationOfAnEmptyEditor() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        w.editeur->clear();
        w.Bt_valide_prog->click();
        QVERIFY(w.session.Program.ProgramLines().empty());
        // With no program lines left, the file keeps exactly the lines that stood before the
        // program.
        QCOMPARE(w.session.Program.FileLines.size(), static_cast<std::size_t>(w.session.Program.ProgramStart));
        QCOMPARE(w.Lb_lignes_prog->text(), QStringLiteral("Le programme comprend 0 lignes et 0 octets."));
        QCOMPARE(HitCount(w.session.Drawing.List), std::size_t{0});
        QVERIFY(!w.session.Drawing.List.Items.empty());  // the sheet
    }

    // The box shows only what the timer copied: a step's drawing reaches it at the next tick.
    void timerCopiesTheDrawing() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        // The picture of the whole program, drawn by the load. The step below must leave the box
        // equal to it until the timer ticks.
        const QImage full = w.PaintBox1->Picture();
        w.UpDown3->Click(UpDown::Button::Up);
        QCOMPARE(w.PaintBox1->Picture(), full);
        QVERIFY(w.Timer1->isActive());
        WaitForTick(w);
        QVERIFY(w.PaintBox1->Picture() != full);
        // One click up from block 0 gives block 1, hence "--last-block 1". Comparing with the
        // command line's picture shows that the step stopped at the right block, not just that
        // something changed.
        QCOMPARE(w.PaintBox1->Picture(), RenderWithCli(FixtureFolder("shop") + "/DIALOG.NC", {"--last-block", "1"}));
    }

    void stepModeMovesOneBlockAtATime() {
        Tperfoview& w = **window_;
        w.rb_ed->click();
        // The texts count from 1 and the arrows from 0: "2" stands for position 1. The last two
        // entries are both "1" because a click down at position 0 stays there.
        const QStringList expected = {"2", "3", "4", "3", "2", "1", "1"};
        const QList<UpDown::Button> clicks = {UpDown::Button::Up,   UpDown::Button::Up,   UpDown::Button::Up,
                                              UpDown::Button::Down, UpDown::Button::Down, UpDown::Button::Down,
                                              UpDown::Button::Down};
        for (qsizetype k = 0; k < clicks.size(); ++k) {
            w.UpDown3->Click(clicks[k]);
            const int block = expected[k].toInt() - 1;
            QCOMPARE(w.UpDown3->Position(), block);
            // Four spaces fit because the numbers here have one digit; a program of ten blocks or
            // more would need the padding of Numbered.
            QCOMPARE(w.ed_ligne_prog->text(), expected[k] + "    " + kDialogProgram[block]);
            std::int32_t lastBlockDrawn = -1;
            // Starts from -1 so that a drawing without trace records passes. The check is an upper
            // bound: a block may leave no record, but no record may come from a block after the
            // current step.
            for (const TraceRecord& r : TraceRecords(w.session.Drawing.List)) lastBlockDrawn = std::max(lastBlockDrawn, r.Block);
            QVERIFY(lastBlockDrawn <= block);
        }
        // Eight blocks give positions 0 to 7.
        QCOMPARE(w.UpDown3->Max(), static_cast<int>(kDialogProgram.size()) - 1);
    }

    // The arrows set to a block after the load show what `render --last-block` draws.
    void stepPictureMatchesRender_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("block");
        QTest::newRow("one up from 0") << 0 << true << 1;
        // Block 4 is "Y50.", which depends on the G91 in block 3. The picture matches only if the
        // earlier blocks are run too, and not just the one stepped to.
        QTest::newRow("the incremental hits") << 3 << true << 4;
        QTest::newRow("back to block 0") << 1 << false << 0;
        // The program's last block is 7, so a click up from far beyond must end there.
        QTest::newRow("past the last block") << 9999 << true << 7;
    }
    void stepPictureMatchesRender() {
        QFETCH(int, from);
        QFETCH(bool, up);
        QFETCH(int, block);
        Tperfoview& w = **window_;
        w.UpDown3->SetPosition(from);
        // The click is the step under test; SetPosition just chooses where it starts from.
        w.UpDown3->Click(up ? UpDown::Button::Up : UpDown::Button::Down);
        QCOMPARE(w.UpDown3->Position(), block);
        WaitForTick(w);
        const QImage expected =
            RenderWithCli(FixtureFolder("shop") + "/DIALOG.NC", {"--last-block", QString::number(block)});
        QVERIFY(!expected.isNull());
        QCOMPARE(w.PaintBox1->Picture(), expected);
    }

    // A longer program was stepped far; a shorter one loaded after it takes its last block.
    void stepPositionBeyondAShorterProgram() {
        Tperfoview& w = **window_;
        // Six clicks from 0 reach position 6, a block that PLAIN.NC does not have.
        for (int k = 0; k < 6; ++k) w.UpDown3->Click(UpDown::Button::Up);
        w.rb_fich->click();
        QVERIFY(w.ChooseFile("PLAIN.NC"));
        // Loading leaves the arrows where they were and empties the step's line. The next click
        // brings the position down to the last block, even though it is a click up.
        QCOMPARE(w.UpDown3->Position(), 6);
        QVERIFY(w.ed_ligne_prog->text().isEmpty());
        w.UpDown3->Click(UpDown::Button::Up);
        // The size is converted to int before 1 is taken off, so an empty program would give -1
        // rather than a huge unsigned number.
        const auto last = static_cast<int>(w.session.Program.DecodedProgram.size()) - 1;
        QCOMPARE(w.UpDown3->Position(), last);
        QVERIFY(w.ed_ligne_prog->text().startsWith(QString::number(last + 1) + "    G50"));
    }

    void stepWithoutBlocks() {
        Tperfoview& w = **window_;
        QVERIFY(w.ChooseFile("NOTES.BAK"));
        // Stopped here so that the timer found running below was started by the click and not by
        // the load.
        w.Timer1Stop();
        w.UpDown3->Click(UpDown::Button::Up);
        QVERIFY(w.Timer1->isActive());
        QVERIFY(w.ed_ligne_prog->text().isEmpty());
        QVERIFY((*window_).Messages.isEmpty());
    }

    // Large programs stay whole through the editor: 100,000 lines filled and validated (their
    // time is the benchmark's editor_open_100k_ms, not a test's).
    void editorWithAHundredThousandLines() {
        Tperfoview& w = **window_;
        std::vector<std::string> lines(100'000, "X100.Y100.");
        lines.front() = "G92X500.Y400.";
        w.session.Program.SetOwnProgramLines(LineList(lines));
        w.rb_ed->click();
        // The document holds one text block per line, so this shows that no line was lost or
        // joined while filling.
        QCOMPARE(w.editeur->document()->blockCount(), 100'000);
        w.Bt_valide_prog->click();
        QCOMPARE(w.session.Program.ProgramLines().size(), std::size_t{100'000});
    }

    // Past the editor's bounds the program is shown read-only by a view that lays out only the
    // lines in sight (the editor took 53 s and 6.7 GB for ten million lines), each cut to what
    // can show; it cannot be validated, and a shorter program brings the editor back.
    void programTooLongForTheEditorIsShownReadOnly() {
        Tperfoview& w = **window_;
        // One line more than the editor accepts, the smallest program that must go to the
        // read-only view.
        std::vector<std::string> lines(kLargestEditedProgram + 1, "X100.Y100.");
        lines.front() = "G92X500.Y400.";
        w.session.Program.SetOwnProgramLines(LineList(lines));
        w.rb_ed->click();
        // The view is a child of the editor and covers its whole rectangle, so it is looked up by
        // type.
        auto* cover = w.editeur->findChild<ProgramLinesView*>();
        QVERIFY(cover != nullptr);
        QVERIFY(!cover->isHidden());
        QCOMPARE(cover->geometry(), w.editeur->rect());
        QVERIFY(w.editeur->isReadOnly());
        // An empty document still has one block: the long program was not put into the editor
        // underneath.
        QCOMPARE(w.editeur->document()->blockCount(), 1);
        QVERIFY(!w.Bt_valide_prog->isEnabled());
        QVERIFY(w.Lb_lignes_prog->text().contains(QStringLiteral("lecture seule")));
        // The first rows are painted, numbered as the editor numbers them.
        const QImage shown = cover->viewport()->grab().toImage();
        QVERIFY(!shown.isNull());
        bool inked = false;
        // Takes the top left pixel as the background and stops at the first pixel that differs,
        // which is enough to show that something was painted.
        for (int y = 0; y < shown.height() && !inked; ++y)
            for (int x = 0; x < shown.width() && !inked; ++x) inked = shown.pixelColor(x, y) != shown.pixelColor(0, 0);
        QVERIFY(inked);
        // The scroll bar counts in lines. Its maximum is the first line of the last page, so
        // maximum plus page gives the total: with 30 rows in sight it would stop 30 short of the
        // line count.
        QCOMPARE(cover->verticalScrollBar()->maximum() + cover->verticalScrollBar()->pageStep(),
                 static_cast<int>(kLargestEditedProgram + 1));
        // Calls the handler directly because click() on a disabled button does nothing. The
        // handler must refuse by itself, or the nearly empty editor would replace the whole
        // program.
        w.Bt_valide_progClick();
        QCOMPARE(w.session.Program.ProgramLines().size(), kLargestEditedProgram + 1);

        lines.resize(3);
        w.session.Program.SetOwnProgramLines(LineList(lines));
        w.rb_ed->click();
        QVERIFY(cover->isHidden());
        QVERIFY(!w.editeur->isReadOnly());
        QVERIFY(w.Bt_valide_prog->isEnabled());
        QCOMPARE(w.editeur->document()->blockCount(), 3);

        // A few lines, one of them longer than the editor takes: read-only too, and the view
        // scrolls no further than what it shows of that line.
        lines[1] = std::string(10 * kLongestEditedLine, 'X');
        w.session.Program.SetOwnProgramLines(LineList(lines));
        w.rb_ed->click();
        QVERIFY(!cover->isHidden());
        QVERIFY(w.editeur->isReadOnly());
        QVERIFY(!w.Bt_valide_prog->isEnabled());
        QVERIFY(w.Lb_lignes_prog->text().contains(QStringLiteral("lecture seule")));
        const int perCharacter = QFontMetrics(cover->font()).averageCharWidth();
        // The line is ten times the limit, but the scroll range may cover at most the limit plus
        // 20 characters.
        QVERIFY(cover->horizontalScrollBar()->maximum() <= static_cast<int>(kLongestEditedLine + 20) * perCharacter);
        cover->horizontalScrollBar()->setValue(cover->horizontalScrollBar()->maximum());
        QVERIFY(!cover->viewport()->grab().toImage().isNull());

        // Exactly at the limit the line is still editable: the bound is inclusive, as in the step
        // line's test.
        lines[1] = std::string(kLongestEditedLine, 'X');
        w.session.Program.SetOwnProgramLines(LineList(lines));
        w.rb_ed->click();
        QVERIFY(cover->isHidden());
        QVERIFY(!w.editeur->isReadOnly());
    }

private:
    // The first * of **window_ reaches the WindowInFolder and the second the window it holds.
    // Messages belongs to the outer one, hence (*window_).Messages.
    std::unique_ptr<WindowInFolder> window_;
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
