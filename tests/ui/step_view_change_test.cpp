// A view change in step mode paints the full drawing kept from before the steps: the same
// picture, the same message boxes in the same order and the same state as running the whole
// program again (the window's way before it was kept), with no block run; and picking reads
// the drawing shown.
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include "../support/session_state.h"
#include "interpreter/findings.h"
#include "interpreter/interpreter.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

Q_DECLARE_METATYPE(std::function<void(Tperfoview&)>)

namespace {

using Gesture = std::function<void(Tperfoview&)>;

// The fixture with its G92 made three: the editor's validation keeps G92 lines in the program,
// each rewriting the sheet's size in the header.
const QString kThreeG92s = QStringLiteral(
    "G92X1000.Y800.\nU01\nG90X20.Y40.T1\nX80.Y40.T2\nV01\nG93X200.Y0\nW01\nG25X9000.\nG92X1200.Y900.\n"
    "G72X150.Y150.T5\nG69I200.J0P0Q5.\nG27X9000.\nG92X1500.Y1000.\nG72X250.Y250.T4\nG66I150.J0K10.P20.Q5.D0\n"
    "X600.Y500.T3\nX700.Y700.T9\nG50\n");

std::vector<std::string> FindingTexts(const Session& session) {
    std::vector<std::string> texts;
    for (const Finding& f : CollectFindings(session)) texts.push_back(std::to_string(f.Block) + " " + f.Text);
    return texts;
}

// The description of the item under world point (x, y), as the hover shows it.
QString HoverText(Tperfoview& w, double x, double y) {
    const ViewTransform& view = w.session.Drawing.View;
    const double px = (x - view.ViewOriginX) * static_cast<double>(view.ViewScale);
    const double py = view.Height - (y - view.ViewOriginY) * static_cast<double>(view.ViewScale);
    w.PaintBox1Hover(QPointF(px, py));
    return w.Lb_statut->text();
}

}  // namespace

class StepViewChangeTest : public QObject {
    Q_OBJECT

private slots:
    void viewChangeAfterStepsIsARerun_data() {
        QTest::addColumn<bool>("threeG92s");
        QTest::addColumn<int>("steps");
        QTest::addColumn<Gesture>("viewChange");
        const Gesture zoom = [](Tperfoview& w) { w.UD_echelle->Click(UpDown::Button::Up); };
        const Gesture pan = [](Tperfoview& w) { w.UpDown1->Click(UpDown::Button::Up); };
        const Gesture wheel = [](Tperfoview& w) { w.PaintBox1Wheel(QPointF(200, 300), 3); };
        const Gesture drag = [](Tperfoview& w) { w.PaintBox1PanDrag(QPointF(-40, 25)); };
        const Gesture scaleOne = [](Tperfoview& w) { w.SpeedButton1->click(); };
        const Gesture resize = [](Tperfoview& w) { w.PaintBox1PictureSize(QSize(500, 420)); };
        QTest::newRow("one step, zoom") << false << 1 << zoom;
        QTest::newRow("past the first message, pan") << false << 8 << pan;
        QTest::newRow("to the unknown tool, wheel") << false << 20 << wheel;
        QTest::newRow("three G92s, one step, drag") << true << 1 << drag;
        QTest::newRow("three G92s, between two, 1:1") << true << 10 << scaleOne;
        QTest::newRow("three G92s, past the last, resize") << true << 14 << resize;
    }
    // The same steps in two windows; then one changes the view as it does now, the other as it
    // did before (nothing kept aside: the program runs again).
    void viewChangeAfterStepsIsARerun() {
        QFETCH(bool, threeG92s);
        QFETCH(int, steps);
        QFETCH(Gesture, viewChange);
        WindowInFolder kept(FixtureFolder("steps"));
        WindowInFolder rerun(FixtureFolder("steps"));
        for (WindowInFolder* window : {&kept, &rerun}) {
            Tperfoview& w = **window;
            QVERIFY(w.ChooseFile("STEPS.NC"));
            w.rb_ed->click();
            if (threeG92s) {
                w.editeur->setPlainText(kThreeG92s);
                w.Bt_valide_prog->click();
            }
        }
        const std::uint64_t fullRuns = kept->session.RunsRecorded;
        const std::vector<std::string> fullFindings = FindingTexts(kept->session);
        for (WindowInFolder* window : {&kept, &rerun}) {
            for (int k = 0; k < steps; ++k) (*window)->UpDown3->Click(UpDown::Button::Up);
            window->Messages.clear();
        }
        QVERIFY(kept->session.SetAside.Held);
        QCOMPARE(kept->session.RunsRecorded, fullRuns + static_cast<std::uint64_t>(steps));
        DropSetAsideDrawing(rerun->session);

        viewChange(*kept);
        viewChange(*rerun);
        QCOMPARE(kept.Messages, rerun.Messages);
        QVERIFY(!kept.Messages.isEmpty() || steps < 8);
        const Canvas& keptCanvas = kept->session.Drawing.DrawingBitmap;
        const Canvas& rerunCanvas = rerun->session.Drawing.DrawingBitmap;
        QVERIFY(keptCanvas.Pixels() == rerunCanvas.Pixels());
        QCOMPARE(keptCanvas.PenColour, rerunCanvas.PenColour);
        QCOMPARE(keptCanvas.BrushColour, rerunCanvas.BrushColour);
        QCOMPARE(SessionState(kept->session), SessionState(rerun->session));
        // Nothing ran: the list is the full drawing's own.
        QCOMPARE(kept->session.RunsRecorded, fullRuns + static_cast<std::uint64_t>(steps));
        QCOMPARE(rerun->session.RunsRecorded, fullRuns + static_cast<std::uint64_t>(steps) + 1);
        QVERIFY(HoldsFullDrawing(kept->session));
        QCOMPARE(FindingTexts(kept->session), fullFindings);
        WaitForTick(*kept);
        WaitForTick(*rerun);
        QCOMPARE(kept->PaintBox1->Picture(), rerun->PaintBox1->Picture());

        // Picking reads the drawing shown: the last hit, which the steps had not drawn, and the
        // highlight of a block drawn twice (and wiped by the second G92's sheet).
        QCOMPARE(HoverText(*kept, 800, 500), HoverText(*rerun, 800, 500));
        QVERIFY(kept->Lb_statut->text().contains(QStringLiteral("X600.Y500.T3")));
        kept->HighlightBlock(3);
        rerun->HighlightBlock(3);
        QCOMPARE(kept->Lb_surlignes->text(), rerun->Lb_surlignes->text());
        QCOMPARE(kept->Picking().ItemsOfBlock(3).size(), std::size_t{threeG92s ? 0u : 2u});
    }

    // A step after the view change sets the full drawing aside again, and the next view change
    // puts it back again, with the pick index made for it.
    void stepsAndViewChangesInTurn() {
        WindowInFolder kept(FixtureFolder("steps"));
        Tperfoview& w = *kept;
        QVERIFY(w.ChooseFile("STEPS.NC"));
        const std::int32_t* fullPicking = w.Picking().ItemsOfBlock(3).data();
        const std::uint64_t runs = w.session.RunsRecorded;
        const std::uint64_t loaded = w.session.Drawing.List.Generation;
        for (int turn = 1; turn <= 3; ++turn) {
            w.UpDown3->Click(UpDown::Button::Up);
            QVERIFY(!HoldsFullDrawing(w.session));
            QVERIFY(w.Picking().ItemsOfBlock(3).size() < 2);
            w.UD_echelle->Click(UpDown::Button::Up);
            QCOMPARE(w.session.RunsRecorded, runs + static_cast<std::uint64_t>(turn));
            QVERIFY(HoldsFullDrawing(w.session));
            QVERIFY(w.session.Drawing.List.Generation > loaded);
            QCOMPARE(w.Picking().ItemsOfBlock(3).size(), std::size_t{2});
            QCOMPARE(w.Picking().ItemsOfBlock(3).data(), fullPicking);
        }
    }

    // The control view shows the whole program's findings: after steps it puts the full
    // drawing back, without boxes and without a run.
    void controlViewAfterSteps() {
        WindowInFolder kept(FixtureFolder("steps"));
        Tperfoview& w = *kept;
        QVERIFY(w.ChooseFile("STEPS.NC"));
        const std::vector<std::string> findings = FindingTexts(w.session);
        for (int k = 0; k < 9; ++k) w.UpDown3->Click(UpDown::Button::Up);
        const std::uint64_t runs = w.session.RunsRecorded;
        kept.Messages.clear();
        w.rb_controle->click();
        QVERIFY(kept.Messages.isEmpty());
        QCOMPARE(w.session.RunsRecorded, runs);
        QVERIFY(HoldsFullDrawing(w.session));
        QCOMPARE(FindingTexts(w.session), findings);
    }
};

QTEST_MAIN(StepViewChangeTest)
#include "step_view_change_test.moc"
