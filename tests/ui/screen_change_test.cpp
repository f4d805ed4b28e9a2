// The window moved to a screen of another device pixel ratio: the drawing is made again at the
// new ratio from its display list (the program is not run again), at the physical size of the
// area, the zoom the same to the eye; and back. Two screens of the offscreen platform, of
// ratios 1 and 2, set up before the application starts.
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "ui/view_readout.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

// The command-line tool's picture of the window's view at `ratio`: the zoom times the ratio,
// at the picture's size.
QImage RenderOfView(Tperfoview& w, const QString& file, int ratio) {
    const ViewTransform& view = w.session.Drawing.View;
    const QString size = QStringLiteral("%1x%2")
                             .arg(w.session.Drawing.PictureWidth)
                             .arg(w.session.Drawing.PictureHeight);
    return RenderWithCli(file, {"--zoom", QString::number(ratio * w.UD_echelle->Position()), "--x",
                                QString::number(view.ViewOriginX, 'g', 17), "--y",
                                QString::number(view.ViewOriginY, 'g', 17), "--size", size});
}

QScreen* ScreenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) return screen;
    }
    return nullptr;
}

}  // namespace

class ScreenChangeTest : public QObject {
    Q_OBJECT

  private slots:
    void theScreensAreThere() {
        QVERIFY(ScreenOfRatio(1) != nullptr);
        QVERIFY(ScreenOfRatio(2) != nullptr);
    }

    void aScreenOfAnotherRatioRedrawsFromTheList() {
        WindowInFolder window(FixtureFolder("shop"));
        Tperfoview& w = *window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.windowHandle()->setScreen(ScreenOfRatio(1));
        QTRY_COMPARE(w.PaintBox1->size(), QSize(610, 610));
        QVERIFY(w.ChooseFile(QStringLiteral("DIALOG.NC")));
        const QString file = FixtureFolder("shop") + "/DIALOG.NC";
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, file, 1));
        const std::uint64_t generation = w.session.Drawing.List.Generation;
        const std::size_t items = w.session.Drawing.List.Items.size();

        for (const int ratio : {2, 1}) {
            w.windowHandle()->setScreen(ScreenOfRatio(ratio));
            QTRY_COMPARE(w.PaintBox1->Picture().size(), QSize(610 * ratio, 610 * ratio));
            QCOMPARE(w.PaintBox1->size(), QSize(610, 610));
            QCOMPARE(w.session.Drawing.View.ViewScale, ratio * ScaleOfZoomPosition(10));
            QCOMPARE(w.UD_echelle->Position(), 10);
            QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, file, ratio));
            // Replayed, not run again: the list is the one the load recorded.
            QCOMPARE(w.session.Drawing.List.Generation, generation);
            QCOMPARE(w.session.Drawing.List.Items.size(), items);
        }
    }

    // A ratio that changes with no signal the box hears (here the window's screen change kept
    // from it) is seen at the next paint.
    void aPaintAtAnotherRatioAsksForTheNewPicture() {
        WindowInFolder window(FixtureFolder("shop"));
        Tperfoview& w = *window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.windowHandle()->setScreen(ScreenOfRatio(1));
        QTRY_COMPARE(w.PaintBox1->size(), QSize(610, 610));
        QVERIFY(w.ChooseFile(QStringLiteral("DIALOG.NC")));
        QVERIFY(QObject::disconnect(w.windowHandle(), &QWindow::screenChanged, w.PaintBox1, nullptr));
        w.windowHandle()->setScreen(ScreenOfRatio(2));
        w.PaintBox1->repaint();
        QTRY_COMPARE(w.PaintBox1->Picture().size(), QSize(1220, 1220));
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, FixtureFolder("shop") + "/DIALOG.NC", 2));
    }
};

int main(int argc, char** argv) {
    // Before the application exists: the platform reads its screens once.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [
        {"name": "ordinary", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "fine", "x": 1600, "y": 0, "width": 3200, "height": 2400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    ScreenChangeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_change_test.moc"
