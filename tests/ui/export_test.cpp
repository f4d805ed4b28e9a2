// Fichier > Exporter...: the window writes the command line's drawing byte for byte, and the
// view as the PNG it shows; a failure says why and writes nothing.
#include <sstream>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "window_support.h"

namespace tolescope::testing {
namespace {

// The folder comes from a macro that the build must define as a string literal.
const QString kExamples = QStringLiteral(TOLESCOPE_EXAMPLES);

// A file that cannot be opened reads as empty. Two missing files would compare equal, so the
// caller checks for content first.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }
    // The current folder belongs to the whole process, so it is put back to the same place after
    // each test.
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    void writesTheCommandLinesDrawingAndTheViewsPicture() {
        WindowInFolder w(kExamples);
        QVERIFY(w->ChooseFile("CAPOT.NC"));
        const QList<QAction*> actions = w->fichiers->actions();
        // The export entry must stand directly before the print entry in the menu.
        QCOMPARE(actions.indexOf(w->Exporter1) + 1, actions.indexOf(w->imprime_fiche));

        QTemporaryDir dir;
        for (const char* format : {"svg", "dxf"}) {
            const QString fromWindow = dir.filePath(QStringLiteral("window.") + format);
            // The window takes the format from the file's extension, while the command line is
            // told it by --format.
            QVERIFY(w->ExportDrawingTo(fromWindow));
            const QString fromCli = dir.filePath(QStringLiteral("cli.") + format);
            std::ostringstream out, err;
            QCOMPARE(cli::Export({(kExamples + "/CAPOT.NC").toStdString(), "--format", format, "-o",
                                  fromCli.toStdString()},
                                 out, err),
                     0);
            QVERIFY(!ReadAll(fromWindow).isEmpty());
            QCOMPARE(ReadAll(fromWindow), ReadAll(fromCli));
        }
        const QString png = dir.filePath(QStringLiteral("view.png"));
        QVERIFY(w->ExportDrawingTo(png));
        // QImage comparison takes the pixel format into account, and a PNG may load in another one
        // than the view's. Converting to RGB32 leaves just the pixels to differ.
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), PictureOf(w->session.Drawing.DrawingBitmap.Pixels()));
        QVERIFY2(w.Messages.isEmpty(), qPrintable(w.Messages.join('\n')));
    }

    void aFailedExportSaysWhyAndWritesNothing() {
        WindowInFolder w(kExamples);
        QVERIFY(w->ChooseFile("CAPOT.NC"));
        QTemporaryDir dir;
        // The folder "gone" does not exist, so the file cannot be created.
        QVERIFY(!w->ExportDrawingTo(dir.filePath(QStringLiteral("gone/out.svg"))));
        QCOMPARE(w.Messages.size(), 1);
        QVERIFY2(w.Messages.front().contains(QStringLiteral("out.svg")), qPrintable(w.Messages.front()));
        QVERIFY(!w->ExportDrawingTo(dir.filePath(QStringLiteral("out.pdf"))));
        QVERIFY(w.Messages.last().contains(QStringLiteral(".svg, .dxf ou .png")));
        // Neither failure may leave a partial file behind, nor create the missing folder.
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

}  // namespace tolescope::testing

QTEST_MAIN(tolescope::testing::ExportTest)
#include "export_test.moc"
