// Nothing lost: the question before a program with unsaved changes is dropped (another file,
// another folder, closing), the caption's mark, saving over another file, the plain layout that
// would drop the program's own tools, what a save says, and the name box that waits for the
// user to stop typing.
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

// A copy of the shop folder, free to be written.
struct ScratchShop {
    ScratchShop() {
        std::filesystem::copy(FixtureFolder("shop").toStdString(), Dir.path().toStdString(),
                              std::filesystem::copy_options::recursive);
    }
    QString Path(const QString& name = {}) const { return name.isEmpty() ? Dir.path() : Dir.filePath(name); }
    QTemporaryDir Dir;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types a new last line in the editor, as the user would, and validates it.
void EditProgram(Tperfoview& w, const QString& line, bool validate = true) {
    w.rb_ed->click();
    w.editeur->moveCursor(QTextCursor::End);
    QTest::keyClick(w.editeur, Qt::Key_Return);
    QTest::keyClicks(w.editeur, line);
    if (validate) w.Bt_valide_prog->click();
}

bool ProgramHas(const Tperfoview& w, const std::string& line) {
    const auto& lines = w.session.Program.ProgramLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const QString kAskDialog = QStringLiteral("Enregistrer les modifications de DIALOG.NC ?");

}  // namespace

class UnsavedChangesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // An edit then a click on another file: the question; Annuler keeps the edit and the name
    // box, Ne pas enregistrer drops it and loads the other file, the file on disk untouched.
    void editThenAnotherFile() {
        ScratchShop shop;
        const QByteArray onDisk = ReadAll(shop.Path("DIALOG.NC"));
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        QVERIFY(!w->HasUnsavedChanges());
        QVERIFY(!w->windowTitle().endsWith('*'));
        EditProgram(*w, "X400.Y300.");
        QVERIFY(ProgramHas(*w, "X400.Y300."));
        QVERIFY(w->HasUnsavedChanges());
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("DIALOG.NC *")));

        w->rb_fich->click();
        w.Answers = {2};  // Annuler
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        QCOMPARE(w.Questions, QStringList{kAskDialog});
        QCOMPARE(w->LoadedFileName(), QStringLiteral("DIALOG.NC"));
        QCOMPARE(w->prgm_select->text(), QStringLiteral("DIALOG.NC"));
        QCOMPARE(w->FileListBox1->currentItem()->text(), QStringLiteral("DIALOG.NC"));
        QVERIFY(ProgramHas(*w, "X400.Y300."));
        QVERIFY(w->HasUnsavedChanges());

        w.Answers = {1};  // Ne pas enregistrer
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        QCOMPARE(w.Questions.size(), 2);
        QCOMPARE(w->LoadedFileName(), QStringLiteral("PLAIN.NC"));
        QVERIFY(!w->HasUnsavedChanges());
        QCOMPARE(ReadAll(shop.Path("DIALOG.NC")), onDisk);
        QVERIFY(w.Messages.isEmpty());
    }

    // Enregistrer writes the changes into the program's own file, text typed in the editor and
    // not validated included, before the other file loads. Going to another folder asks too.
    void saveBeforeLeaving() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        EditProgram(*w, "X401.Y301.", /*validate=*/false);
        w->rb_fich->click();
        w->rb_ed->click();  // coming back to the editor keeps what was typed
        QVERIFY(w->editeur->toPlainText().endsWith(QStringLiteral("X401.Y301.")));
        w->rb_fich->click();
        QVERIFY(w->HasUnsavedChanges());
        w.Answers = {0};  // Enregistrer
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        QCOMPARE(w.Questions, QStringList{kAskDialog});
        QVERIFY(ReadAll(shop.Path("DIALOG.NC")).contains("\r\nX401.Y301.\r\n"));
        QCOMPARE(w->LoadedFileName(), QStringLiteral("PLAIN.NC"));

        // The tool grid's typing counts; leaving the folder asks, Annuler stays.
        w->rb_tools->click();
        QVERIFY(!w->HasUnsavedChanges());
        w->grille_outils->item(1, 2)->setText(QStringLiteral("9.5"));
        QVERIFY(w->HasUnsavedChanges());
        w->rb_fich->click();
        w->rb_tools->click();  // coming back keeps the typing
        QCOMPARE(w->grille_outils->item(1, 2)->text(), QStringLiteral("9.5"));
        w->rb_fich->click();
        w.Answers = {2};
        QVERIFY(!w->OpenFolder("sub"));
        QCOMPARE(w.Questions.size(), 2);
        QCOMPARE(QDir::current().canonicalPath(), QDir(shop.Path()).canonicalPath());
        QCOMPARE(w->LoadedFileName(), QStringLiteral("PLAIN.NC"));
        w.Answers = {1};
        QVERIFY(w->OpenFolder("sub"));
        QVERIFY(w->LoadedFileName().isEmpty());
    }

    // Closing the window (and Quitter) with changes asks; Annuler keeps the window open.
    void closingWithChanges() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->show();
        EditProgram(*w, "X402.");
        w.Answers = {2};
        QVERIFY(!w->close());
        QVERIFY(w->isVisible());
        QCOMPARE(w.Questions, QStringList{kAskDialog});
        w.Answers = {2};
        w->Quitter1Click();
        QCOMPARE(w.Questions.size(), 2);
        w.Answers = {1};
        QVERIFY(w->close());
        QCOMPARE(w.Questions.size(), 3);
    }

    // Saving under the name of another existing file asks; over the program's own file it does
    // not. A save says so in the status bar; a failed one names the file in its box.
    void saveOverAnotherFile() {
        ScratchShop shop;
        const QByteArray plain = ReadAll(shop.Path("PLAIN.NC"));
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        w->EdFichierSortie->setText("PLAIN.NC");
        w.Answers = {1};  // Annuler
        w->save_prog->click();
        QCOMPARE(w.Questions, QStringList{QStringLiteral("Le fichier PLAIN.NC existe déjà. Le remplacer ?")});
        QCOMPARE(ReadAll(shop.Path("PLAIN.NC")), plain);
        QVERIFY(w->Timer1->isActive());
        w.Answers = {0};  // Remplacer
        w->save_prog->click();
        QCOMPARE(ReadAll(shop.Path("PLAIN.NC")).left(13), QByteArray("PIECE-ESSAI\r\n"));
        const qint64 size = QFileInfo(shop.Path("PLAIN.NC")).size();
        QCOMPARE(w->statusBar()->currentMessage(),
                 QStringLiteral("PLAIN.NC enregistré (format dialogue, %1 octets)").arg(size));

        w->EdFichierSortie->setText("DIALOG.NC");
        w->save_prog->click();
        QCOMPARE(w.Questions.size(), 2);
        QVERIFY(w->statusBar()->currentMessage().startsWith(QStringLiteral("DIALOG.NC enregistré")));

        w->EdFichierSortie->setText("gone/OUT.NC");
        w->save_prog->click();
        QCOMPARE(w.Messages.size(), 1);
        QVERIFY2(w.Messages.front().startsWith(QStringLiteral("gone/OUT.NC : ")), qPrintable(w.Messages.front()));
    }

    // The plain layout keeps no tools: a program whose tools are not its folder's TOOLDT is
    // warned about, and may go in the dialog layout instead.
    void plainLayoutWarning() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        const std::vector<std::string> fileLines = w->session.Program.FileLines.ToStrings();
        w->EdFichierSortie->setText("OUT.NC");

        w.Answers = {2};  // Annuler
        w->EnregistreauformatTRAVEX1->trigger();
        QCOMPARE(w.Questions.size(), 1);
        QVERIFY(w.Questions.front().startsWith(QStringLiteral("Au format TRAVEX, OUT.NC ne garde pas sa table d'outils")));
        QVERIFY(!QFile::exists(shop.Path("OUT.NC")));

        w.Answers = {0};  // the dialog layout
        w->EnregistreauformatTRAVEX1->trigger();
        QCOMPARE(ReadAll(shop.Path("OUT.NC")).count("\r\n"), static_cast<qsizetype>(fileLines.size()));
        QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("format dialogue")));

        w->EdFichierSortie->setText("OUT2.NC");
        w.Answers = {1};  // the plain layout all the same
        w->EnregistreauformatTRAVEX1->trigger();
        QVERIFY(ReadAll(shop.Path("OUT2.NC")).startsWith("G92X500.Y400.\r\n"));

        // A bare program with the folder's own tools: no question.
        w->rb_fich->click();
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        w->rb_ed->click();
        w->EdFichierSortie->setText("OUT3.NC");
        w->EnregistreauformatTRAVEX1->trigger();
        QCOMPARE(w.Questions.size(), 3);
        QVERIFY(ReadAll(shop.Path("OUT3.NC")).startsWith("G92X400.Y300.\r\n"));
    }

    // Enter loads at once and says why a name cannot be read; a pause in the typing loads an
    // existing file only.
    void nameBoxOnEnter() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        w->prgm_select->selectAll();
        QTest::keyClicks(w->prgm_select, "T9");
        QTest::qWait(600);
        QVERIFY(w.Messages.isEmpty());
        QCOMPARE(w->prgm_select->text(), QStringLiteral("T9"));
        QTest::keyClick(w->prgm_select, Qt::Key_Return);
        QCOMPARE(w.Messages.size(), 1);
        QVERIFY(w.Messages.front().startsWith(QStringLiteral("T9 : ")));

        w->prgm_select->selectAll();
        QTest::keyClicks(w->prgm_select, "PLAIN.NC");
        QTest::keyClick(w->prgm_select, Qt::Key_Return);
        QCOMPARE(w->LoadedFileName(), QStringLiteral("PLAIN.NC"));
        QCOMPARE(w->FileListBox1->currentItem()->text(), QStringLiteral("PLAIN.NC"));
        QTest::qWait(600);  // the pause after the typing loads nothing more
        QCOMPARE(w.Messages.size(), 1);
    }
};

QTEST_MAIN(UnsavedChangesTest)
#include "unsaved_changes_test.moc"
