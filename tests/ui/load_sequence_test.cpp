// The file browser and the load sequence: what a choice of file loads, clears and enables,
// the picture it shows, and the bad inputs that must end in a message, never a crash.
#include <filesystem>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

QStringList ListedFiles(const FileListBox& list) {
    QStringList names;
    for (int k = 0; k < list.count(); ++k) names << list.item(k)->text();
    return names;
}

bool ViewChoicesEnabled(Tperfoview& w) {
    const bool ed = w.rb_ed->isEnabled();
    if (w.rb_tools->isEnabled() != ed || w.rb_donnees->isEnabled() != ed) qWarning("view choices disagree");
    return ed;
}

bool CoordinatesZero(const Session& s) {
    for (const WorldPoint* p : {&s.Coordinates.LayoutOrigin, &s.Coordinates.OriginOffset, &s.Coordinates.IncrementalBase,
                                &s.Coordinates.CurrentPosition}) {
        if (p->X != 0 || p->Y != 0) return false;
    }
    return true;
}

}  // namespace

class LoadSequenceTest : public QObject {
    Q_OBJECT

private slots:
    void startListsTheFolder() {
        WindowInFolder w(FixtureFolder("shop"));
        QVERIFY(w.Messages.isEmpty());
        QCOMPARE(w->session.Program.ExtensionList, (std::vector<std::string>{"txt", "bak"}));
        // Hidden files and folders stay out of the file list; the mask stays in the box.
        QCOMPARE(ListedFiles(*w->FileListBox1),
                 (QStringList{"DIALOG.NC", "extensions.txt", "NOTES.BAK", "PLAIN.NC", "REFUSED.NC", "TOOLDT."}));
        QCOMPARE(w->prgm_select->text(), QStringLiteral("*.*"));
        QCOMPARE(QDir::current().canonicalPath(), QDir(FixtureFolder("shop")).canonicalPath());
        QVERIFY(w->DriveComboBox1->count() >= 1);
        QCOMPARE(w->DriveComboBox1->currentText().left(1), QStringLiteral("/"));
    }

    // The picture on the screen after a load is the command-line tool's, byte for byte, and it
    // is there at once (the load's own copy), before any tick.
    void loadShowsTheProgramsPicture_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("dialog layout") << "DIALOG.NC";
        QTest::newRow("plain layout, tools from TOOLDT") << "PLAIN.NC";
    }
    void loadShowsTheProgramsPicture() {
        QFETCH(QString, file);
        WindowInFolder w(FixtureFolder("shop"));
        QVERIFY(w->ChooseFile(file));
        QCOMPARE(w->prgm_select->text(), file);
        QVERIFY2(w.Messages.isEmpty(), qPrintable(w.Messages.join('\n')));
        QVERIFY(ViewChoicesEnabled(*w));
        QVERIFY(w->Timer1->isActive());
        QVERIFY(!w->session.Program.DecodedProgram.empty());
        const QImage expected = RenderWithCli(FixtureFolder("shop") + "/" + file);
        QVERIFY(!expected.isNull());
        QCOMPARE(w->PaintBox1->Picture(), expected);
    }

    void listedExtensionClearsEverything_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("listed extension") << "NOTES.BAK";
        QTest::newRow("tool data file") << "TOOLDT.";
        QTest::newRow("a refused character") << "REFUSED.NC";
    }
    void listedExtensionClearsEverything() {
        QFETCH(QString, name);
        WindowInFolder w(FixtureFolder("shop"));
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        QVERIFY(ViewChoicesEnabled(*w));
        w->ed_ligne_prog->setText("1    X");

        QVERIFY(w->ChooseFile(name));
        const ProgramData& data = w->session.Program;
        QVERIFY(data.FileLines.empty());
        QVERIFY(data.ProgramLines().empty());
        QVERIFY(data.ToolTable.empty());
        QVERIFY(data.DecodedProgram.empty());
        QVERIFY(CoordinatesZero(w->session));
        QVERIFY(w->ed_ligne_prog->text().isEmpty());
        QVERIFY(!ViewChoicesEnabled(*w));
        // The timer, started by the first drawing, turns the box white at its next tick.
        QVERIFY(w->Timer1->isActive());
        QVERIFY(!AllWhite(w->PaintBox1->Picture()));
        WaitForTick(*w);
        QVERIFY(AllWhite(w->PaintBox1->Picture()));
        if (name == "REFUSED.NC") {
            QCOMPARE(w.Messages, QStringList{QStringLiteral("Caractère inconnu :%")});
        } else {
            QVERIFY(w.Messages.isEmpty());
        }
    }

    void newFolderPutsTheMaskBack() {
        WindowInFolder w(FixtureFolder("shop"));
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        QVERIFY(w->OpenFolder("sub"));
        QCOMPARE(w->prgm_select->text(), QStringLiteral("*.*"));
        QVERIFY(w->session.Program.FileLines.empty());
        QVERIFY(!ViewChoicesEnabled(*w));
        QVERIFY(ListedFiles(*w->FileListBox1).isEmpty());
        QVERIFY(w->OpenFolder(".."));
        QVERIFY(ListedFiles(*w->FileListBox1).contains("DIALOG.NC"));
    }

    // The keyboard focus reaching the file list, as the Tab key brings it from the file-name
    // box, chooses no file: the box keeps its mask and nothing is loaded.
    void focusOnTheFileListChoosesNothing() {
        WindowInFolder w(FixtureFolder("shop"));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&*w));
        w->prgm_select->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->prgm_select, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->FileListBox1));
        QCOMPARE(w->prgm_select->text(), QStringLiteral("*.*"));
        QVERIFY(w->session.Program.FileLines.empty());
        QVERIFY(w.Messages.isEmpty());
        // The arrow keys then choose the files one by one, from the first.
        QTest::keyClick(w->FileListBox1, Qt::Key_Down);
        QCOMPARE(w->prgm_select->text(), QStringLiteral("DIALOG.NC"));
        QVERIFY(!w->session.Program.FileLines.empty());
    }

    void sameFileAgainDoesNotReload() {
        WindowInFolder w(FixtureFolder("shop"));
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        LineList marked(w->session.Program.ProgramLines());
        marked.push_back("MARK");
        w->session.Program.SetOwnProgramLines(std::move(marked));
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        QCOMPARE(w->session.Program.ProgramLines().back(), std::string_view("MARK"));
    }

    // Each partial name reports its own failure once; the whole name loads.
    // Typing a name loads nothing at each key: the box loads when typing pauses, and a name
    // that names no file yet shows nothing (every key stays in the box).
    void nameTypedLetterByLetter() {
        WindowInFolder w(FixtureFolder("shop"));
        w->prgm_select->selectAll();
        QTest::keyClicks(w->prgm_select, "DIALOG.NC");
        QCOMPARE(w->prgm_select->text(), QStringLiteral("DIALOG.NC"));
        QVERIFY(w.Messages.isEmpty());
        QVERIFY(!ViewChoicesEnabled(*w));
        QTRY_VERIFY_WITH_TIMEOUT(ViewChoicesEnabled(*w), 2000);
        QVERIFY(w.Messages.isEmpty());
        QVERIFY(!w->session.Program.DecodedProgram.empty());
        QCOMPARE(w->LoadedFileName(), QStringLiteral("DIALOG.NC"));
    }

    void fileRemovedAfterBeingListed() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(FixtureFolder("shop") + "/DIALOG.NC", dir.filePath("DIALOG.NC")));
        WindowInFolder w(dir.path());
        QCOMPARE(w.Messages.size(), 1);  // no extensions.txt
        QVERIFY(QFile::remove(dir.filePath("DIALOG.NC")));
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        QCOMPARE(w.Messages.size(), 2);
        QVERIFY(w.Messages.back().contains("DIALOG.NC"));
        QVERIFY(!ViewChoicesEnabled(*w));
        QVERIFY(w->session.Program.FileLines.empty());
    }

    // A name in another encoding than the system's (Windows-1252 e-acute) shows U+FFFD in the
    // list; the click still opens the file of those very bytes.
    void nameThatIsNotUtf8Opens() {
        QTemporaryDir dir;
        const std::string native = "bad\xe9 name.nc";
        std::filesystem::copy_file((FixtureFolder("shop") + "/DIALOG.NC").toStdString(),
                                   std::filesystem::path(dir.path().toStdString()) / native);
        WindowInFolder w(dir.path());
        w.Messages.clear();  // no extensions.txt
        QCOMPARE(w->FileListBox1->count(), 1);
        const QString shown = w->FileListBox1->item(0)->text();
        QVERIFY(shown.contains(QChar(0xFFFD)));
        QVERIFY(w->ChooseFile(shown));
        QVERIFY2(w.Messages.isEmpty(), qPrintable(w.Messages.join('\n')));
        QVERIFY(ViewChoicesEnabled(*w));
        QVERIFY(!w->session.Program.DecodedProgram.empty());
        std::filesystem::remove(std::filesystem::path(dir.path().toStdString()) / native);  // Qt's removal goes by text
    }

    // No extensions.txt: told at start, then nothing is refused. No TOOLDT: a plain program
    // stops at its tools, with the message, and the window goes on with the state reached.
    void folderWithoutToolDataOrExtensions() {
        WindowInFolder w(FixtureFolder("bare"));
        QCOMPARE(w.Messages.size(), 1);
        QVERIFY(w.Messages.front().contains("extensions.txt"));
        QVERIFY(w->session.Program.ExtensionList.empty());

        QVERIFY(w->ChooseFile("PLAIN.NC"));
        QCOMPARE(w.Messages.size(), 2);
        QVERIFY2(w.Messages.back().contains("TOOLDT"), qPrintable(w.Messages.back()));
        QCOMPARE(w->session.Program.FileLines.size(), std::size_t{7});
        QVERIFY(w->session.Program.DecodedProgram.empty());
        QVERIFY(!w->Timer1->isActive());
        // The views offer that half-loaded program (its load enabled them before the tools
        // failed); editing and stepping it only tell that its tools do not exist.
        QVERIFY(ViewChoicesEnabled(*w));
        w->rb_ed->click();
        w->Bt_valide_prog->click();
        w->UpDown3->Click(UpDown::Button::Up);
        w->rb_fich->click();
        QCOMPARE(w.Messages.mid(2), QStringList({"Outil inexistant : T1", "Outil inexistant : T1"}));
    }

    // A message of the load's drawing finds Timer1 running (the drawing starts it first), and
    // while its box is open the timer keeps copying the picture as it stands.
    void timerCopiesWhileAMessageIsOpen() {
        QDir::setCurrent(FixtureFolder("messages"));
        Tperfoview* window = nullptr;
        bool timerWasRunning = false;
        bool copyWasCurrent = false;
        QStringList messages;
        Tperfoview w([&](const QString& text) {
            messages << text;
            if (window == nullptr) return;
            timerWasRunning = window->Timer1->isActive();
            QTest::qWait(120);  // the event loop a modal box runs
            const QImage shown = window->PaintBox1->Picture();
            copyWasCurrent = !AllWhite(shown) && shown == PictureOf(window->session.Drawing.DrawingBitmap.Pixels());
        });
        window = &w;
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.ChooseFile("BADTOOL.NC"));
        QCOMPARE(messages, QStringList{QStringLiteral("Outil inexistant : T9")});
        QVERIFY(timerWasRunning);
        QVERIFY(copyWasCurrent);
    }

    void folderThatCannotBeOpened() {
        WindowInFolder w(FixtureFolder("shop"));
        QVERIFY(!w->OpenFolder("no-such-folder"));
        QCOMPARE(w.Messages.size(), 1);
        QVERIFY(w.Messages.front().contains("no-such-folder"));
        // Still in the folder shown, with its files.
        QCOMPARE(QDir::current().canonicalPath(), QDir(FixtureFolder("shop")).canonicalPath());
        QVERIFY(ListedFiles(*w->FileListBox1).contains("DIALOG.NC"));
    }

    // A drive that cannot be opened is told, and the selector goes back to the drive of the
    // folder still shown.
    void driveThatCannotBeOpened() {
        WindowInFolder w(FixtureFolder("shop"));
        DriveComboBox& drives = *w->DriveComboBox1;
        const QString shownDrive = drives.currentText();
        drives.addItem(QStringLiteral("/no-such-drive"), QStringLiteral("/no-such-drive"));
        drives.setCurrentIndex(drives.count() - 1);
        emit drives.activated(drives.count() - 1);
        QCOMPARE(w.Messages.size(), 1);
        QVERIFY(w.Messages.front().contains("no-such-drive"));
        QCOMPARE(drives.currentText(), shownDrive);
        QCOMPARE(QDir::current().canonicalPath(), QDir(FixtureFolder("shop")).canonicalPath());
    }

    void fileViewShowsTheBrowser() {
        WindowInFolder w(FixtureFolder("shop"));
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        QVERIFY(w->prgm_select->isHidden());
        w->rb_fich->click();
        for (QWidget* shown : QList<QWidget*>{w->Label1, w->EdFichierSortie, w->FileListBox1,
                                                              w->DirectoryListBox1, w->DriveComboBox1, w->prgm_select}) {
            QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
        }
        for (QWidget* hidden : QList<QWidget*>{w->Lb_lignes_prog, w->editeur, w->modepasapas,
                                                               w->ed_ligne_prog, w->save_prog, w->Bt_valide_prog,
                                                               w->UpDown3}) {
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        }
        QVERIFY(!w->imprime_fiche->isEnabled());
        QVERIFY(!w->EnregistreauformatTRAVEX1->isEnabled());
        QCOMPARE(w->EdFichierSortie->text(), QStringLiteral("DIALOG.NC"));
    }
};

QTEST_MAIN(LoadSequenceTest)
#include "load_sequence_test.moc"
