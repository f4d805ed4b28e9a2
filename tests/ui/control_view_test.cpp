// The "Contrôle" view: the findings of the program drawn with their lines, the statistics,
// a double-click that takes the editor to the finding's line, and the line a message box names.
#include <fstream>

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "render/view.h"
#include "ui/control_view.h"
#include "ui/language.h"
#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

namespace {

void WriteLines(const QString& path, const std::vector<std::string>& lines) {
    std::ofstream file(path.toStdString(), std::ios::binary);
    for (const std::string& line : lines) file << line << "\r\n";
}

// A bare program with TOOLDT's round tool of 10 mm: a hit in clamp 1's zone on line 4, one off
// the sheet on line 5.
struct ProgramFolder {
    ProgramFolder() {
        WriteLines(Dir.filePath("TOOLDT"), {"RO", "10.", "10.", "0", "0", "1"});
        WriteLines(Dir.filePath("CLAMP.NC"), {"G92X600.Y600.", "T1", "X100.Y100.", "X50.Y20.", "X605.Y100.", "G50"});
        WriteLines(Dir.filePath("MOVE.NC"), {"G92X600.Y600.", "T1", "X10.Y300.", "G27X50.", "G50"});
        // A line nibbled down into clamp 1's zone: of its six hits (y 60 .. 10), those at y 20
        // and 10 come within the margin.
        WriteLines(Dir.filePath("NIBBLE.NC"), {"G92X600.Y600.", "T1", "G72X50.Y60.", "G69I50.J270.P0Q10.", "G50"});
        WriteLines(Dir.filePath("TAB.NC"), {"G92X600.Y600.", "T1", "X100.\tY100.", "G50"});
        WriteLines(Dir.filePath("N10.NC"), {"G92X600.Y600.", "T1", "(PERCAGE)", "X100.Y100.", "N10X200.", "G50"});
        WriteLines(Dir.filePath("LOOP.NC"), {"G92X600.Y600.", "T1", "U01", "G90", "W01", "G50"});  // calls itself
        // Not on the first line, the G92 line makes a file laid out with a header, and falls
        // among the header's seven lines.
        WriteLines(Dir.filePath("PERCENT.NC"), {"%", "G92X600.Y600.", "T1", "X100.Y100.", "G50"});
        // 11,001 hits on clamp 1: a hit and eleven circles of a thousand about it.
        std::vector<std::string> many{"G92X600.Y600.", "T1", "X50.Y10."};
        many.insert(many.end(), 11, "G26I1.J0K1000");
        many.push_back("G50");
        WriteLines(Dir.filePath("MANY.NC"), many);
    }
    QTemporaryDir Dir;
};

QStringList Rows(const QTreeWidget& list) {
    QStringList rows;
    for (int k = 0; k < list.topLevelItemCount(); ++k)
        rows << list.topLevelItem(k)->text(0) + " " + list.topLevelItem(k)->text(1);
    return rows;
}

}  // namespace

class ControlViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", QDir::tempPath().toUtf8()); }
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    void showsTheFindingsAndStatisticsOfTheProgramDrawn() {
        QSettings().remove(QStringLiteral("controle/marge_pinces"));  // the default margin, 5 mm
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        QVERIFY(!w->rb_controle->isEnabled());
        QVERIFY(w->ChooseFile("CLAMP.NC"));
        QVERIFY(w->rb_controle->isEnabled());
        w->rb_controle->click();
        QVERIFY(!w->vue_controle->isHidden());
        QVERIFY(w->editeur->isHidden());
        QCOMPARE(Rows(*w->vue_controle->Findings()),
                 (QStringList{"4 Coup dans la zone de la pince 1", "5 Coup hors de la tôle"}));
        const QTableWidget& stats = *w->vue_controle->Statistics();
        QCOMPARE(stats.item(0, 0)->text(), QStringLiteral("T1"));
        QCOMPARE(stats.item(0, 5)->text(), QStringLiteral("3"));  // three hits of T1
        QCOMPARE(stats.item(1, 0)->text(), QStringLiteral("Coups : 3"));

        // A wider clamp margin (the user's preference) finds the hit at (100, 100) too, some 82 mm
        // from clamp 1's zone.
        const double margin = w->vue_controle->ClampMargin()->value();
        w->vue_controle->ClampMargin()->setValue(90);
        QCOMPARE(w->vue_controle->Findings()->topLevelItemCount(), 3);
        w->vue_controle->ClampMargin()->setValue(margin);
        QCOMPARE(w->vue_controle->Findings()->topLevelItemCount(), 2);

        // Another view hides it; a double-click takes the editor to the finding's line.
        w->rb_fich->click();
        QVERIFY(w->vue_controle->isHidden());
        w->rb_controle->click();
        QTreeWidget& list = *w->vue_controle->Findings();
        QTreeWidgetItem* clamp = list.topLevelItem(0);
        emit list.itemDoubleClicked(clamp, 1);
        QVERIFY(w->rb_ed->isChecked());
        QVERIFY(!w->editeur->isHidden());
        QVERIFY(w->vue_controle->isHidden());
        QCOMPARE(w->editeur->textCursor().blockNumber(), 3);  // the fourth line, 0-based
        QCOMPARE(w->editeur->textCursor().selectedText(), QStringLiteral("4    X50.Y20."));
        QCOMPARE(w->HighlightedBlock(), 3);
        QCOMPARE(w->PaintBox1->Overlay().Outlines.size(), std::size_t{1});

        // With the cursor already there and the highlight gone elsewhere, the double-click still
        // highlights the finding's hit.
        w->HighlightBlock(2);
        w->rb_controle->click();
        emit list.itemDoubleClicked(w->vue_controle->Findings()->topLevelItem(0), 1);
        QCOMPARE(w->editeur->textCursor().blockNumber(), 3);
        QCOMPARE(w->HighlightedBlock(), 3);
        QCOMPARE(w->PaintBox1->Overlay().Outlines.size(), std::size_t{1});
    }

    // A finding points at one hit of its line: the double-click highlights that hit alone, and
    // moving the cursor in the editor then highlights the whole line again.
    void aDoubleClickHighlightsTheFindingsOwnHit() {
        QSettings().remove(QStringLiteral("controle/marge_pinces"));
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        QVERIFY(w->ChooseFile("NIBBLE.NC"));
        w->rb_controle->click();
        QTreeWidget& list = *w->vue_controle->Findings();
        QCOMPARE(Rows(list), (QStringList{"4 Coup dans la zone de la pince 1", "4 Coup dans la zone de la pince 1"}));
        // A real double-click on the second finding's row.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.Window.get()));
        const QRect row = list.visualItemRect(list.topLevelItem(1));
        QVERIFY(!row.isEmpty());
        QVERIFY(list.isVisible());
        // An item view takes a double-click on the row its first press chose, as a user's has it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(w->editeur->textCursor().blockNumber(), 3);
        QCOMPARE(w->HighlightedBlock(), 3);
        const std::vector<QPolygonF>& outlines = w->PaintBox1->Overlay().Outlines;
        QCOMPARE(outlines.size(), std::size_t{1});
        // The hit at (50, 10): 10 mm above the sheet's lower edge, in picture rows from the top.
        const QRectF box = outlines[0].boundingRect();
        const double centreRow = ToPixelY(w->session.Drawing.View, 10);
        QVERIFY2(std::abs(box.center().y() - centreRow) < 1.5, qPrintable(QString::number(box.center().y())));
        QCOMPARE(w->Lb_surlignes->text(), QStringLiteral("1 coup surligné"));

        QTest::keyClick(w->editeur, Qt::Key_Up);
        QTest::keyClick(w->editeur, Qt::Key_Down);
        QCOMPARE(w->HighlightedBlock(), 3);
        QCOMPARE(w->PaintBox1->Overlay().Outlines.size(), std::size_t{6});
    }

    // The step mode shows the blocks up to one: the view still reports the whole program, with
    // the whole drawing (each finding's hit there to highlight), and shows no message box again.
    void afterTheStepModeTheViewReportsTheWholeProgram() {
        QSettings().remove(QStringLiteral("controle/marge_pinces"));
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        struct Case {
            const char* file;
            QStringList rows;
            QString hits;
        };
        const Case cases[] = {
            {"CLAMP.NC", {"4 Coup dans la zone de la pince 1", "5 Coup hors de la tôle"}, "Coups : 3"},
            {"MOVE.NC", {"4 Deplacement impossible, reduisez sa valeur"}, "Coups : 1"},
        };
        for (const Case& c : cases) {
            QVERIFY(w->ChooseFile(c.file));
            const qsizetype boxes = w.Messages.size();
            w->rb_ed->click();
            w->UpDown3->SetPosition(0);
            w->UpDown3->Click(UpDown::Button::Up);  // blocks 0 and 1: G92 and T1, no hit yet
            QCOMPARE(w->UpDown3->Position(), 1);
            w->rb_controle->click();
            QCOMPARE(Rows(*w->vue_controle->Findings()), c.rows);
            QCOMPARE(w->vue_controle->Statistics()->item(1, 0)->text(), c.hits);
            QCOMPARE(w.Messages.size(), boxes);
        }
    }

    void reportsTheUnreadableLineAndTheBudgetOnTheirLines() {
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        struct Case {
            const char* file;
            QString row;
            int editorLine;  // 0-based, after a double-click
        };
        const Case cases[] = {
            {"N10.NC", QStringLiteral("5 Ligne 5 non reconnue : N10X200."), 4},
            {"LOOP.NC", QStringLiteral("5 Programme interrompu : trop de blocs exécutés"), 4},
        };
        for (const Case& c : cases) {
            QVERIFY(w->ChooseFile(c.file));
            w->rb_controle->click();
            QTreeWidget& list = *w->vue_controle->Findings();
            QCOMPARE(Rows(list), QStringList{c.row});
            emit list.itemDoubleClicked(list.topLevelItem(0), 1);
            QVERIFY(!w->editeur->isHidden());
            QCOMPARE(w->editeur->textCursor().blockNumber(), c.editorLine);
        }
    }

    void inEnglishTheFindingsAreTooAndEachHitSaysWhereItIs() {
        QSettings().remove(QStringLiteral("controle/marge_pinces"));
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        QVERIFY(InstallLanguage(QStringLiteral("en")));
        QVERIFY(w->ChooseFile("CLAMP.NC"));
        w->rb_controle->click();
        const QTreeWidget& list = *w->vue_controle->Findings();
        const QStringList rows = Rows(list);
        const QString tip = list.topLevelItem(0)->toolTip(1);
        QVERIFY(InstallLanguage(QStringLiteral("fr")));
        QCOMPARE(rows, (QStringList{"4 Hit in the zone of clamp 1", "5 Hit off the sheet"}));
        QCOMPARE(tip, QStringLiteral("Hit centre: X 50.00 Y 20.00"));
    }

    void showsAProgramStartInsideTheHeader() {
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        QVERIFY(w->ChooseFile("PERCENT.NC"));
        w->rb_controle->click();
        QCOMPARE(Rows(*w->vue_controle->Findings()),
                 QStringList{"2 Début du programme dans l'en-tête, ligne 2 : G92X600.Y600."});
    }

    // A looping program can have millions of findings: the list stops at its bound and says how
    // many more there are; that row leads nowhere.
    void showsTheFirstFindingsOfAVeryLongListAndCountsTheRest() {
        QSettings().remove(QStringLiteral("controle/marge_pinces"));
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        QVERIFY(w->ChooseFile("MANY.NC"));
        w->rb_controle->click();
        QTreeWidget& list = *w->vue_controle->Findings();
        const int shown = static_cast<int>(ControlView::kShownFindings);
        QCOMPARE(list.topLevelItemCount(), shown + 1);
        QCOMPARE(list.topLevelItem(shown - 1)->text(1), QStringLiteral("Coup dans la zone de la pince 1"));
        QCOMPARE(list.topLevelItem(shown)->text(1),
                 QStringLiteral("… et %1 constats de plus, non affichés (tolescope-cli check les donne tous)")
                     .arg(11'001 - shown));
        emit list.itemDoubleClicked(list.topLevelItem(shown), 1);
        QVERIFY(w->editeur->isHidden());
    }

    void aMessageBoxNamesItsLine() {
        ProgramFolder folder;
        QDir::setCurrent(folder.Dir.path());
        Tperfoview* window = nullptr;
        QStringList shown;
        Tperfoview w([&](const QString& text) { if (window) shown << text + " / " + window->MessageLineText(); });
        window = &w;
        QVERIFY(w.ChooseFile("MOVE.NC"));
        QCOMPARE(shown, QStringList{"Deplacement impossible, reduisez sa valeur / Ligne 4 : G27X50."});
        // The load's refused character, on a line the refused file does not keep.
        shown.clear();
        w.ChooseFile("TAB.NC");
        QCOMPARE(shown, QStringList{"Caractère inconnu :<09> / Ligne 3"});
    }
};

QTEST_MAIN(ControlViewTest)
#include "control_view_test.moc"
