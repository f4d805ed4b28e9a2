// The window in English: a text of each kind (caption, hint, menu, grid label, the program
// summary, a message of the engine, a question, the status bar), the choice kept for the next
// start, and French back again.
#include <filesystem>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "ui/language.h"
#include "ui/preferences.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

// Switches one window to English through its language menu, reads back one text after another,
// then opens a second window on the same folder to see that the choice was kept. The first window
// is expected in French, so the stored settings are cleared before the test runs. The language
// belongs to the whole process: French chosen in the second window must also reach the first,
// which is still open.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Set before anything else, so that the clear below and the windows opened later find the
        // standard locations already switched to the test ones.
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
    }
    // Runs even when a failed check leaves the test early, with English still installed.
    void cleanupTestCase() { InstallLanguage(QStringLiteral("fr")); }

    void englishChosenFromTheMenu() {
        QTemporaryDir dir;
        // The test saves DIALOG.NC, so it works on a copy and leaves the fixture folder as it was.
        std::filesystem::copy(FixtureFolder("shop").toStdString(), dir.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        WindowInFolder w(dir.path());
        QCOMPARE(w->rb_fich->text(), QStringLiteral("Voir fichiers"));
        QCOMPARE(w->Langue1->title(), QStringLiteral("Langue / Language"));
        QAction* english = w->Langue1->findChild<QAction*>(QStringLiteral("Langue_en"));
        QVERIFY(english != nullptr);
        english->trigger();
        QCOMPARE(preferences::Language(), QStringLiteral("en"));
        QVERIFY(english->isChecked());

        QCOMPARE(w->rb_fich->text(), QStringLiteral("Files"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Viewed file: "));
        QCOMPARE(w->save_prog->toolTip(), QStringLiteral("Save the changed program"));
        QCOMPARE(w->fichiers->title(), QStringLiteral("&File"));
        QCOMPARE(w->Ouvrir1->text(), QStringLiteral("Open..."));
        QCOMPARE(w->PaintBox1->Hint(), QStringLiteral("Choose a program in the file list,\nor drop a file here."));

        // The data, tools and editor choices are disabled until a program is loaded, and click()
        // on a disabled button does nothing.
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_donnees->click();
        QCOMPARE(w->grille_modif_donnees->item(3, 0)->text(), QStringLiteral("Sheet length:"));
        w->rb_tools->click();
        QCOMPARE(w->grille_outils->item(0, 5)->text(), QStringLiteral("Used"));
        w->rb_ed->click();
        QCOMPARE(w->Lb_lignes_prog->text(), QStringLiteral("The program has 8 lines and 79 bytes."));
        w->EdFichierSortie->clear();
        w->save_prog->click();
        QCOMPARE(w.Messages.back(), QStringLiteral("Empty output file name"));
        w->EdFichierSortie->setText(QStringLiteral("DIALOG.NC"));
        w->save_prog->click();
        // Only the start of the message is compared; a failure prints the whole of it.
        QVERIFY2(w->statusBar()->currentMessage().startsWith(QStringLiteral("DIALOG.NC saved (dialog layout, ")),
                 qPrintable(w->statusBar()->currentMessage()));

        // A message of the engine, and a question.
        LineList changed(w->session.Program.ProgramLines());
        // T9 is not among the program's tools, so validating this block has to end in the engine's
        // message.
        changed.push_back("X1.Y1.T9");
        w->session.Program.SetOwnProgramLines(std::move(changed));
        w->editeur->setPlainText(QStringLiteral("1    G92X500.Y400.\n2    X1.Y1.T9\n3    G50"));
        w->Bt_valide_prog->click();
        QCOMPARE(w.Messages.back(), QStringLiteral("No such tool: T9"));
        w->rb_fich->click();
        // The answer is queued first, because the question is asked and answered inside
        // ChooseFile.
        w.Answers = {2};
        w->ChooseFile("PLAIN.NC");
        QCOMPARE(w.Questions.back(), QStringLiteral("Save the changes to DIALOG.NC?"));

        // The next start is in English too; French comes back from the menu.
        WindowInFolder next(dir.path());
        QCOMPARE(next->rb_ed->text(), QStringLiteral("Edit the program"));
        next->Langue1->findChild<QAction*>(QStringLiteral("Langue_fr"))->trigger();
        QCOMPARE(preferences::Language(), QStringLiteral("fr"));
        QCOMPARE(next->rb_ed->text(), QStringLiteral("Editer le programme"));
        // Retried, since the change may reach the other window only through the event loop.
        QTRY_COMPARE(w->rb_fich->text(), QStringLiteral("Voir fichiers"));
        QCOMPARE(next->fichiers->title(), QStringLiteral("&Fichier"));
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
