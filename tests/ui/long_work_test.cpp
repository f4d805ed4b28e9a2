// A long run: the busy cursor and bar appear, the picture reaches the screen while it runs,
// the window's input is held back but Échap, which stops the run with its message and keeps
// what was drawn; the next run is whole again.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "ui/long_work.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

// A grid of 1900 x 1900 hits: past the run's hit budget, over a second of drawing.
const QByteArray kLongProgram = "G92X1000.Y1000.\r\nG90X10.Y10.T1\r\nG36I0.5J0.5P1900K1900\r\nG50\r\n";

}  // namespace

class LongWorkTest : public QObject {
    Q_OBJECT

private slots:
    void escapeCancelsKeepingTheDrawing() {
        QTemporaryDir dir;
        QFile::copy(FixtureFolder("shop") + "/TOOLDT.", dir.filePath("TOOLDT."));
        QFile file(dir.filePath("LONG.NC"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLongProgram);
        file.close();
        WindowInFolder w(dir.path());
        w->long_work_->ThresholdMs = 0;  // the test need not wait for the run to be long
        w->long_work_->RepaintMs = 0;

        // At the first pause of the run: the busy signs are up, a click is held back, Échap stops.
        bool busySeen = false;
        bool clickHeld = false;
        QTimer::singleShot(0, [&] {
            busySeen = QApplication::overrideCursor() != nullptr &&
                       QApplication::overrideCursor()->shape() == Qt::BusyCursor &&
                       w->findChild<QProgressBar*>(QStringLiteral("LongWorkBar")) != nullptr &&
                       !w->findChild<QProgressBar*>(QStringLiteral("LongWorkBar"))->isHidden();
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
            QApplication::sendEvent(w->prgm_select, &typed);
            clickHeld = !w->prgm_select->text().contains('A');
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w->PaintBox1, &escape);
        });
        w.Messages.clear();  // the start's: no extensions.txt here
        QVERIFY(w->ChooseFile("LONG.NC"));
        QVERIFY(busySeen);
        QVERIFY(clickHeld);
        QVERIFY(w->long_work_->Cancelled());
        QCOMPARE(w.Messages, QStringList{QStringLiteral("Dessin annulé : ce qui était dessiné est gardé")});
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(w->findChild<QProgressBar*>(QStringLiteral("LongWorkBar"))->isHidden());
        const std::int64_t drawn = w->session.Budget.HitsDrawn;
        QVERIFY2(drawn > 0 && drawn < 2'000'000, qPrintable(QString::number(drawn)));
        QVERIFY(!AllWhite(PictureOf(w->session.Drawing.DrawingBitmap.Pixels())));

        // Run again without Échap: the whole run, to its budget.
        w.Messages.clear();
        w->Recharger1->trigger();
        QVERIFY(!w->long_work_->Cancelled());
        QCOMPARE(w.Messages, QStringList{QStringLiteral("Programme interrompu : trop de coups")});
    }
};

QTEST_MAIN(LongWorkTest)
#include "long_work_test.moc"
