// The save commands (exact bytes, replacing a file, failures that keep the old file) and the
// printout through the print dialog (cancelled; printed to PDF as the command-line tool does).
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "print/printout.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

struct ScratchFixtures {
    ScratchFixtures() {
        std::filesystem::copy(TOLESCOPE_FIXTURES "/sheets", Dir.path().toStdString(),
                              std::filesystem::copy_options::recursive);
    }
    QString Path(const QString& name = {}) const { return name.isEmpty() ? Dir.path() : Dir.filePath(name); }
    QTemporaryDir Dir;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Crlf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The cleaned lines of DIALOG.NC, as a dialog-layout save writes them.
const QList<QByteArray> kDialogCleaned{
    "PLATINESUPPORTGA", "S235", "2", "100000", "50000", "5000", "45000", "RO", "20.", "20.", "0", "3", "X", "*0",
    "RE", "30.", "10.", "0", "0", "X", "OB", "40.", "15.", "90.", "0", "", "G92X1000.Y500.", "G90X100.Y100.T1",
    "X300.Y100.", "X100.Y400.T2", "X600.Y250.T3", "G50", "%"};

// Root ignores permission bits; the immutable flag stops it as it stops anyone.
bool MakeUnwritable(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::geteuid() != 0) return ::chmod(path.constData(), 0555) == 0;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    const bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    ::close(fd);
    return done;
}
void MakeWritable(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    ::chmod(path.constData(), 0755);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

QString CommandOutput(const QString& command) {
    QByteArray output;
    FILE* pipe = ::popen(command.toLocal8Bit().constData(), "r");
    if (!pipe) return {};
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, static_cast<int>(n));
    ::pclose(pipe);
    return QString::fromUtf8(output);
}

bool HavePoppler() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

// Accepts or cancels the print dialog as soon as it is open.
void AnswerPrintDialog(Tperfoview& window, bool accept) {
    QTimer::singleShot(50, &window, [&window, accept] {
        QDialog* dialog = window.PrintDialog1;
        if (!dialog || !dialog->isVisible()) dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        accept ? dialog->accept() : dialog->reject();
    });
}

// A print dialog whose printer writes an A4 PDF to `file`, made before the handler's own.
void PrepareDialogForPdf(Tperfoview& window, const QString& file) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    window.PrintDialog1 = new QPrintDialog(printer, &window);
    QObject::connect(window.PrintDialog1, &QObject::destroyed, [printer] { delete printer; });
}

// The words of a PDF with their boxes, as pdftotext gives them.
QString WordBoxes(const QString& pdf) { return CommandOutput("pdftotext -bbox '" + pdf + "' -").section("<page", 1); }

}  // namespace

class SavePrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }
    // Each test's folder goes away with it.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    // Without an edit, a save replaces the loaded file by its cleaned lines; the plain-layout
    // command writes the program alone. Timer1 runs after each, even when it was stopped.
    void savesBothLayoutsWithTheExactBytes() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        QCOMPARE(w->EdFichierSortie->text(), QStringLiteral("DIALOG.NC"));

        w->Timer1Stop();
        w->save_prog->click();
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(ReadAll(fixtures.Path("DIALOG.NC")), Crlf(kDialogCleaned));

        w->EdFichierSortie->setText("DIALOG2.NC");
        w->Timer1Stop();
        w->EnregistrerformatEditeurdialogue1->trigger();
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(ReadAll(fixtures.Path("DIALOG2.NC")), Crlf(kDialogCleaned));

        w->EdFichierSortie->setText("TRAVEX.NC");
        w->EnregistreauformatTRAVEX1->trigger();
        QCOMPARE(ReadAll(fixtures.Path("TRAVEX.NC")), Crlf(kDialogCleaned.mid(26, 6)));
        QVERIFY(w.Messages.isEmpty());
        QCOMPARE(QDir(fixtures.Path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"DIALOG.NC", "DIALOG2.NC", "extensions.txt", "TRAVEX.NC"}));

        // The saved files load again to the same drawing.
        const QImage picture = w->PaintBox1->Picture();
        QCOMPARE(RenderWithCli(fixtures.Path("DIALOG2.NC")), picture);
    }

    // A bare program saved in the dialog layout gets the default header with the sheet size
    // its G92 set, and the tools of TOOLDT; the file then loads in the dialog layout.
    void plainProgramSavedInTheDialogLayout() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path("plain"));
        QVERIFY(w->ChooseFile("PLAIN.NC"));
        w->rb_ed->click();
        w->EdFichierSortie->setText("DIALOG.NC");
        w->EnregistrerformatEditeurdialogue1->trigger();
        QCOMPARE(ReadAll(fixtures.Path("plain/DIALOG.NC")),
                 Crlf({"Non Connu", "S235", "2", " 80000", " 40000", "5000", "45000", "RO", "10.", "10.", "0", "0",
                       "X", "SQ", "25.", "25.", "45.", "0", "X", "G92X800.Y400.", "G90X100.Y100.T1", "X200.Y300.T2",
                       "G50"}));
        const QImage picture = w->PaintBox1->Picture();
        w->prgm_select->setText("DIALOG.NC");  // the file list does not know the new file yet
        QVERIFY(!w->session.Program.FileLines.empty());
        QVERIFY(!w->session.Program.PlainFormat);
        QCOMPARE(w->PaintBox1->Picture(), picture);
    }

    void emptyOutputNameWritesNothing() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        w->EdFichierSortie->clear();
        w->Timer1Stop();
        w->save_prog->click();
        QCOMPARE(w.Messages, QStringList{QStringLiteral("Nom de fichier de sortie vide")});
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(QDir(fixtures.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"DIALOG.NC", "extensions.txt"}));
        QVERIFY(w->session.Drawing.List.Texts.empty());
    }

    // A save that cannot be made says why, leaves the loaded file as it was and Timer1 running.
    void failedSaveKeepsTheOldFile() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        const QByteArray original = ReadAll(fixtures.Path("DIALOG.NC"));
        w->rb_ed->click();

        w->EdFichierSortie->setText("gone/DIALOG.NC");
        w->Timer1Stop();
        w->save_prog->click();
        QCOMPARE(w.Messages, QStringList{QStringLiteral("gone/DIALOG.NC : No such file or directory")});
        QVERIFY(w->Timer1->isActive());

        w.Messages.clear();
        w->EdFichierSortie->setText("DIALOG.NC");
        if (!MakeUnwritable(fixtures.Path())) QSKIP("cannot make the folder read-only here");
        w->Timer1Stop();
        w->EnregistrerformatEditeurdialogue1->trigger();
        MakeWritable(fixtures.Path());
        QCOMPARE(w.Messages.size(), 1);
        QVERIFY2(w.Messages[0].startsWith("DIALOG.NC : "), qPrintable(w.Messages[0]));
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(ReadAll(fixtures.Path("DIALOG.NC")), original);
        QCOMPARE(QDir(fixtures.Path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"DIALOG.NC", "extensions.txt"}));
    }

    // A file system that fills up during the save: a small tmpfs, when one can be mounted.
    void fullDiskKeepsTheOldFile() {
        QTemporaryDir dir;
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a small tmpfs here");
        const auto unmount = qScopeGuard([&] {
            QDir::setCurrent(QDir::tempPath());
            ::umount2(mountPoint.constData(), MNT_DETACH);
        });
        QFile::copy(TOLESCOPE_FIXTURES "/sheets/DIALOG.NC", dir.filePath("DIALOG.NC"));
        QFile::copy(TOLESCOPE_FIXTURES "/sheets/extensions.txt", dir.filePath("extensions.txt"));
        const QByteArray original = ReadAll(dir.filePath("DIALOG.NC"));
        {
            QFile filler(dir.filePath("filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(512, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        {
            WindowInFolder w(dir.path());
            QVERIFY(w->ChooseFile("DIALOG.NC"));
            w->rb_ed->click();
            w->save_prog->click();
            QCOMPARE(w.Messages, QStringList{QStringLiteral("DIALOG.NC : No space left on device")});
            QVERIFY(w->Timer1->isActive());
        }
        QCOMPARE(ReadAll(dir.filePath("DIALOG.NC")), original);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"DIALOG.NC", "extensions.txt", "filler"}));
    }

    void cancelledPrintDialogPrintsNothing() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        const QString pdf = fixtures.Path("cancelled.pdf");
        PrepareDialogForPdf(*w, pdf);
        AnswerPrintDialog(*w, false);
        w->imprime_fiche->trigger();
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(w.Messages.isEmpty());
    }

    // A PDF that cannot be written (here in a folder that does not exist) is reported with
    // the system's reason.
    void printerFailureIsShown() {
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        const QString pdf = fixtures.Path("gone/sheet.pdf");
        PrepareDialogForPdf(*w, pdf);
        AnswerPrintDialog(*w, true);
        w->imprime_fiche->trigger();
        QCOMPARE(w.Messages, QStringList{pdf + " : No such file or directory"});
        QVERIFY(!QFile::exists(pdf));
    }

    // Printed to a PDF on a file system that fills up: the old PDF stays, the message says why.
    void printToAFullDiskKeepsTheOldPdf() {
        QTemporaryDir dir;
        const QByteArray mountPoint = QFile::encodeName(dir.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("cannot mount a small tmpfs here");
        const auto unmount = qScopeGuard([&] {
            QDir::setCurrent(QDir::tempPath());
            ::umount2(mountPoint.constData(), MNT_DETACH);
        });
        QFile::copy(TOLESCOPE_FIXTURES "/sheets/DIALOG.NC", dir.filePath("DIALOG.NC"));
        QFile::copy(TOLESCOPE_FIXTURES "/sheets/extensions.txt", dir.filePath("extensions.txt"));
        const QString pdf = dir.filePath("sheet.pdf");
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the sheet printed before\n");
            old.close();
            QFile filler(dir.filePath("filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(512, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        {
            WindowInFolder w(dir.path());
            QVERIFY(w->ChooseFile("DIALOG.NC"));
            w->rb_ed->click();
            PrepareDialogForPdf(*w, pdf);
            AnswerPrintDialog(*w, true);
            w->imprime_fiche->trigger();
            QCOMPARE(w.Messages, QStringList{pdf + " : No space left on device"});
        }
        QCOMPARE(ReadAll(pdf), QByteArray("the sheet printed before\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"DIALOG.NC", "extensions.txt", "filler", "sheet.pdf"}));
    }

    // Printed to PDF through the dialog, the sheet is the command-line tool's, word for word at
    // the same places.
    void printToPdfIsTheCommandLineSheet() {
        if (!HavePoppler()) QSKIP("poppler-utils are not installed");
        ScratchFixtures fixtures;
        WindowInFolder w(fixtures.Path());
        QVERIFY(w->ChooseFile("DIALOG.NC"));
        w->rb_ed->click();
        const QString printed = fixtures.Path("printed.pdf");
        PrepareDialogForPdf(*w, printed);
        AnswerPrintDialog(*w, true);
        w->imprime_fiche->trigger();
        QVERIFY2(QFile::exists(printed), qPrintable(w.Messages.join('\n')));
        QVERIFY(w.Messages.isEmpty());

        const QString fromCli = fixtures.Path("cli.pdf");
        std::ostringstream out, err;
        QCOMPARE(cli::Sheet({fixtures.Path("DIALOG.NC").toStdString(), "-o", fromCli.toStdString()}, out, err), 0);
        const QString words = WordBoxes(printed);
        QVERIFY(words.contains("Nom du Fichier") || words.contains(">Fichier<"));
        QVERIFY(words.contains(">DIALOG.NC<"));
        QCOMPARE(words, WordBoxes(fromCli));
        QVERIFY(CommandOutput("pdfinfo '" + printed + "'").contains("595 x 842 pts (A4)"));
    }

    // The picture fills 100 x 100 mm even when the device's two resolutions differ, the right
    // way up.
    void pictureIs100MmSquareWhateverTheResolutions() {
        // An upper half red, a lower half blue.
        Bitmap drawing(610, 610, kBlue);
        for (int y = 0; y < 305; ++y)
            for (int x = 0; x < 610; ++x) drawing.SetPixel(x, y, kRed);
        // A4 at 100 dpi across and 200 dpi down.
        QImage page(PrinterDots(210, 100), PrinterDots(297, 200), QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(100 / 0.0254));
        page.setDotsPerMeterY(qRound(200 / 0.0254));
        page.fill(Qt::white);
        QCOMPARE(page.logicalDpiX(), 100);
        QCOMPARE(page.logicalDpiY(), 200);
        {
            QPainter painter(&page);
            PaintProgrammingSheet(painter, drawing, LayOutSheetTexts(ProgramData{}, "X"));
        }
        const QRect expected(QPoint(PrinterDots(15, 100), PrinterDots(10, 200)),
                             QPoint(PrinterDots(115, 100) - 1, PrinterDots(110, 200) - 1));
        // 100 mm within a dot either way.
        QVERIFY(std::abs(expected.width() - 100 / 25.4 * 100) <= 1);
        QVERIFY(std::abs(expected.height() - 100 / 25.4 * 200) <= 1);
        const auto colour = [&](int x, int y) { return page.pixel(x, y) & 0xFFFFFFu; };
        int pictureRows = 0, redRows = 0;
        for (int y = expected.top() - 1; y <= expected.bottom() + 1; ++y) {
            const QRgb c = colour(expected.left() + 100, y);
            pictureRows += c != 0xFFFFFFu;
            redRows += c == kRed;
            QCOMPARE(colour(expected.left() - 1, y), 0xFFFFFFu);
            QCOMPARE(colour(expected.right() + 1, y), 0xFFFFFFu);
            if (y >= expected.top() && y <= expected.bottom()) {
                QVERIFY(colour(expected.left(), y) != 0xFFFFFFu);
                QVERIFY(colour(expected.right(), y) != 0xFFFFFFu);
            }
        }
        QCOMPARE(pictureRows, expected.height());
        QVERIFY(std::abs(redRows - expected.height() / 2) <= 1);
        QCOMPARE(colour(expected.left() + 100, expected.top()), static_cast<QRgb>(kRed));
        QCOMPARE(colour(expected.left() + 100, expected.bottom()), static_cast<QRgb>(kBlue));
    }
};

QTEST_MAIN(SavePrintTest)
#include "save_print_test.moc"
