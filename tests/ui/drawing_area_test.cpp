// The drawing area answers the mouse and the keyboard: wheel zoom about the cursor, drags,
// keys, the fit of "Tout voir"; a click picks the hit on top and selects its line, the editor's
// line and the step mode highlight every hit of their block, hovering and measuring show in the
// status bar. Every view reached is the command-line tool's picture of the same view.
#include <cmath>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

#include "ui/hit_description.h"
#include "ui/pick_index.h"
#include "ui/view_navigation.h"
#include "ui/view_readout.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

// Sends one mouse event straight to the widget. sendEvent does not queue, so the widget has dealt
// with it when this returns and a test can check the result at once. button is the one that
// changed; buttons is what is held once the event has happened, so a press lists its own button
// and a release no longer does.
void SendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// A press, four moves at the quarters of the way, then a release at the last move's place. From
// (100, 100) to (160, 130) the moves land on (115, 107.5), (130, 115), (145, 122.5) and (160,
// 130). The modifiers go with each event, so Shift counts as held from the press to the release.
void Drag(QWidget* widget, QPointF from, QPointF to, Qt::MouseButton button,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(widget, QEvent::MouseButtonPress, from, button, button, modifiers);
    // A move changes no button, hence NoButton, while the held one stays in buttons. step / 4.0
    // keeps the last point at to itself.
    for (int step = 1; step <= 4; ++step)
        SendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::NoButton, button, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
}

// Press and release at one point with no move between them, which is what tells a click from a
// drag here.
void Click(QWidget* widget, QPointF at) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// One event carries the whole turn: a notch is 120 units of angle delta, so 20 notches arrive as a
// single delta of 2400 and -1 as -120. The pixel delta stays empty, as with a plain wheel mouse.
void Wheel(QWidget* widget, QPointF at, int notches) {
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// 17 significant digits bring a double back unchanged from its text, so a view origin loses
// nothing on the command line. With fewer digits the two pictures could differ by a pixel.
QString Exact(double value) { return QString::number(value, 'g', 17); }

// The command-line tool's picture of the window's current view.
QImage RenderOfView(Tperfoview& w, const QString& file) {
    // The zoom goes over as the integer position of UD_echelle, not as the scale; the origin and
    // the picture size come from the session, so call this after the view has reached the state
    // under test.
    const ViewTransform& view = w.session.Drawing.View;
    return RenderWithCli(file, {"--zoom", QString::number(w.UD_echelle->Position()), "--x", Exact(view.ViewOriginX),
                                "--y", Exact(view.ViewOriginY), "--size",
                                QStringLiteral("%1x%2").arg(w.session.Drawing.PictureWidth).arg(w.session.Drawing.PictureHeight)});
}

// World y grows upwards and pixel y downwards, so y is turned over with the view's height. At
// scale 1 and origin 0 in a picture 610 high, the world point (100, 100) is the pixel (100, 510).
QPointF PixelOfWorld(const ViewTransform& view, double x, double y) {
    return {static_cast<double>((x - view.ViewOriginX) * view.ViewScale),
            static_cast<double>(view.Height - (y - view.ViewOriginY) * view.ViewScale)};
}

// The way back goes through the program's own ToWorldX and ToWorldY, so a test that maps a point
// to a pixel and back checks them against PixelOfWorld.
QPointF WorldOfPixel(const ViewTransform& view, QPointF at) {
    return {static_cast<double>(ToWorldX(view, at.x())), static_cast<double>(ToWorldY(view, at.y()))};
}

// Compares whole lines and gives the first match, counted from 0 like the editor's block numbers;
// a line that occurs twice is found at its first place. -1 means no such line, so callers check
// the result before using it.
std::int32_t BlockOfLine(const Tperfoview& w, const char* text) {
    const auto& lines = w.session.Program.ProgramLines();
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == text) return static_cast<std::int32_t>(k);
    return -1;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot named like a test with _data appended fills that
// test's table, and the test then runs once for each row, so the two names must change together.
class DrawingAreaTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this by name after each test and each table row, also when a check has ended
    // the test early. The next row thus starts from a new window, with no zoom, highlight or ruler
    // left over.
    void cleanup() { window_.reset(); }

    // --- Navigation -------------------------------------------------------------------------

    void wheelZoomsAboutTheCursor_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("notches");
        QTest::addColumn<int>("position");
        QTest::newRow("in at a hit") << QPointF(100, 510) << 1 << 12;  // 10 x 1.25 = 12.5, to even
        // Each notch rounds before the next: 10 gives 12, then 12 x 1.25 = 15. Both notches in one
        // step would give 15.625 and so 16.
        QTest::newRow("in twice, lower right") << QPointF(600, 600) << 2 << 15;
        QTest::newRow("out at the top left") << QPointF(3, 2) << -1 << 8;
        // Going out divides: 10 / 1.25 = 8, then 8 / 1.25 = 6.4, rounded to 6.
        QTest::newRow("out twice at the centre") << QPointF(305, 305) << -2 << 6;
        // More notches than needed: 12, 15, 19, 24, 30, 38, 48, 60, 75, 94, 118, 148, 185, and the
        // next one stops at the limit of 200, where the rest of the turn must leave it.
        QTest::newRow("in to the largest") << QPointF(200, 400) << 20 << 200;
    }
    void wheelZoomsAboutTheCursor() {
        QFETCH(QPointF, at);
        QFETCH(int, notches);
        QFETCH(int, position);
        Tperfoview& w = Open("shop", "DIALOG.NC");
        // Read before the wheel turns, since the session's view changes in place. The same pixel
        // must show the same world point afterwards.
        const QPointF before = WorldOfPixel(w.session.Drawing.View, at);
        Wheel(w.PaintBox1, at, notches);
        QCOMPARE(w.UD_echelle->Position(), position);
        QCOMPARE(w.session.Drawing.View.ViewScale, ScaleOfZoomPosition(position));
        QCOMPARE(w.ed_echelle->text(), QString::fromStdString(ScaleReadout(ScaleOfZoomPosition(position))));
        const QPointF after = WorldOfPixel(w.session.Drawing.View, at);
        // A tolerance, not equality: the origin is worked out again from the cursor, and that
        // rounds in the last digits.
        QVERIFY(std::abs(after.x() - before.x()) < 1e-9);
        QVERIFY(std::abs(after.y() - before.y()) < 1e-9);
        QCOMPARE(w.ed_xpos->text(), QString::fromStdString(PanText(w.session.Drawing.View.ViewOriginX)));
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, FixtureFolder("shop") + "/DIALOG.NC"));
    }

    // Left or middle button: the picture follows the mouse pixel for pixel, below 0 too.
    void dragPansPixelForPixel_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::newRow("left, right and down") << int(Qt::LeftButton) << 10 << QPointF(100, 100) << QPointF(160, 130);
        QTest::newRow("middle, zoomed in") << int(Qt::MiddleButton) << 25 << QPointF(300, 300) << QPointF(250, 380);
    }
    void dragPansPixelForPixel() {
        QFETCH(int, button);
        QFETCH(int, zoom);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        Tperfoview& w = Open("shop", "DIALOG.NC");
        while (w.UD_echelle->Position() < zoom) w.UD_echelle->Click(UpDown::Button::Up);
        // The world point under the mouse at the press. Panning is right when this same point lies
        // under the release, whatever the scale.
        const QPointF grabbed = WorldOfPixel(w.session.Drawing.View, from);
        Drag(w.PaintBox1, from, to, static_cast<Qt::MouseButton>(button));
        const QPointF under = WorldOfPixel(w.session.Drawing.View, to);
        QVERIFY(std::abs(under.x() - grabbed.x()) < 1e-9);
        QVERIFY(std::abs(under.y() - grabbed.y()) < 1e-9);
        // At position 10 the first row moves the picture 60 pixels to the right, which takes the
        // origin from 0 to -60. The second row drags to the left, so its x origin rises and this
        // check does not apply.
        if (from.x() < to.x()) QVERIFY(w.session.Drawing.View.ViewOriginX < 0);  // the pan went below 0
        QCOMPARE(w.HighlightedBlock(), -1);               // a drag is no click
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, FixtureFolder("shop") + "/DIALOG.NC"));
    }

    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("originX");
        QTest::addColumn<double>("originY");
        // The picture is 610 pixels wide and high, so its centre is pixel 305, at world 305 while
        // the scale is 1. At position 12 the scale is 1.2 and the centre keeps its point only if
        // the origin becomes 305 - 305 / 1.2, about 50.83. For position 8 the same sum gives
        // -76.25.
        QTest::newRow("+ at the centre") << int(Qt::Key_Plus) << 12 << 305 - 305 / 1.2 << 305 - 305 / 1.2;
        QTest::newRow("- at the centre") << int(Qt::Key_Minus) << 8 << 305 - 305 / 0.8 << 305 - 305 / 0.8;
        // A tenth of 610 pixels is 61, and at scale 1 that is 61 world units. The arrow moves the
        // view, not the picture: left lowers the x origin, and up raises the y origin because
        // world y points up.
        QTest::newRow("left, a tenth") << int(Qt::Key_Left) << 10 << -61.0 << 0.0;
        QTest::newRow("right") << int(Qt::Key_Right) << 10 << 61.0 << 0.0;
        QTest::newRow("up") << int(Qt::Key_Up) << 10 << 0.0 << 61.0;
        QTest::newRow("down") << int(Qt::Key_Down) << 10 << 0.0 << -61.0;
    }
    void keys() {
        QFETCH(int, key);
        QFETCH(int, position);
        QFETCH(double, originX);
        QFETCH(double, originY);
        Tperfoview& w = Open("shop", "DIALOG.NC");
        // The key goes to the drawing area itself, so the test does not depend on which control
        // has the focus.
        QTest::keyClick(w.PaintBox1, static_cast<Qt::Key>(key));
        QCOMPARE(w.UD_echelle->Position(), position);
        QVERIFY(std::abs(w.session.Drawing.View.ViewOriginX - originX) < 1e-9);
        QVERIFY(std::abs(w.session.Drawing.View.ViewOriginY - originY) < 1e-9);
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, FixtureFolder("shop") + "/DIALOG.NC"));
        // Home is the 1:1 button.
        QTest::keyClick(w.PaintBox1, Qt::Key_Home);
        // Exact comparisons here: Home sets the view anew, whatever the key before it did, so no
        // rounding is carried over.
        QCOMPARE(w.UD_echelle->Position(), 10);
        QCOMPARE(w.session.Drawing.View.ViewOriginX, 0.0);
        QCOMPARE(w.session.Drawing.View.ViewOriginY, 0.0);
    }

    // F and "Tout voir": the whole sheet and every hit, yellow ones included, inside the picture.
    void fitShowsEverything_data() {
        QTest::addColumn<QString>("file");
        for (const char* name : {"PLATINE.NC", "CAPOT.NC", "BRIDE.NC", "EQUERRE.NC", "PATTERNS.NC"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void fitShowsEverything() {
        QFETCH(QString, file);
        window_ = std::make_unique<WindowInFolder>(QStringLiteral(TOLESCOPE_EXAMPLES));
        Tperfoview& w = **window_;
        Show(w);
        QVERIFY(w.ChooseFile(file));
        for (int k = 0; k < 3; ++k) w.UpDown1->Click(UpDown::Button::Up);
        QTest::keyClick(w.PaintBox1, Qt::Key_F);
        // A reference to the session's view, not a copy: it follows later changes, which the
        // comparison at the end of this test relies on.
        const ViewTransform& view = w.session.Drawing.View;
        const QRectF picture(0, 0, w.session.Drawing.PictureWidth, w.session.Drawing.PictureHeight);
        const PickIndex& index = w.Picking();
        QVERIFY(!index.AllItems().empty());
        for (const std::int32_t k : index.AllItems()) {
            const PickItem item = index.Item(k);
            // The view only scales, shifts and turns y over, so a box stays upright on the screen.
            // If two opposite corners are inside the picture, the whole box is.
            const PickBox box = BoxOf(item);
            QVERIFY2(picture.contains(PixelOfWorld(view, box.MinX, box.MinY)) &&
                         picture.contains(PixelOfWorld(view, box.MaxX, box.MaxY)),
                     qPrintable(QStringLiteral("item %1").arg(item.Record)));
        }
        // The sheet is no pickable hit, so it is looked up in the trace records; its corners are
        // the world origin and (Length, Width).
        for (const TraceRecord& r : TraceRecords(w.session.Drawing.List)) {
            if (r.Op != ItemOp::Sheet) continue;
            QVERIFY(picture.contains(PixelOfWorld(view, 0, 0)));
            QVERIFY(picture.contains(PixelOfWorld(view, r.Length, r.Width)));
        }
        // "Tout voir" gives the same view.
        const ViewTransform fitted = view;
        // fitted keeps the view reached with F while view goes on following the session, so the
        // lines below compare the button's result with the key's.
        w.SpeedButton1->click();
        w.bt_tout_voir->click();
        QCOMPARE(view.ViewOriginX, fitted.ViewOriginX);
        QCOMPARE(view.ViewScale, fitted.ViewScale);
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, QStringLiteral(TOLESCOPE_EXAMPLES "/") + file));
    }

    // --- Picking and highlighting -----------------------------------------------------------

    // The exact shape, not its box: a 20 x 5 rectangle turned by 45 degrees and a 30 x 10
    // obround turned by 30, a tenth of a millimetre inside and outside.
    void shapeContainsPoint_data() {
        // u runs along the shape's length and v across it, both from its centre and before the
        // turn. The rows can thus be read without the angle, which the test applies itself.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("v");
        QTest::addColumn<bool>("inside");
        const int rect = int(PickKind::Rect);
        const int obround = int(PickKind::Obround);
        const double d = 0.1;
        QTest::newRow("rect, along its length, inside") << rect << 10 - d << 0.0 << true;
        QTest::newRow("rect, along its length, outside") << rect << 10 + d << 0.0 << false;
        // Half of the width 5 is 2.5, so 2.4 is inside and, in the next row, -2.6 is outside.
        QTest::newRow("rect, across, inside") << rect << 0.0 << 2.5 - d << true;
        QTest::newRow("rect, across, outside") << rect << 0.0 << -2.5 - d << false;
        QTest::newRow("rect, corner, inside") << rect << 10 - d << -2.5 + d << true;
        QTest::newRow("obround, tip, inside") << obround << -15 + d << 0.0 << true;
        QTest::newRow("obround, tip, outside") << obround << 15 + d << 0.0 << false;
        // The obround's end arcs have radius 5 about (10, 0) and (-10, 0). This point lies 4.9
        // from the first centre at 45 degrees, the later one 5.1. That one is at about (13.6,
        // -3.6), well within the 15 by 5 half sizes, so a box test alone would accept it.
        QTest::newRow("obround, end arc, inside") << obround << 10 + (5 - d) / std::sqrt(2.0) << (5 - d) / std::sqrt(2.0)
                                                  << true;
        // Inside its box, outside its rounded end.
        QTest::newRow("obround, end arc, outside") << obround << 10 + (5 + d) / std::sqrt(2.0)
                                                   << -(5 + d) / std::sqrt(2.0) << false;
        QTest::newRow("obround, side, inside") << obround << 0.0 << 5 - d << true;
    }
    void shapeContainsPoint() {
        QFETCH(int, kind);
        QFETCH(double, u);
        QFETCH(double, v);
        QFETCH(bool, inside);
        PickItem item;
        item.Kind = static_cast<PickKind>(kind);
        item.X = 200;
        item.Y = 150;
        item.Length = kind == int(PickKind::Rect) ? 20 : 30;
        item.Width = kind == int(PickKind::Rect) ? 5 : 10;
        item.Angle = kind == int(PickKind::Rect) ? 45 : 30;
        const double a = item.Angle * 3.14159265358979323846 / 180;
        // Turns (u, v) by the angle and moves it to the shape's centre. For the rectangle, u = 9.9
        // and v = 0 at 45 degrees become about (207, 157).
        const double x = item.X + u * std::cos(a) - v * std::sin(a);
        const double y = item.Y + u * std::sin(a) + v * std::cos(a);
        // Tolerance 0, since the points are only 0.1 from the outline and any wider margin would
        // turn the outside rows into hits.
        QCOMPARE(ItemContains(item, x, y, 0), inside);
        // The index answers the same through its grid, among many other hits.
        DisplayList list;
        const std::uint8_t white = list.ColourId(kWhite);
        // A field of 50 by 40 round hits, 40 apart, with centres from x = 500 to 2460 and y = 0 to
        // 1560. None comes near the shape at (200, 150), so they fill the index without ever being
        // the answer.
        for (int k = 0; k < 2000; ++k) {
            DisplayItem other;
            other.Op = ItemOp::Round;
            other.X = (k % 50) * 40.0 + 500;
            other.Y = (k / 50) * 40.0;
            other.Ref = list.ShapeId(ItemShape{ItemOp::Round, 10});
            other.Fill = white;
            list.Add(other);
        }
        // Added after the 2000 round hits, numbered 0 to 1999, so its record number is 2000, the
        // value a successful pick must return.
        DisplayItem hit;
        hit.Op = static_cast<PickKind>(kind) == PickKind::Rect ? ItemOp::Rect : ItemOp::Obround;
        hit.X = item.X;
        hit.Y = item.Y;
        hit.Ref = list.ShapeId(ItemShape{hit.Op, item.Length, item.Width, item.Angle});
        hit.Fill = white;
        list.Add(hit);
        PickIndex index;
        index.Build(list);
        QCOMPARE(index.Pick(x, y, 0), inside ? 2000 : -1);
    }

    // The pick through the grid is the plain scan of every item from the last drawn, at points
    // all over each example (layouts, macros and loops draw hits over others).
    void pickIsTheScanOfEveryItem_data() {
        QTest::addColumn<QString>("file");
        for (const char* name : {"PLATINE.NC", "CAPOT.NC", "BRIDE.NC", "EQUERRE.NC", "PATTERNS.NC"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void pickIsTheScanOfEveryItem() {
        QFETCH(QString, file);
        window_ = std::make_unique<WindowInFolder>(QStringLiteral(TOLESCOPE_EXAMPLES));
        Tperfoview& w = **window_;
        Show(w);
        QVERIFY(w.ChooseFile(file));
        const PickIndex& index = w.Picking();
        // The plain scan below walks this list backwards, so it counts on the items being in
        // drawing order.
        const std::vector<std::int32_t> all = index.AllItems();
        std::vector<PickItem> items;
        for (const std::int32_t k : all) items.push_back(index.Item(k));
        const PickBox bounds = index.Bounds();
        int picked = 0;
        // A grid of 201 by 201 points from edge to edge of the bounds, so the borders themselves
        // are tried too.
        for (int i = 0; i <= 200; ++i) {
            for (int j = 0; j <= 200; ++j) {
                const double x = bounds.MinX + (bounds.MaxX - bounds.MinX) * i / 200;
                const double y = bounds.MinY + (bounds.MaxY - bounds.MinY) * j / 200;
                std::int32_t scanned = -1;
                // Stops at the first item that holds the point; coming from the end of the list,
                // that is the one drawn last.
                for (auto item = items.rbegin(); item != items.rend() && scanned < 0; ++item)
                    if (ItemContains(*item, x, y, 0.5)) scanned = item->Record;
                QCOMPARE(index.Pick(x, y, 0.5), scanned);
                // Counts the points that met a hit. Without the check after the loops, an index
                // and a scan that both found nothing would agree everywhere and pass.
                picked += scanned >= 0;
            }
        }
        QVERIFY(picked > 100);
        // Each hit's own centre picks it or one drawn over it later.
        for (const PickItem& item : items) QVERIFY(index.Pick(item.X, item.Y, 0) >= item.Record);
    }

    // A hit drawn again and again at the same place by other blocks, a square among them: the
    // last one is picked, every block lights its own.
    void repeatedHitPicksTheLastDrawing() {
        DisplayList list;
        const std::uint8_t white = list.ColourId(kWhite);
        auto add = [&](ItemOp op, double x, double y, std::int32_t block, const ItemShape& shape) {
            DisplayItem item;
            item.Op = op;
            item.X = x;
            item.Y = y;
            item.Block = block;
            item.Ref = list.ShapeId(shape);
            item.Fill = white;
            list.Add(item);
        };
        // The blocks are numbered in the order of the calls, so each item's record equals its
        // block: rounds 0 to 39, the square 40, rounds 41 to 59.
        for (int k = 0; k < 40; ++k) add(ItemOp::Round, 100, 100, k, ItemShape{ItemOp::Round, 10});
        add(ItemOp::Rect, 100, 100, 40, ItemShape{ItemOp::Rect, 4, 4, 0});
        for (int k = 41; k < 60; ++k) add(ItemOp::Round, 100, 100, k, ItemShape{ItemOp::Round, 10});
        PickIndex index;
        index.Build(list);
        QCOMPARE(index.Pick(100, 100, 0), 59);
        // (104, 100) is within the rounds' radius of 5 but outside the square, whose half side is
        // 2; (106, 100) is outside both.
        QCOMPARE(index.Pick(104, 100, 0), 59);
        QCOMPARE(index.Pick(106, 100, 0), -1);
        for (const std::int32_t block : {0, 40, 59}) {
            // Sharing a place must not merge the hits: the first round, the square and the last
            // round each still belong to their own block alone.
            QCOMPARE(index.ItemsOfBlock(block).size(), std::size_t{1});
            QCOMPARE(index.ItemsOfBlock(block)[0], block);
        }
        QCOMPARE(index.ItemsMeeting(PickBox{99, 99, 101, 101, false}).size(), std::size_t{60});
    }

    // Overlapping hits: the one drawn last is on top. Its line is selected in the editor, whose
    // view opens, and the status bar describes it.
    void clickPicksTheHitOnTopAndSelectsItsLine() {
        Tperfoview& w = Open("picking", "PICK.NC");
        QVERIFY(w.rb_fich->isChecked());
        const ViewTransform& view = w.session.Drawing.View;
        // This point is about 2.55 from both (100, 100) and (105, 100), so it lies in two round
        // hits of diameter 10, and the later one wins.
        Click(w.PaintBox1, PixelOfWorld(view, 102.5, 100.5));
        QVERIFY(w.rb_ed->isChecked());
        QVERIFY(w.editeur->isVisible());
        // The editor counts its lines from 0 as the program does its blocks, so block 2 here is
        // "bloc 3" in the status text.
        QCOMPARE(w.editeur->textCursor().blockNumber(), 2);
        QCOMPARE(w.editeur->textCursor().selectedText(), w.editeur->document()->findBlockByNumber(2).text());
        QCOMPARE(w.HighlightedBlock(), 2);
        QCOMPARE(w.Lb_surlignes->text(), QStringLiteral("1 coup surligné"));
        // ProgramStart counts the lines of the file before the program's first block, so the third
        // block is line ProgramStart + 3 of the file.
        const int fileLine = w.session.Program.ProgramStart + 3;
        QCOMPARE(w.Lb_statut->text(), QStringLiteral("T1 RO 10 — (105.0, 100.0) — bloc 3, ligne %1 : X105.Y100.").arg(fileLine));
        // Only the first hit under the cursor: its own line.
        Click(w.PaintBox1, PixelOfWorld(view, 96, 100.5));
        QCOMPARE(w.HighlightedBlock(), 1);
        QCOMPARE(w.editeur->textCursor().blockNumber(), 1);
    }

    void hoverDescribesTheHitUnderTheCursor_data() {
        QTest::addColumn<QPointF>("world");
        QTest::addColumn<QString>("text");
        QTest::newRow("turned rectangle") << QPointF(200, 200) << "T2 RE 20 x 5 à 45° — (200.0, 200.0) — bloc 4, ligne %1 : X200.Y200.T2C45.";
        // The point is 12 and 6 from the centre. Turned back by 30 degrees that is about 13.4
        // along and -0.8 across, inside the end arc. Without the turn, 6 would exceed the half
        // width of 5, so this row fails if the angle is ignored.
        QTest::newRow("turned obround") << QPointF(312, 206) << "T3 OB 30 x 10 à 30° — (300.0, 200.0) — bloc 5, ligne %1 : X300.Y200.T3C30.";
        QTest::newRow("nothing") << QPointF(150, 300) << "";
    }
    void hoverDescribesTheHitUnderTheCursor() {
        QFETCH(QPointF, world);
        QFETCH(QString, text);
        Tperfoview& w = Open("picking", "PICK.NC");
        SendMouse(w.PaintBox1, QEvent::MouseMove, PixelOfWorld(w.session.Drawing.View, world.x(), world.y()),
                  Qt::NoButton, Qt::NoButton);
        // Takes the number between "bloc " and the next comma, so "bloc 4, ligne ..." gives 4; the
        // row needs no column of its own for it. That number counts from 1 and is added to
        // ProgramStart as it is.
        const int block = text.isEmpty() ? 0 : text.section(QStringLiteral("bloc "), 1).section(',', 0, 0).toInt();
        // The empty text is compared without arg, which warns when there is no %1 to fill.
        QCOMPARE(w.Lb_statut->text(), text.isEmpty() ? text : text.arg(w.session.Program.ProgramStart + block));
    }

    // A line inside a macro that a layout runs for each of its 4 x 4 parts: all 16 hits light
    // up; the overlay is on the screen only, never in the picture.
    void editorLineHighlightsEveryHitOfItsBlock() {
        window_ = std::make_unique<WindowInFolder>(QStringLiteral(TOLESCOPE_EXAMPLES));
        Tperfoview& w = **window_;
        Show(w);
        QVERIFY(w.ChooseFile("PLATINE.NC"));
        w.rb_ed->click();
        const std::int32_t block = BlockOfLine(w, "X120.Y10.");
        QVERIFY(block > 0);
        QTextCursor cursor(w.editeur->document()->findBlockByNumber(block));
        // Moving the cursor is all it takes to light the block; no click or key is sent to the
        // editor.
        w.editeur->setTextCursor(cursor);
        QCOMPARE(w.HighlightedBlock(), block);
        QCOMPARE(w.Picking().ItemsOfBlock(block).size(), std::size_t{16});
        QCOMPARE(w.Lb_surlignes->text(), QStringLiteral("16 coups surlignés"));
        QCOMPARE(w.PaintBox1->Overlay().Outlines.size(), std::size_t{16});
        WaitForTick(w);
        // No view options: the window still shows the view it opened with, and the tool's default
        // must be that same one.
        const QImage rendered = RenderWithCli(QStringLiteral(TOLESCOPE_EXAMPLES "/PLATINE.NC"));
        // Both the session's bitmap and the drawing area's picture are compared while the 16
        // outlines are lit, so an overlay painted into either one would show up as a difference.
        QCOMPARE(PictureOf(w.session.Drawing.DrawingBitmap.Pixels()), rendered);
        QCOMPARE(w.PaintBox1->Picture(), rendered);
        // On the screen, the outlines in magenta.
        const QImage screen = w.PaintBox1->grab().toImage();
        // Only pure magenta counts. The threshold of 320 asks for an average of 20 pixels per
        // outline, so a few stray pixels do not pass for sixteen outlines.
        int magenta = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x) magenta += screen.pixel(x, y) == qRgb(255, 0, 255);
        QVERIFY(magenta > 16 * 20);
        // Another line with no hit: none lit.
        w.editeur->setTextCursor(QTextCursor(w.editeur->document()->findBlockByNumber(0)));
        QCOMPARE(w.PaintBox1->Overlay().Outlines.size(), std::size_t{0});
    }

    // Step mode: the block's hits lit; a typed block number with Enter; Ctrl+Left and
    // Ctrl+Right.
    void stepModeHighlightsAndGoesToATypedBlock() {
        Tperfoview& w = Open("picking", "PICK.NC");
        w.rb_ed->click();
        w.UpDown3->Click(UpDown::Button::Up);
        QCOMPARE(w.UpDown3->Position(), 1);
        QCOMPARE(w.HighlightedBlock(), 1);
        QCOMPARE(w.PaintBox1->Overlay().Outlines.size(), std::size_t{1});
        // Typed numbers count from 1 and UpDown3 from 0, so 4 leads to position 3. Enter also
        // rewrites the field with the number and the block's text.
        w.ed_ligne_prog->setText(QStringLiteral("4"));
        QTest::keyClick(w.ed_ligne_prog, Qt::Key_Return);
        QCOMPARE(w.UpDown3->Position(), 3);
        QVERIFY(w.ed_ligne_prog->text().startsWith(QStringLiteral("4    X200.Y200.")));
        QCOMPARE(w.HighlightedBlock(), 3);
        // Sent to the drawing area, while the two Ctrl+Left go to the line field, where they would
        // normally move the text cursor by a word. The step keys must work from both places: 3 to
        // 4, then back to 2.
        QTest::keyClick(w.PaintBox1, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w.UpDown3->Position(), 4);
        QTest::keyClick(w.ed_ligne_prog, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyClick(w.ed_ligne_prog, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(w.UpDown3->Position(), 2);
        QCOMPARE(w.HighlightedBlock(), 2);
        QCOMPARE(w.PaintBox1->Overlay().Outlines.size(), std::size_t{1});
    }

    // Shift+drag, or a drag with "Mesure" on: the ends snap to hit centres within 6 pixels;
    // the ruler stays until the next click.
    void measureSnapsToHitCentres() {
        Tperfoview& w = Open("picking", "PICK.NC");
        const ViewTransform& view = w.session.Drawing.View;
        // The offsets are in pixels and stay within the 6 of the snap: (-3, -4) is 5 away and (-2,
        // 4) about 4.47.
        const QPointF from = PixelOfWorld(view, 100, 100) + QPointF(-3, -4);
        const QPointF to = PixelOfWorld(view, 300, 200) + QPointF(-2, 4);
        Drag(w.PaintBox1, from, to, Qt::LeftButton, Qt::ShiftModifier);
        QCOMPARE(w.session.Drawing.View.ViewOriginX, 0.0);  // no pan
        // The exact figures show that both ends snapped: from (100, 100) to (300, 200) the length
        // is the root of 200² + 100², 223.61, and the angle is 26.57 degrees. dY is positive
        // although the mouse went up the screen, because it is measured in world units.
        QCOMPARE(w.Lb_mesure->text(), QStringLiteral("Mesure : 223.61 mm — dX 200.00 — dY 100.00 — angle 26.57°"));
        QVERIFY(w.PaintBox1->Overlay().RulerShown);
        Click(w.PaintBox1, QPointF(5, 5));
        QVERIFY(!w.PaintBox1->Overlay().RulerShown);
        // Too far from any centre: the point itself.
        w.bt_mesure->click();
        // No Shift this time: with bt_mesure on, a plain left drag measures where it would
        // otherwise pan.
        Drag(w.PaintBox1, PixelOfWorld(view, 150, 300), PixelOfWorld(view, 250, 300), Qt::LeftButton);
        QCOMPARE(w.Lb_mesure->text(), QStringLiteral("Mesure : 100.00 mm — dX 100.00 — dY 0.00 — angle 0.00°"));
    }

    // --- Every example, as a user would go through it -----------------------------------------

    void everyExample_data() {
        QTest::addColumn<QString>("file");
        for (const char* name : {"PLATINE.NC", "CAPOT.NC", "BRIDE.NC", "EQUERRE.NC", "PATTERNS.NC"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // After the fit: each editor line lights exactly its block's hits (together every hit
    // drawn by a block), a click on a hit's centre lands on the line of the hit on top there,
    // and the wheel goes into each corner of the picture and back to the fitted view.
    void everyExample() {
        QFETCH(QString, file);
        window_ = std::make_unique<WindowInFolder>(QStringLiteral(TOLESCOPE_EXAMPLES));
        Tperfoview& w = **window_;
        Show(w);
        QVERIFY(w.ChooseFile(file));
        w.bt_tout_voir->click();
        w.rb_ed->click();
        const PickIndex& index = w.Picking();
        const std::vector<std::int32_t> all = index.AllItems();
        std::size_t lit = 0;
        // Goes through every line of the editor, those without a hit included; they must still
        // become the highlighted block, with a count of 0.
        for (int line = 0; line < w.editeur->document()->blockCount(); ++line) {
            w.editeur->setTextCursor(QTextCursor(w.editeur->document()->findBlockByNumber(line)));
            QCOMPARE(w.HighlightedBlock(), line);
            const std::size_t count = w.Picking().ItemsOfBlock(line).size();
            QCOMPARE(w.Lb_surlignes->text(), DescribeHighlight(line, count));
            QCOMPARE(w.PaintBox1->Overlay().Outlines.size(), count);
            lit += count;
        }
        std::size_t drawnByABlock = 0;
        // Hits with a negative Block belong to no line, so no line can light them and they are
        // left out. The two sums match only if the others are each lit by a line of the editor.
        for (const std::int32_t k : all) drawnByABlock += w.Picking().Item(k).Block >= 0;
        QCOMPARE(lit, drawnByABlock);

        const ViewTransform& view = w.session.Drawing.View;
        int clicked = 0;
        // Takes about 150 hits spread over the list, fewer than 300 in any case: 1000 hits give a
        // step of 6 and 167 clicks, while a list shorter than 150 is clicked in full because the
        // step is at least 1.
        for (std::size_t n = 0; n < all.size(); n += std::max<std::size_t>(1, all.size() / 150)) {
            const PickItem item = w.Picking().Item(all[n]);
            const QPointF at = PixelOfWorld(view, item.X, item.Y);
            const QPointF world = WorldOfPixel(view, at);
            // The expected hit is asked for with a margin of 2 pixels, put into world units
            // through the scale: at scale 0.5 it is 4. The point goes through the pixel and back
            // first, as the mouse position does.
            const std::int32_t top = w.Picking().Pick(world.x(), world.y(), 2 / static_cast<double>(view.ViewScale));
            QVERIFY(top >= item.Record);
            Click(w.PaintBox1, at);
            const std::int32_t block = w.Picking().Item(top).Block;
            // A hit drawn by no block has no line to select, so the click is sent but there is
            // nothing to compare.
            if (block < 0) continue;
            QCOMPARE(w.editeur->textCursor().blockNumber(), block);
            QCOMPARE(w.HighlightedBlock(), block);
            ++clicked;
        }
        QVERIFY(clicked > 10);

        // A copy, since view follows the wheel below.
        const ViewTransform fitted = view;
        const std::int32_t fittedZoom = w.UD_echelle->Position();
        const double width = w.session.Drawing.PictureWidth;
        const double height = w.session.Drawing.PictureHeight;
        // Each point is 2 pixels in from the edges: the last column is width - 1, so width - 3
        // mirrors the 2 on the left.
        for (const QPointF corner : {QPointF(2, 2), QPointF(width - 3, 2), QPointF(2, height - 3),
                                     QPointF(width - 3, height - 3)}) {
            const QPointF under = WorldOfPixel(view, corner);
            for (int notch = 0; notch < 6; ++notch) Wheel(w.PaintBox1, corner, 1);
            QVERIFY(w.UD_echelle->Position() > fittedZoom);
            // Wider than the 1e-9 of the single zoom, because six steps each add their own
            // rounding to the origin.
            QVERIFY(std::abs(WorldOfPixel(view, corner).x() - under.x()) < 1e-6);
            QVERIFY(std::abs(WorldOfPixel(view, corner).y() - under.y()) < 1e-6);
            QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, QStringLiteral(TOLESCOPE_EXAMPLES "/") + file));
            for (int notch = 0; notch < 6; ++notch) Wheel(w.PaintBox1, corner, -1);
            // The steps round, yet the way out must meet the same positions: from 10 in to 12, 15,
            // 19, 24, 30, 38, and out again to 30, 24, 19, 15, 12 and, from 9.6, 10.
            QCOMPARE(w.UD_echelle->Position(), fittedZoom);
            QVERIFY(std::abs(view.ViewOriginX - fitted.ViewOriginX) < 1e-6);
            QVERIFY(std::abs(view.ViewOriginY - fitted.ViewOriginY) < 1e-6);
        }
        QCOMPARE(w.PaintBox1->Picture(), RenderOfView(w, QStringLiteral(TOLESCOPE_EXAMPLES "/") + file));
    }

private:
    // Builds a new window on the fixture folder, shows it, then chooses the file. The reference
    // returned belongs to window_ and is good until the next Open or cleanup.
    Tperfoview& Open(const char* folder, const char* file) {
        window_ = std::make_unique<WindowInFolder>(FixtureFolder(folder));
        Tperfoview& w = **window_;
        Show(w);
        // QVERIFY leaves its function with a bare return, which does not compile where a reference
        // must be returned, hence the lambda. A failure is recorded and ends only the lambda.
        [&] { QVERIFY(w.ChooseFile(QString::fromLatin1(file))); }();
        return w;
    }
    static void Show(Tperfoview& w) {
        w.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&w)); }();
        // Layout may settle after the window appears, so this waits until the size is reached or
        // the time runs out. The fixed pixels in the tables, such as the centre 305 and the step
        // of 61, hold only for 610 by 610.
        [&] { QTRY_COMPARE(w.PaintBox1->size(), QSize(610, 610)); }();
    }

    // Owns the window of the running test; the tests keep only references into it.
    std::unique_ptr<WindowInFolder> window_;
};

QTEST_MAIN(DrawingAreaTest)
#include "drawing_area_test.moc"
