// At a device pixel ratio of 2 (QT_SCALE_FACTOR, set before the application starts): the
// picture is made at the drawing area's physical size and shown one pixel to one, the drawing
// keeps the size a zoom gives it on an ordinary screen (twice as fine: the command-line tool's
// picture at twice the zoom and size), the mouse lands where it points, and the overlay's lines
// keep their width in device-independent pixels.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

#include "ui/pick_index.h"
#include "ui/view_readout.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

constexpr double kRatio = 2;

void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, QPointF at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void Wheel(QWidget* widget, QPointF at, int notches) {
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Where the widget's own (device-independent) coordinates show world (x, y).
QPointF LogicalOfWorld(const ViewTransform& view, double x, double y) {
    return QPointF(static_cast<double>((x - view.ViewOriginX) * view.ViewScale),
                   static_cast<double>(view.Height - (y - view.ViewOriginY) * view.ViewScale)) /
           kRatio;
}

QString Exact(double value) { return QString::number(value, 'g', 17); }

// The command-line tool's picture of the window's view: twice the zoom, at the picture's size.
QImage RenderOfView(Tperfoview& w, const QString& file) {
    const ViewTransform& view = w.session.Drawing.View;
    return RenderWithCli(file, {"--zoom", QString::number(2 * w.UD_echelle->Position()), "--x",
                                Exact(view.ViewOriginX), "--y", Exact(view.ViewOriginY), "--size",
                                QStringLiteral("%1x%2").arg(w.session.Drawing.PictureWidth).arg(w.session.Drawing.PictureHeight)});
}

// The longest run of magenta pixels on row `y`.
int LongestMagentaRun(const QImage& image, int y) {
    int longest = 0;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        run = image.pixel(x, y) == qRgb(255, 0, 255) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { window_.reset(); }

    void pictureAtThePhysicalSizeShownOneToOne() {
        Tperfoview& w = Open("shop", "DIALOG.NC");
        QCOMPARE(w.PaintBox1->PixelRatio(), kRatio);
        QCOMPARE(w.PaintBox1->Picture().size(), QSize(1220, 1220));
        QCOMPARE(w.session.Drawing.View.ViewScale, 2 * ScaleOfZoomPosition(10));
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, FixtureFolder("shop") + "/DIALOG.NC"));
        // On the screen, each picture pixel is one physical pixel: nothing scaled.
        QImage screen = w.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), QSize(1220, 1220));
        screen.setDevicePixelRatio(1);
        QCOMPARE(screen, w.PaintBox1->Picture());
    }

    // The wheel keeps the world point under the cursor; the arrows and the read-out count in
    // zoom positions as on any screen.
    void zoomAsSeenOnAnOrdinaryScreen() {
        Tperfoview& w = Open("shop", "DIALOG.NC");
        const QPointF at(100, 255);  // device-independent pixels
        const QPointF before(static_cast<double>(ToWorldX(w.session.Drawing.View, at.x() * kRatio)),
                             static_cast<double>(ToWorldY(w.session.Drawing.View, at.y() * kRatio)));
        Wheel(w.PaintBox1, at, 1);
        QCOMPARE(w.UD_echelle->Position(), 12);
        QCOMPARE(w.session.Drawing.View.ViewScale, 2 * ScaleOfZoomPosition(12));
        QCOMPARE(w.ed_echelle->text(), QString::fromStdString(ScaleReadout(ScaleOfZoomPosition(12))));
        QVERIFY(std::abs(ToWorldX(w.session.Drawing.View, at.x() * kRatio) - before.x()) < 1e-9);
        QVERIFY(std::abs(ToWorldY(w.session.Drawing.View, at.y() * kRatio) - before.y()) < 1e-9);
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, FixtureFolder("shop") + "/DIALOG.NC"));
        w.UD_echelle->Click(UpDown::Button::Up);
        QCOMPARE(w.session.Drawing.View.ViewScale, 2 * ScaleOfZoomPosition(13));
        QCOMPARE(w.ed_echelle->text(), QString::fromStdString(ScaleReadout(ScaleOfZoomPosition(13))));
        w.SpeedButton1->click();
        QCOMPARE(w.session.Drawing.View.ViewScale, 2 * ScaleOfZoomPosition(10));
        // The buttons' picture is shown at the refresh's next tick, late on a loaded machine.
        const QImage home = RenderOfView(w, FixtureFolder("shop") + "/DIALOG.NC");
        QTRY_COMPARE_WITH_TIMEOUT(w.PaintBox1->Picture(), home, 5000);
    }

    // F shows the whole sheet and every hit inside the picture, as at a ratio of 1.
    void fitShowsEverything() {
        Tperfoview& w = Open("picking", "PICK.NC");
        QTest::keyClick(w.PaintBox1, Qt::Key_F);
        const ViewTransform& view = w.session.Drawing.View;
        const QRectF area(0, 0, 610, 610);
        const PickIndex& index = w.Picking();
        for (const std::int32_t k : index.AllItems()) {
            const PickBox box = BoxOf(index.Item(k));
            QVERIFY(area.contains(LogicalOfWorld(view, box.MinX, box.MinY)));
            QVERIFY(area.contains(LogicalOfWorld(view, box.MaxX, box.MaxY)));
        }
        QVERIFY(area.contains(LogicalOfWorld(view, 0, 0)));
        QVERIFY(area.contains(LogicalOfWorld(view, 500, 400)));
        // A 500 mm sheet over most of the 610 pixels: the zoom of an ordinary screen.
        QCOMPARE(w.UD_echelle->Position(), 11);
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, FixtureFolder("picking") + "/PICK.NC"));
    }

    // A click where a hit is seen picks it; its outline is 2 device-independent pixels wide,
    // 4 physical ones.
    void clickPicksWhereItPointsAndOutlinesKeepTheirWidth() {
        Tperfoview& w = Open("picking", "PICK.NC");
        const ViewTransform& view = w.session.Drawing.View;
        Click(w.PaintBox1, LogicalOfWorld(view, 102.5, 100.5));
        QCOMPARE(w.HighlightedBlock(), 2);
        QCOMPARE(w.editeur->textCursor().blockNumber(), 2);
        QCOMPARE(w.PaintBox1->Overlay().Outlines.size(), std::size_t{1});
        const QImage screen = w.PaintBox1->grab().toImage();
        QCOMPARE(screen.size(), QSize(1220, 1220));
        const int row = static_cast<int>(std::lround(LogicalOfWorld(view, 105, 100).y() * kRatio));
        QVERIFY2(std::abs(LongestMagentaRun(screen, row) - 4) <= 1, qPrintable(QString::number(LongestMagentaRun(screen, row))));
        // The hover and the read-out: the world under the cursor.
        SendMouse(w.PaintBox1, QEvent::MouseMove, LogicalOfWorld(view, 200, 200), Qt::NoButton, Qt::NoButton);
        QVERIFY(w.Lb_statut->text().startsWith(QStringLiteral("T2 RE 20 x 5 à 45° — (200.0, 200.0)")));
        QCOMPARE(w.sourix->text(), QString::fromStdString(CursorReadout(view, 400, 820)));
    }

private:
    Tperfoview& Open(const char* folder, const char* file) {
        window_ = std::make_unique<WindowInFolder>(FixtureFolder(folder));
        Tperfoview& w = **window_;
        w.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&w)); }();
        [&] { QTRY_COMPARE(w.PaintBox1->size(), QSize(610, 610)); }();
        [&] { QVERIFY(w.ChooseFile(QString::fromLatin1(file))); }();
        return w;
    }

    std::unique_ptr<WindowInFolder> window_;
};

int main(int argc, char** argv) {
    // Before the application exists: the screens' ratio is read once.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"
