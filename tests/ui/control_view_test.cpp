// The "Contrôle" view: the findings of the program drawn with their lines, the statistics,
// a double-click that takes the editor to the finding's line, and the line a message box names.
#include <fstream>

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "ui/control_view.h"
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
        // Not on the first line, the G92 line makes a file laid out with a header, and falls
        // among the header's seven lines.
        WriteLines(Dir.filePath("PERCENT.NC"), {"%", "G92X600.Y600.", "T1", "X100.Y100.", "G50"});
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
    }

    void showsAProgramStartInsideTheHeader() {
        ProgramFolder folder;
        WindowInFolder w(folder.Dir.path());
        QVERIFY(w->ChooseFile("PERCENT.NC"));
        w->rb_controle->click();
        QCOMPARE(Rows(*w->vue_controle->Findings()),
                 QStringList{"2 Début du programme dans l'en-tête, ligne 2 : G92X600.Y600."});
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
    }
};

QTEST_MAIN(ControlViewTest)
#include "control_view_test.moc"
