// Files: the list and the picture follow the disk (a file rewritten, replaced by a rename, a
// new file in the folder), F5 and a click on the open file re-read it keeping the view, a
// dropped file opens, the recent files are kept across runs, Fichier > Ouvrir... opens a file
// of another folder.
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include "ui/preferences.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

struct ScratchShop {
    ScratchShop() {
        std::filesystem::copy(FixtureFolder("shop").toStdString(), Dir.path().toStdString(),
                              std::filesystem::copy_options::recursive);
    }
    QString Path(const QString& name = {}) const { return name.isEmpty() ? Dir.path() : Dir.filePath(name); }
    QTemporaryDir Dir;
};

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes beside the file, then renames over it, as careful editors save.
void ReplaceByRename(const QString& path, const QByteArray& bytes) {
    const QString temporary = path + QStringLiteral(".tmp~");
    WriteFile(temporary, bytes);
    QVERIFY(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0);
}

const QByteArray kPlainOneHit = "G92X400.Y300.\r\nX50.Y60.T1\r\nG50\r\n";
const QByteArray kPlainTwoHits = "G92X400.Y300.\r\nX50.Y60.T1\r\nX90.Y60.\r\nG50\r\n";

std::size_t ProgramLineCount(const Tperfoview& w) { return w.session.Program.ProgramLines().size(); }

// The program no longer the file's: its last line gone.
void DropLastProgramLine(ProgramData& program) {
    LineList lines(program.ProgramLines());
    lines.pop_back();
    program.SetOwnProgramLines(std::move(lines));
}

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { QSettings().clear(); }

    // The open program is read again when its file changes, after a rename over it too (the
    // watch is set again), asking first when it holds changes; the view is kept.
    void fileChangedOnDisk() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        w->UD_echelle->SetPosition(20);
        w->UD_echelleClick();
        const long double scale = w->session.Drawing.View.ViewScale;

        WriteFile(shop.Path("PLAIN.NC"), kPlainOneHit);
        QTRY_COMPARE_WITH_TIMEOUT(ProgramLineCount(*w), std::size_t{3}, 3000);
        QCOMPARE(w->session.Drawing.View.ViewScale, scale);
        ReplaceByRename(shop.Path("PLAIN.NC"), kPlainTwoHits);
        QTRY_COMPARE_WITH_TIMEOUT(ProgramLineCount(*w), std::size_t{4}, 3000);
        ReplaceByRename(shop.Path("PLAIN.NC"), kPlainOneHit);
        QTRY_COMPARE_WITH_TIMEOUT(ProgramLineCount(*w), std::size_t{3}, 3000);
        QVERIFY(w.Questions.isEmpty());

        // With changes: the question; keeping them keeps the program as edited.
        w->rb_ed->click();
        w->editeur->moveCursor(QTextCursor::End);
        QTest::keyClick(w->editeur, Qt::Key_Return);
        QTest::keyClicks(w->editeur, "X70.Y70.");
        w->Bt_valide_prog->click();
        const std::size_t edited = ProgramLineCount(*w);
        w.Answers = {1};
        ReplaceByRename(shop.Path("PLAIN.NC"), kPlainTwoHits);
        QTRY_COMPARE_WITH_TIMEOUT(w.Questions.size(), 1, 3000);
        QCOMPARE(w.Questions.front(),
                 QStringLiteral("PLAIN.NC a été modifié sur le disque. Le relire et perdre les modifications ?"));
        QTest::qWait(400);
        QCOMPARE(ProgramLineCount(*w), edited);
        QVERIFY(w->HasUnsavedChanges());
        QVERIFY(w.Messages.isEmpty());
    }

    // The window's own save is not taken for a change made by someone else.
    void ownSaveIsNotReadAgain() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        w->editeur->moveCursor(QTextCursor::End);
        QTest::keyClick(w->editeur, Qt::Key_Return);
        QTest::keyClicks(w->editeur, "X70.Y70.");
        w->save_prog->click();  // what was typed is not validated: it stays in the editor
        QTest::qWait(500);
        QVERIFY(w->editeur->toPlainText().endsWith(QStringLiteral("X70.Y70.")));
        QVERIFY(w.Questions.isEmpty());
    }

    // The file list follows the folder: a new file shows without leaving the folder, and the
    // chosen file stays chosen.
    void listFollowsTheFolder() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        WriteFile(shop.Path("NEW.NC"), kPlainOneHit);
        QTRY_VERIFY_WITH_TIMEOUT(!w->FileListBox1->findItems("NEW.NC", Qt::MatchExactly).isEmpty(), 3000);
        QCOMPARE(w->FileListBox1->currentItem()->text(), QStringLiteral("DIALOG.NC"));
        QCOMPARE(w->LoadedFileName(), QStringLiteral("DIALOG.NC"));
        QVERIFY(QFile::remove(shop.Path("NEW.NC")));
        QTRY_VERIFY_WITH_TIMEOUT(w->FileListBox1->findItems("NEW.NC", Qt::MatchExactly).isEmpty(), 3000);
    }

    // F5 and a click on the open file read it again, keeping the view; with changes they ask.
    void reloadByF5AndByClickingAgain() {
        ScratchShop shop;
        WindowInFolder w(shop.Path());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get()));
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        QCOMPARE(w->Recharger1->shortcut(), QKeySequence(Qt::Key_F5));
        w->UpDown1->Click(UpDown::Button::Up);  // pan X to 25
        DropLastProgramLine(w->session.Program);  // a program that is no longer the file's
        w->Recharger1->trigger();
        QCOMPARE(ProgramLineCount(*w), std::size_t{5});
        QCOMPARE(w->ed_xpos->text(), QStringLiteral("25"));
        QVERIFY(w.Questions.isEmpty());

        DropLastProgramLine(w->session.Program);
        QListWidgetItem* open = w->FileListBox1->currentItem();
        QCOMPARE(open->text(), QStringLiteral("PLAIN.NC"));
        const QPoint at = w->FileListBox1->visualItemRect(open).center();
        QTest::mouseClick(w->FileListBox1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(ProgramLineCount(*w), std::size_t{5});

        // A click on another file loads that one once.
        QListWidgetItem* other = w->FileListBox1->findItems("DIALOG.NC", Qt::MatchExactly).front();
        QTest::mouseClick(w->FileListBox1->viewport(), Qt::LeftButton, {},
                          w->FileListBox1->visualItemRect(other).center());
        QCOMPARE(w->LoadedFileName(), QStringLiteral("DIALOG.NC"));

        w->rb_ed->click();
        w->editeur->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->editeur, "X1.");
        w.Answers = {2};
        w->Recharger1->trigger();
        QCOMPARE(w.Questions.size(), 1);
        QVERIFY(w->editeur->toPlainText().endsWith(QStringLiteral("X1.")));
        w.Answers = {1};
        w->Recharger1->trigger();
        QVERIFY(!w->editeur->toPlainText().endsWith(QStringLiteral("X1.")));
        QVERIFY(w.Messages.isEmpty());
    }

    // A file dropped on the window opens, its folder shown in the browser.
    void droppedFileOpens() {
        ScratchShop shop;
        WindowInFolder w(shop.Path("sub"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(shop.Path("PLAIN.NC"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.Window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.Window.get(), &drop);
        QTRY_COMPARE(w->LoadedFileName(), QStringLiteral("PLAIN.NC"));
        QCOMPARE(QDir::current().canonicalPath(), QDir(shop.Path()).canonicalPath());
        QVERIFY(!w->session.Program.DecodedProgram.empty());

        QMimeData text;
        text.setText(QStringLiteral("G92X1.Y1."));
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.Window.get(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    // The window's size and place, and its last folder, are kept for the next run.
    void layoutAndFolderKeptAcrossRuns() {
        ScratchShop shop;
        {
            WindowInFolder w(shop.Path());
            w->show();
            w->resize(1000, 820);
            QVERIFY(w->OpenFolder("sub"));
            QVERIFY(w->close());
        }
        QCOMPARE(QDir(preferences::LastFolder()).canonicalPath(), QDir(shop.Path("sub")).canonicalPath());
        WindowInFolder w(shop.Path());
        w->RestoreLayoutPreferences();
        QCOMPARE(w->size(), QSize(1000, 820));
    }

    // The ten last programs, newest first, kept for the next run; one of them reopens from the
    // menu, in its own folder; Ouvrir... opens a path.
    void recentFilesAndOpen() {
        ScratchShop shop;
        {
            WindowInFolder w(shop.Path());
            QVERIFY(w->ChooseFile("DIALOG.NC"));
            QVERIFY(w->ChooseFile("PLAIN.NC"));
            QCOMPARE(w->Ouvrir1->shortcut(), QKeySequence(QKeySequence::Open));
        }
        const QString dialog = QDir(shop.Path()).absoluteFilePath("DIALOG.NC");
        const QString plain = QDir(shop.Path()).absoluteFilePath("PLAIN.NC");
        QCOMPARE(preferences::RecentFiles(), (QStringList{plain, dialog}));
        for (int k = 0; k < 12; ++k) preferences::AddRecentFile(QStringLiteral("/nowhere/P%1.NC").arg(k));
        QCOMPARE(preferences::RecentFiles().size(), 10);
        preferences::AddRecentFile(dialog);

        WindowInFolder w(shop.Path("sub"));
        emit w->FichiersRecents1->aboutToShow();
        const QList<QAction*> items = w->FichiersRecents1->actions();
        QCOMPARE(items.size(), 10);
        QCOMPARE(items.front()->data().toString(), dialog);
        items.front()->trigger();
        QCOMPARE(w->LoadedFileName(), QStringLiteral("DIALOG.NC"));
        QCOMPARE(QDir::current().canonicalPath(), QDir(shop.Path()).canonicalPath());

        QVERIFY(w->OpenPath(shop.Path("PLAIN.NC")));
        QCOMPARE(w->LoadedFileName(), QStringLiteral("PLAIN.NC"));
        const qsizetype before = w.Messages.size();  // the start's, in a folder without extensions.txt
        QVERIFY(!w->OpenPath(shop.Path("NONE.NC")));
        QCOMPARE(w.Messages.size(), before + 1);
        QVERIFY(w.Messages.back().contains(QStringLiteral("NONE.NC")));
    }
};

QTEST_MAIN(FilesTest)
#include "files_test.moc"
