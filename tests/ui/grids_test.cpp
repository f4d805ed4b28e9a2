// The tool and data views: what they show, hide and disable, what their validation writes
// back, and the drawing that follows.
#include <optional>
#include <filesystem>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "cli/program_loading.h"
#include "print/bitmap_image.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

// A scratch copy of the sheets fixtures (DIALOG.NC; plain/PLAIN.NC with its TOOLDT).
struct ScratchFixtures {
    // Dir is initialised before this body runs, so the copy has an existing folder to land in. A
    // failed copy throws, which ends the test before a window is built on half a fixture.
    ScratchFixtures() {
        std::filesystem::copy(TOLESCOPE_FIXTURES "/sheets", Dir.path().toStdString(),
                              std::filesystem::copy_options::recursive);
    }
    // Without a name this is the folder itself. With one, it is a path inside the folder, whether
    // or not the file exists yet, so it also serves for files a test is about to save.
    QString Path(const QString& name = {}) const { return name.isEmpty() ? Dir.path() : Dir.filePath(name); }
    // The folder is deleted with this member. The tests declare their ScratchFixtures before the
    // window so that the window is destroyed first, while its folder is still there.
    QTemporaryDir Dir;
};

// A cell without an item reads as an empty string, so the comparisons below can't tell it from a
// cell whose text is empty.
QStringList RowTexts(const QTableWidget& grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid.columnCount(); ++c) texts << (grid.item(row, c) ? grid.item(row, c)->text() : QString());
    return texts;
}

// Row 0 is included, so in a grid with a title row the title comes first.
QStringList ColumnTexts(const QTableWidget& grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r) texts << (grid.item(r, column) ? grid.item(r, column)->text() : QString());
    return texts;
}

// Sets the item's text directly: no cell editor opens and the editable flag is not consulted. The
// cell must already hold an item, since the pointer is not checked.
void Type(QTableWidget& grid, int row, int column, const QString& text) { grid.item(row, column)->setText(text); }

// A cell without an item counts as not editable.
bool Editable(const QTableWidget& grid, int row, int column) {
    return grid.item(row, column) && (grid.item(row, column)->flags() & Qt::ItemIsEditable);
}

// The sheet record of the last full drawing.
std::optional<TraceRecord> SheetRecord(const Session& session) {
    // The first sheet record wins; a drawing without one gives nullopt, which callers must test
    // before dereferencing.
    for (const TraceRecord& r : TraceRecords(session.Drawing.List))
        if (r.Op == ItemOp::Sheet) return r;
    return std::nullopt;
}

// The drawing calls of the last full drawing, one text each.
QStringList Calls(const Session& session) {
    // Numbers go through arg(), which writes a whole value without decimals and keeps six
    // significant digits of a double. A diameter of 30.0 therefore reads "round 100 100 30", and
    // smaller differences vanish from the comparison.
    QStringList calls;
    for (const TraceRecord& r : TraceRecords(session.Drawing.List)) {
        switch (r.Op) {
            case ItemOp::Round: calls << QString("round %1 %2 %3").arg(r.X).arg(r.Y).arg(r.Diameter); break;
            case ItemOp::Rect:
            case ItemOp::Obround:
                // Rectangles and obrounds carry the same five values, so only the leading word
                // tells them apart.
                calls << QString("%1 %2 %3 %4 %5 %6")
                             .arg(r.Op == ItemOp::Rect ? "rect" : "obround")
                             .arg(r.X).arg(r.Y).arg(r.Length).arg(r.Width).arg(r.Angle);
                break;
            case ItemOp::Sheet: calls << QString("sheet %1 %2 %3 %4").arg(r.Length).arg(r.Width).arg(r.Clamp1).arg(r.Clamp2); break;
            case ItemOp::Message: calls << QString::fromStdString(session.Drawing.List.TextOf(r)); break;
            // Other operations keep only their number: two lists can compare equal although the
            // coordinates of such records differ.
            default: calls << QString("other %1").arg(static_cast<int>(r.Op)); break;
        }
    }
    return calls;
}

QImage Drawing(const Session& session) {
    // copy() gives the image its own pixels, so a picture taken before an edit stays as it was
    // when the session draws again.
    return WrapBitmap(session.Drawing.DrawingBitmap.Pixels()).copy();
}

}  // namespace

// QtTest runs each private slot as a test, apart from initTestCase and cleanup, which it calls
// around them. Each test builds its own folder and window, so none depends on what an earlier one
// edited.
class GridsTest : public QObject {
    Q_OBJECT

private slots:
    // Called once before the first test. The variable holds for the windows created from then on,
    // but the application object already exists by this time.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }
    // Each test's folder goes away with it.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    // Which controls each view shows and which menu items it leaves enabled.
    void menuAndControlsPerView() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        // Reads the actions afresh at each call, so the same lambda serves after every change of
        // view.
        const auto menu = [&] {
            return QList<bool>{w->imprime_fiche->isEnabled(), w->EnregistrerformatEditeurdialogue1->isEnabled(),
                               w->EnregistreauformatTRAVEX1->isEnabled()};
        };

        w->rb_ed->click();
        QCOMPARE(menu(), (QList<bool>{true, true, true}));

        w->rb_tools->click();
        QCOMPARE(menu(), (QList<bool>{false, false, false}));
        // The casts give the list one element type, which the loop needs. isHidden() reports a
        // widget hidden in its own right, whereas isVisible() would also be false for every child
        // of a window not yet shown.
        for (QWidget* hidden : {static_cast<QWidget*>(w->Lb_lignes_prog), static_cast<QWidget*>(w->grille_modif_donnees),
                                static_cast<QWidget*>(w->bt_valide_donnees), static_cast<QWidget*>(w->editeur),
                                static_cast<QWidget*>(w->Bt_valide_prog), static_cast<QWidget*>(w->EdFichierSortie),
                                static_cast<QWidget*>(w->ed_ligne_prog), static_cast<QWidget*>(w->modepasapas),
                                static_cast<QWidget*>(w->save_prog), static_cast<QWidget*>(w->UpDown3),
                                static_cast<QWidget*>(w->FileListBox1), static_cast<QWidget*>(w->DirectoryListBox1),
                                static_cast<QWidget*>(w->DriveComboBox1), static_cast<QWidget*>(w->Label1),
                                static_cast<QWidget*>(w->prgm_select)})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        QVERIFY(!w->grille_outils->isHidden());
        QVERIFY(!w->bt_modif_outils->isHidden());

        // From the editor, the data view leaves the step controls as they were: visible.
        w->rb_ed->click();
        // Coming straight from the tool view would not do: that view hides ed_ligne_prog and
        // UpDown3, which are expected to be showing below.
        w->rb_donnees->click();
        QCOMPARE(menu(), (QList<bool>{false, false, false}));
        for (QWidget* hidden : {static_cast<QWidget*>(w->Lb_lignes_prog), static_cast<QWidget*>(w->grille_outils),
                                static_cast<QWidget*>(w->bt_modif_outils), static_cast<QWidget*>(w->editeur),
                                static_cast<QWidget*>(w->FileListBox1), static_cast<QWidget*>(w->DirectoryListBox1),
                                static_cast<QWidget*>(w->DriveComboBox1), static_cast<QWidget*>(w->Bt_valide_prog),
                                static_cast<QWidget*>(w->Label1), static_cast<QWidget*>(w->EdFichierSortie),
                                static_cast<QWidget*>(w->prgm_select), static_cast<QWidget*>(w->save_prog),
                                static_cast<QWidget*>(w->modepasapas)})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        QVERIFY(!w->grille_modif_donnees->isHidden());
        QVERIFY(!w->bt_valide_donnees->isHidden());
        QVERIFY(!w->ed_ligne_prog->isHidden());
        QVERIFY(!w->UpDown3->isHidden());

        w->rb_ed->click();
        QCOMPARE(menu(), (QList<bool>{true, true, true}));
    }

    void toolViewShowsTheTable() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_tools->click();
        const QTableWidget& grid = *w->grille_outils;
        // The title row plus three tools, so grid row n stands for ToolTable[n - 1].
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(RowTexts(grid, 0), (QStringList{"", "Type", "Long.", "Larg.", "Angle", "Utilise"}));
        // Tool numbers are padded to two characters and measures to four with one decimal, hence
        // the leading space in " 1" and " 0.0".
        QCOMPARE(RowTexts(grid, 1), (QStringList{" 1", "RO", "20.0", "20.0", " 0.0", "X"}));
        QCOMPARE(RowTexts(grid, 2), (QStringList{" 2", "RE", "30.0", "10.0", " 0.0", "X"}));
        QCOMPARE(RowTexts(grid, 3), (QStringList{" 3", "OB", "40.0", "15.0", "90.0", ""}));
        // The number column and the title row are read-only; the other cells checked here take
        // typing, even the empty one in the last column.
        QVERIFY(!Editable(grid, 1, 0));
        QVERIFY(!Editable(grid, 0, 2));
        QVERIFY(Editable(grid, 1, 1));
        QVERIFY(Editable(grid, 3, 5));
    }

    // The validation writes the typed texts on the tools' own lines ("*0" kept, line 5
    // untouched), takes their values into the table, and the drawing follows.
    void toolValidationRewritesTableAndLines() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        const QImage before = Drawing(w->session);
        w->rb_tools->click();
        QTableWidget& grid = *w->grille_outils;
        // The four entries probe how text becomes a value: "30" and "30." both read as 30, "RND"
        // is cut to the shape "RN", and "abc" reads as 0. The file lines keep each text exactly as
        // typed.
        Type(grid, 1, 2, "30");
        Type(grid, 1, 3, "30.");
        Type(grid, 2, 1, "RND");
        Type(grid, 3, 4, "abc");
        // Stopped first, so that finding the timer active afterwards shows that the validation
        // started it.
        w->Timer1Stop();
        w->bt_modif_outils->click();

        const ProgramData& data = w->session.Program;
        QVERIFY(w->Timer1->isActive());
        QVERIFY(!data.PlainFormat);
        QCOMPARE(data.ToolTable[0].Width, 30.0);
        QCOMPARE(data.ToolTable[1].Shape, std::string("RN"));
        QCOMPARE(data.ToolTable[2].Angle, 0.0);
        QCOMPARE(data.ToolTable[0].Fourth, 3.0);
        // Indices 7 to 25, the end being excluded: three tools of six lines each (shape, length,
        // width, angle, a fifth value, the used mark), plus the "*0" line at 13 between the first
        // two. The fifth value, 3 for the first tool, is what ToolTable[0].Fourth holds.
        const std::vector<std::string> toolLines(data.FileLines.begin() + 7, data.FileLines.begin() + 26);
        QCOMPARE(toolLines, (std::vector<std::string>{"RO", "30", "30.", " 0.0", "3", "X", "*0", "RND", "30.0", "10.0",
                                                      " 0.0", "0", "X", "OB", "40.0", "15.0", "abc", "0", ""}));
        QCOMPARE(data.FileLines[26], std::string("G92X1000.Y500."));

        // The drawing follows: every call it made is the one a fresh load of the saved lines
        // makes (the picture itself keeps the pen the last drawing left, so its sheet outline
        // may differ from a fresh load's).
        QVERIFY(Drawing(w->session) != before);
        // The tool view disables the save actions, so the editor view has to come back before one
        // is triggered.
        w->rb_ed->click();
        w->EdFichierSortie->setText("EDITED.NC");
        w->EnregistrerformatEditeurdialogue1->trigger();
        Session reloaded;
        QVERIFY(cli::LoadProgramAsWindow(reloaded, fixtures.Path("EDITED.NC").toStdString()).Loaded);
        QCOMPARE(Calls(w->session), Calls(reloaded));
        // Equal lists alone could both lack the edit. This call shows that the first tool, 20
        // before, is really drawn at 30.
        QVERIFY(Calls(w->session).contains("round 100 100 30"));
        QVERIFY2(w.Messages.isEmpty(), qPrintable(w.Messages.join('\n')));
    }

    // A cell still open in its editor when the button is pressed counts as typed.
    void toolValidationTakesTheCellBeingTyped() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        // The cell editor is found through the keyboard focus, which needs a window on the screen.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*w));
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_tools->click();
        QTableWidget& grid = *w->grille_outils;
        grid.setCurrentCell(2, 2);  // opens the cell's editor: every trigger edits
        if (!grid.isAncestorOf(QApplication::focusWidget())) grid.editItem(grid.item(2, 2));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && grid.isAncestorOf(editor));
        // Selects the old text so that the typed "44.5" replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "44.5");
        // Nothing closes the cell editor beforehand, neither Return nor a move to another cell, so
        // the press itself has to bring the pending text in.
        QTest::mouseClick(w->bt_modif_outils, Qt::LeftButton);
        QCOMPARE(w->session.Program.ToolTable[1].Length, 44.5);
        // The second tool starts at index 14, after seven header lines, six lines of the first
        // tool and "*0"; its length is the next line.
        QCOMPARE(w->session.Program.FileLines[15], std::string("44.5"));
    }

    void emptyToolTableHasTheTitleRowAlone() {
        QTemporaryDir dir;
        QFile file(dir.filePath("NOTOOLS.NC"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Seven header lines, then the G92 block at once, with no tool lines between them.
        file.write("P\r\nS235\r\n2\r\n50000\r\n50000\r\n5000\r\n45000\r\nG92X500.Y500.\r\nX100.Y100.T1\r\nG50\r\n");
        file.close();
        WindowInFolder w(dir.path());
        QVERIFY(w->ChooseFile("NOTOOLS.NC"));
        w->rb_tools->click();
        QCOMPARE(w->grille_outils->rowCount(), 1);
        QCOMPARE(RowTexts(*w->grille_outils, 0), (QStringList{"", "Type", "Long.", "Larg.", "Angle", "Utilise"}));
        // Taken before the click: validating a grid without tools must leave every line as it was.
        const std::vector<std::string> lines = w->session.Program.FileLines.ToStrings();
        w->bt_modif_outils->click();
        QCOMPARE(w->session.Program.FileLines.ToStrings(), lines);
        QVERIFY(w->Timer1->isActive());
    }

    void dataViewShowsLabelsAndMillimetres() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_donnees->click();
        const QTableWidget& grid = *w->grille_modif_donnees;
        QCOMPARE(ColumnTexts(grid, 0), (QStringList{"Nom programme :", "Matière       :", "Epaisseur     :",
                                                   "Longueur tôle :", "Largeur tôle  :", "Pos pince 1   :",
                                                   "Pos pince 2   :"}));
        // The header lines hold hundredths of a millimetre and the grid shows them divided by 100,
        // with two decimals and padded to six characters: 5000 reads " 50.00".
        QCOMPARE(ColumnTexts(grid, 1),
                 (QStringList{"PLATINESUPPORTGA", "S235", "2", "1000.00", "500.00", " 50.00", "450.00"}));
        QVERIFY(!Editable(grid, 0, 0));
        QVERIFY(Editable(grid, 6, 1));
    }

    // Names as typed; numbers times 100, truncated, right-aligned in 6; a bare program's G92
    // no longer resizes the sheet afterwards.
    void dataValidationWritesTheHeader() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path("plain"));
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        QCOMPARE(w->session.Program.FileLines[3], std::string(" 80000"));  // set by the G92 block
        QVERIFY(w->session.Program.PlainFormat);
        w->rb_donnees->click();
        QTableWidget& grid = *w->grille_modif_donnees;
        // 23 characters, to show that the name is not cut to 16 on its way into the header.
        Type(grid, 0, 1, "UN NOM DE PLUS DE SEIZE");
        Type(grid, 1, 1, "Inox étiré");
        Type(grid, 3, 1, "600");
        Type(grid, 4, 1, "abc");
        // 49.999 times 100 is 4999.9, truncated to 4999, so the sheet record below gets a clamp at
        // 49.99 and not 50.
        Type(grid, 5, 1, "49.999");
        w->bt_valide_donnees->click();

        const ProgramData& data = w->session.Program;
        const std::vector<std::string> header(data.FileLines.begin(), data.FileLines.begin() + 7);
        // Accented letters are stored as single bytes, é being \xe9. The thickness and second
        // clamp, not typed over, come back unchanged, while "abc" gives 0 in its six-character
        // field.
        QCOMPARE(header, (std::vector<std::string>{"UN NOM DE PLUS DE SEIZE", "Inox \xe9tir\xe9", "2", " 60000",
                                                   "     0", "  4999", " 45000"}));
        QVERIFY(!data.PlainFormat);
        QVERIFY(w->Timer1->isActive());
        const std::optional<TraceRecord> sheet = SheetRecord(w->session);
        QVERIFY(sheet);
        // Had the G92 block still set the sheet, the length would be back at 800.
        QCOMPARE(sheet->Length, 600.0);
        QCOMPARE(sheet->Clamp1, 49.99);
        QVERIFY2(w.Messages.isEmpty(), qPrintable(w.Messages.join('\n')));
    }

    // After the tool grid of a bare program is validated, its G92 leaves the sheet alone and
    // a dialog-layout save writes the edited tool lines.
    void toolValidationOfAPlainProgram() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path("plain"));
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        w->rb_tools->click();
        Type(*w->grille_outils, 2, 2, "12.5");
        w->bt_modif_outils->click();
        QVERIFY(!w->session.Program.PlainFormat);
        // A value other than the 80000 that this program's G92 sets while the format is plain, so
        // a redraw that still resized the sheet would show in this line.
        w->session.Program.SetFileLine(3, "50000");
        // The test sets the position and then calls the click handler itself to get the redraw.
        w->UD_echelle->SetPosition(10);
        w->UD_echelleClick();  // a full redraw
        QCOMPARE(w->session.Program.FileLines[3], std::string("50000"));

        w->rb_ed->click();
        w->EdFichierSortie->setText("DIALOG2.NC");
        w->save_prog->click();
        QFile saved(fixtures.Path("plain/DIALOG2.NC"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Splitting at '\n' leaves the '\r' on each line, hence its place in the expected texts.
        // value() gives an empty array past the end, so a short file fails the comparison instead
        // of crashing.
        const QList<QByteArray> lines = saved.readAll().split('\n');
        // This program has no "*0" line: seven header lines and six for the first tool put the
        // second tool's shape at 13 and its length at 14.
        QCOMPARE(lines.value(13), QByteArray("SQ\r"));
        QCOMPARE(lines.value(14), QByteArray("12.5\r"));
    }
};

QTEST_MAIN(GridsTest)
#include "grids_test.moc"
