// Pan, zoom, the default view button and the cursor read-out.
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "ui/view_readout.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

class ViewControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = std::make_unique<WindowInFolder>(FixtureFolder("shop"));
        QVERIFY((*window_)->ChooseFile("DIALOG.NC"));
    }
    void cleanup() { window_.reset(); }

    void panClicks_data() {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("origin");
        QTest::newRow("three clicks") << 3 << 75;
        QTest::newRow("forty clicks, no digit grouping") << 40 << 1000;
        QTest::newRow("stays at the end") << 130 << 3000;
    }
    void panClicks() {
        QFETCH(int, clicks);
        QFETCH(int, origin);
        Tperfoview& w = **window_;
        for (int k = 0; k < clicks; ++k) w.UpDown1->Click(UpDown::Button::Up);
        QCOMPARE(w.session.Drawing.View.ViewOriginX, origin);
        QCOMPARE(w.ed_xpos->text(), QString::number(origin));
        QVERIFY(w.Timer1->isActive());
    }

    // Below 0, so that the clamps and the origin markers on the sheet's edges show whole, down
    // to -1000.
    void panDownStopsAtMinus1000() {
        Tperfoview& w = **window_;
        w.UpDown2->Click(UpDown::Button::Up);
        w.UpDown2->Click(UpDown::Button::Down);
        w.UpDown2->Click(UpDown::Button::Down);
        QCOMPARE(w.session.Drawing.View.ViewOriginY, -25.0);
        QCOMPARE(w.ed_ypos->text(), QStringLiteral("-25"));
        for (int k = 0; k < 50; ++k) w.UpDown2->Click(UpDown::Button::Down);
        QCOMPARE(w.session.Drawing.View.ViewOriginY, -1000.0);
        QCOMPARE(w.ed_ypos->text(), QStringLiteral("-1000"));
    }

    // A decimal typed with a point or a comma is where the arrows start from; the box shows
    // the new origin to 0.1 mm.
    void typedDecimalPan_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("origin");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point") << "12.5" << 37.5 << "37.5";
        QTest::newRow("comma") << "12,5" << 37.5 << "37.5";
        QTest::newRow("negative, shown to 0.1 mm, halves to even") << "-100.25" << -75.2 << "-75.2";
        QTest::newRow("whole") << "100" << 125.0 << "125";
    }
    void typedDecimalPan() {
        QFETCH(QString, typed);
        QFETCH(double, origin);
        QFETCH(QString, shown);
        Tperfoview& w = **window_;
        w.ed_xpos->setText(typed);
        w.UpDown1->Click(UpDown::Button::Up);
        QCOMPARE(w.session.Drawing.View.ViewOriginX, origin);
        QCOMPARE(w.ed_xpos->text(), shown);
    }

    // A number typed in the pan box is where the next click starts from.
    void typedPanIsTakenByTheArrows() {
        Tperfoview& w = **window_;
        w.ed_ypos->setText("500");
        QVERIFY(w.session.Drawing.View.ViewOriginY == 0);  // typing alone triggers nothing
        w.UpDown2->Click(UpDown::Button::Up);
        QCOMPARE(w.session.Drawing.View.ViewOriginY, 525);
        w.ed_ypos->setText("abc");
        w.UpDown2->Click(UpDown::Button::Up);
        QCOMPARE(w.session.Drawing.View.ViewOriginY, 550);
    }

    // The Up and Down keys in a pan box click its arrows.
    void arrowKeysInThePanBox() {
        Tperfoview& w = **window_;
        QTest::keyClick(w.ed_xpos, Qt::Key_Up);
        QTest::keyClick(w.ed_xpos, Qt::Key_Up);
        QTest::keyClick(w.ed_xpos, Qt::Key_Down);
        QCOMPARE(w.session.Drawing.View.ViewOriginX, 25);
        QCOMPARE(w.ed_xpos->text(), QStringLiteral("25"));
    }

    void zoom_data() {
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::addColumn<QString>("readout");
        QTest::addColumn<double>("scale");
        QTest::newRow("10 to 11") << 1 << 0 << " 1.10" << 1.1;
        QTest::newRow("down to 1") << 0 << 12 << " 0.10" << 0.1;
        QTest::newRow("up to 200") << 195 << 0 << "20.00" << 20.0;
    }
    void zoom() {
        QFETCH(int, up);
        QFETCH(int, down);
        QFETCH(QString, readout);
        QFETCH(double, scale);
        Tperfoview& w = **window_;
        for (int k = 0; k < up; ++k) w.UD_echelle->Click(UpDown::Button::Up);
        for (int k = 0; k < down; ++k) w.UD_echelle->Click(UpDown::Button::Down);
        QCOMPARE(w.ed_echelle->text(), readout);
        QCOMPARE(static_cast<double>(w.session.Drawing.View.ViewScale), scale);
        QCOMPARE(w.session.Drawing.View.ViewScale, static_cast<long double>(w.UD_echelle->Position()) * 0.1L);
    }

    // The picture after pan and zoom is the command-line tool's with the same settings.
    void pannedAndZoomedPictureMatchesRender() {
        Tperfoview& w = **window_;
        for (int k = 0; k < 3; ++k) w.UpDown1->Click(UpDown::Button::Up);
        w.UpDown2->Click(UpDown::Button::Up);
        for (int k = 0; k < 5; ++k) w.UD_echelle->Click(UpDown::Button::Up);
        WaitForTick(w);
        const QImage expected = RenderWithCli(FixtureFolder("shop") + "/DIALOG.NC",
                                              {"--zoom", "15", "--x", "75", "--y", "25"});
        QVERIFY(!expected.isNull());
        QCOMPARE(w.PaintBox1->Picture(), expected);
    }

    void scaleOneBringsBackTheStartView() {
        Tperfoview& w = **window_;
        const QImage start = w.PaintBox1->Picture();
        for (int k = 0; k < 4; ++k) w.UpDown1->Click(UpDown::Button::Up);
        w.UpDown2->Click(UpDown::Button::Up);
        w.UD_echelle->Click(UpDown::Button::Down);
        w.SpeedButton1->click();
        const ViewTransform& view = w.session.Drawing.View;
        QCOMPARE(view.ViewOriginX, 0.0);
        QCOMPARE(view.ViewOriginY, 0.0);
        QCOMPARE(view.ViewScale, 1.0L);
        QCOMPARE(w.UpDown1->Position(), 0);
        QCOMPARE(w.UpDown2->Position(), 0);
        QCOMPARE(w.UD_echelle->Position(), 10);
        QCOMPARE(w.ed_xpos->text(), QStringLiteral("0"));
        QCOMPARE(w.ed_ypos->text(), QStringLiteral("0"));
        QCOMPARE(w.ed_echelle->text(), QStringLiteral(" 1.00"));
        WaitForTick(w);
        QCOMPARE(w.PaintBox1->Picture(), start);
    }

    void viewChangeWithoutAProgramLeavesWhite() {
        Tperfoview& w = **window_;
        QVERIFY(w.ChooseFile("NOTES.BAK"));
        w.UD_echelle->Click(UpDown::Button::Up);
        WaitForTick(w);
        QVERIFY(AllWhite(w.PaintBox1->Picture()));
    }

    void cursorReadout_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("panX");
        QTest::addColumn<int>("panY");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("text");
        QTest::newRow("default view, top left") << 10 << 0 << 0 << QPoint(0, 0) << "x =     0.0   y =   610.0";
        QTest::newRow("zoom 2, pan (100, 50)") << 20 << 100 << 50 << QPoint(10, 600) << "x =   105.0   y =    55.0";
        QTest::newRow("zoom 0.1, a wide number") << 1 << 3000 << 1500 << QPoint(609, 0)
                                                 << "x =  9090.0   y =  7600.0";
    }
    void cursorReadout() {
        QFETCH(int, zoom);
        QFETCH(int, panX);
        QFETCH(int, panY);
        QFETCH(QPoint, pixel);
        QFETCH(QString, text);
        Tperfoview& w = **window_;
        w.session.Drawing.View.ViewScale = ScaleOfZoomPosition(zoom);
        w.session.Drawing.View.ViewOriginX = panX;
        w.session.Drawing.View.ViewOriginY = panY;
        w.PaintBox1MouseMove(pixel.x(), pixel.y());
        QCOMPARE(w.sourix->text(), text);
    }

    // The mouse over the paint box writes the read-out, without drawing.
    void mouseMoveOverThePaintBox() {
        Tperfoview& w = **window_;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 110), w.PaintBox1->mapToGlobal(QPointF(20, 110)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.PaintBox1, &move);
        QCOMPARE(w.sourix->text(), QStringLiteral("x =    20.0   y =   500.0"));
    }

    // An arrow held down repeats. When its redraw opens a message box, the box's event loop
    // must not let the repeating arrow start the redraw again inside the one still running:
    // boxes would pile up one in the other without end, each on a drawing made anew under
    // the run that has not finished.
    void heldArrowDoesNotRedrawInsideAMessage() {
        QDir::setCurrent(FixtureFolder("messages"));
        int depth = 0;
        int deepest = 0;
        QStringList messages;
        Tperfoview w([&](const QString& text) {
            messages << text;
            ++depth;
            deepest = std::max(deepest, depth);
            QTest::qWait(400);  // the event loop a modal box runs
            --depth;
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.ChooseFile("BADTOOL.NC"));
        messages.clear();
        deepest = 0;

        QToolButton* up = nullptr;
        for (QToolButton* arrow : w.UD_echelle->findChildren<QToolButton*>())
            if (arrow->arrowType() == Qt::UpArrow) up = arrow;
        QVERIFY(up != nullptr);
        QTest::mousePress(up, Qt::LeftButton);
        QTest::qWait(up->autoRepeatDelay() + 4 * up->autoRepeatInterval());
        // The release the box took away from the arrow.
        QTest::qWait(600);
        QCOMPARE(deepest, 1);
        QVERIFY(!up->isDown());
        const int position = w.UD_echelle->Position();
        QCOMPARE(messages.size(), position - 10);
        QTest::qWait(600);
        QCOMPARE(w.UD_echelle->Position(), position);  // the arrow repeats no more
        QCOMPARE(w.ed_echelle->text(), QString::fromStdString(ScaleReadout(ScaleOfZoomPosition(position))));
    }

private:
    std::unique_ptr<WindowInFolder> window_;
};

QTEST_MAIN(ViewControlsTest)
#include "view_controls_test.moc"
