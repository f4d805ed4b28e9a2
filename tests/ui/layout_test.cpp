// The window as it starts: caption, places, texts, hints, initial states, focus order, menu.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window_ = std::make_unique<WindowInFolder>(FixtureFolder("shop")); }
    void cleanup() { window_.reset(); }

    void window() {
        Tperfoview& w = **window_;
        QCOMPARE(w.objectName(), QStringLiteral("perfoview"));
        QCOMPARE(w.windowTitle(), QStringLiteral("VISUALISEUR  DE PROGRAMMES  AMADA"));
        QCOMPARE(w.pos(), QPoint(190, 86));
        QCOMPARE(w.size(), QSize(930, 799));
        QVERIFY(window_->Messages.isEmpty());
    }

    void components_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        auto row = [](const char* name, QRect place, const char* text, bool shown) {
            QTest::newRow(name) << QString::fromLatin1(name) << place << QString::fromUtf8(text) << shown;
        };
        row("DriveComboBox1", {16, 8, 137, 19}, "", true);
        row("DirectoryListBox1", {16, 32, 129, 401}, "", true);
        row("FileListBox1", {152, 32, 137, 401}, "", true);
        row("prgm_select", {120, 440, 137, 21}, "*.*", true);
        row("EdFichierSortie", {120, 472, 137, 21}, "", false);
        row("editeur", {16, 32, 273, 401}, "editeur", false);
        row("grille_outils", {16, 32, 257, 401}, "", false);
        row("grille_modif_donnees", {16, 32, 207, 180}, "", false);
        row("ed_ligne_prog", {16, 520, 169, 21}, "", false);
        row("UpDown3", {192, 520, 25, 25}, "", false);
        row("Bt_valide_prog", {16, 568, 33, 33}, "", false);
        row("save_prog", {56, 568, 33, 33}, "", false);
        row("bt_valide_donnees", {16, 568, 33, 33}, "", false);
        row("bt_modif_outils", {16, 568, 33, 33}, "", false);
        row("rg_1", {16, 616, 129, 105}, "Choix affichage", true);  // grown for the fifth choice
        row("rb_fich", {24, 632, 97, 17}, "Voir fichiers", true);
        row("rb_ed", {24, 648, 113, 17}, "Editer le programme", true);
        row("rb_tools", {24, 664, 89, 17}, "Liste des outils", true);
        row("rb_donnees", {24, 680, 89, 17}, "Donnees", true);
        row("rb_controle", {24, 696, 89, 17}, "Contrôle", true);
        row("sourix", {296, 16, 185, 21}, "", true);
        row("SpeedButton1", {528, 8, 33, 33}, "", true);
        row("PaintBox1", {296, 48, 610, 610}, "", true);
        row("ed_xpos", {320, 664, 49, 21}, "0", true);
        row("UpDown1", {369, 664, 16, 21}, "", true);
        row("ed_ypos", {424, 664, 49, 21}, "0", true);
        row("UpDown2", {473, 664, 16, 21}, "", true);
        row("ed_echelle", {656, 664, 49, 21}, "1", true);
        row("UD_echelle", {705, 664, 17, 21}, "", true);
    }

    void components() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        auto* widget = (*window_)->findChild<QWidget*>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        // Captions are never cut: a radio button (and the frame around them) may be wider than
        // the original when the platform's radio mark is.
        const bool mayWiden = qobject_cast<QRadioButton*>(widget) != nullptr || qobject_cast<QGroupBox*>(widget);
        if (mayWiden) {
            QCOMPARE(widget->pos(), place.topLeft());
            QCOMPARE(widget->height(), place.height());
            QVERIFY(widget->width() >= place.width());
            QVERIFY(widget->width() >= widget->sizeHint().width() || qobject_cast<QGroupBox*>(widget));
        } else {
            QCOMPARE(widget->geometry(), place);
        }
        QCOMPARE(widget->isVisibleTo(widget->parentWidget()), shown);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text(), text);
        if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) QCOMPARE(editor->toPlainText(), text);
        if (auto* button = qobject_cast<QRadioButton*>(widget)) QCOMPARE(button->text(), text);
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) QCOMPARE(frame->title(), text);
    }

    // Labels keep their place and caption; a font wider than the original's may widen them.
    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Label1") << "Label1" << QPoint(32, 444) << QStringLiteral("Fichier visualisé : ") << "" << true;
        QTest::newRow("Lb_lignes_prog") << "Lb_lignes_prog" << QPoint(16, 8) << "" << "" << true;
        QTest::newRow("modepasapas") << "modepasapas" << QPoint(64, 544) << QStringLiteral("Mode pas à pas") << ""
                                     << false;
        QTest::newRow("Label2") << "Label2" << QPoint(285, 668) << "X Pos"
                                << "Coord X du Coin inferieur gauche de la zone du ZOOM" << true;
        QTest::newRow("Label3") << "Label3" << QPoint(393, 669) << "Y Pos"
                                << "Coord Y du Coin inferieur gauche de la zone du ZOOM" << true;
        QTest::newRow("Label6") << "Label6" << QPoint(612, 670) << "Echelle" << "" << true;
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(bool, shown);
        auto* label = (*window_)->findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->pos(), place);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->toolTip(), hint);
        QCOMPARE(label->isVisibleTo(label->parentWidget()), shown);
        QVERIFY(label->width() >= label->sizeHint().width() || caption.isEmpty());
    }

    // Labels lie under the controls they overlap, as a caption painted on the window does: the
    // empty summary label over the drive selector takes none of its clicks.
    void labelsLieUnderControls() {
        Tperfoview& w = **window_;
        QWidget* client = w.centralWidget();
        for (const QPoint at : {QPoint(17, 9), QPoint(20, 18)}) {
            QWidget* hit = client->childAt(at);
            QVERIFY2(hit == w.DriveComboBox1 || w.DriveComboBox1->isAncestorOf(hit),
                     qPrintable(hit ? hit->objectName() : QStringLiteral("nothing")));
        }
    }

    void hints() {
        Tperfoview& w = **window_;
        QCOMPARE(w.Bt_valide_prog->toolTip(), QStringLiteral("Valide les modifications du programme dans l'editeur"));
        QCOMPARE(w.save_prog->toolTip(), QStringLiteral("Enregistre le programme modifié"));
        QCOMPARE(w.bt_valide_donnees->toolTip(), QStringLiteral("Valide la modification des données"));
        QCOMPARE(w.bt_modif_outils->toolTip(), QStringLiteral("Valide la modification des Outils"));
        QCOMPARE(w.SpeedButton1->toolTip(), QStringLiteral("Echelle 1"));
    }

    void initialState() {
        Tperfoview& w = **window_;
        QVERIFY(w.rb_fich->isChecked());
        QVERIFY(w.rb_fich->isEnabled());
        QVERIFY(!w.rb_ed->isEnabled());
        QVERIFY(!w.rb_tools->isEnabled());
        QVERIFY(!w.rb_donnees->isEnabled());
        QVERIFY(!w.Timer1->isActive());
        QCOMPARE(w.Timer1->interval(), 50);
        QVERIFY(w.PaintBox1->Picture().isNull());
        QCOMPARE(w.PaintBox1->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(w.grille_outils->columnCount(), 6);
        QCOMPARE(w.grille_outils->rowCount(), 1);
        QCOMPARE(w.grille_outils->columnWidth(0), 40);
        QCOMPARE(w.grille_modif_donnees->columnCount(), 2);
        QCOMPARE(w.grille_modif_donnees->rowCount(), 7);
        QCOMPARE(w.grille_modif_donnees->columnWidth(1), 100);
        QCOMPARE(w.editeur->font().family(), QStringLiteral("Arial"));
        QVERIFY(w.editeur->font().bold());
        QCOMPARE(w.editeur->font().pointSize(), 10);

        struct Range {
            UpDown* control;
            int min, max, step, position;
        };
        for (const Range& r : {Range{w.UpDown1, 0, 3000, 25, 0}, Range{w.UpDown2, 0, 1500, 25, 0},
                               Range{w.UD_echelle, 1, 200, 1, 10}, Range{w.UpDown3, 0, 10000, 1, 0}}) {
            QCOMPARE(r.control->Min(), r.min);
            QCOMPARE(r.control->Max(), r.max);
            QCOMPARE(r.control->Increment(), r.step);
            QCOMPARE(r.control->Position(), r.position);
        }
        QCOMPARE(w.session.Drawing.View.ViewScale, 1.0L);
        QCOMPARE(w.session.Drawing.View.ViewOriginX, 0);
        QCOMPARE(w.session.Drawing.View.ViewOriginY, 0);
        QCOMPARE(w.session.Marks.MoveMarkDiameter, 50.0L);
        QCOMPARE(w.session.Marks.MoveMarkOffset, 200.0L);
        QCOMPARE(w.session.Drawing.HitLimitMin.X, -10.0L);
        QCOMPARE(w.session.Drawing.HitLimitMax.Y, 610.0L);
        QCOMPARE(w.session.Drawing.DrawingBitmap.Width(), 610);
    }

    void focusOrder() {
        Tperfoview& w = **window_;
        const QList<QWidget*> order = {w.prgm_select, w.FileListBox1, w.DirectoryListBox1, w.DriveComboBox1,
                                       w.editeur,     w.rg_1,         w.rb_ed,             w.rb_fich,
                                       w.rb_tools,    w.ed_xpos,      w.ed_ypos,           w.UpDown1,
                                       w.UpDown2,     w.sourix,       w.ed_ligne_prog,     w.UpDown3,
                                       w.EdFichierSortie, w.rb_donnees, w.grille_outils,   w.grille_modif_donnees,
                                       w.ed_echelle,  w.UD_echelle};
        // The next component of the chain, past inner parts that never take the focus.
        auto next = [&order](QWidget* widget) {
            QWidget* n = widget->nextInFocusChain();
            while (widget->isAncestorOf(n) || (!order.contains(n) && !(n->focusPolicy() & Qt::TabFocus))) {
                n = n->nextInFocusChain();
            }
            return n;
        };
        for (qsizetype k = 1; k < order.size(); ++k) {
            QCOMPARE(next(order[k - 1]), order[k]);
        }
    }

    void menu() {
        Tperfoview& w = **window_;
        const QList<QMenu*> menus = {w.fichiers, w.Edition1, w.APropos1};
        QCOMPARE(menus[0]->title().remove('&'), QStringLiteral("Fichier"));
        QCOMPARE(menus[1]->title().remove('&'), QStringLiteral("Edition"));
        QCOMPARE(menus[2]->title().remove('&'), QStringLiteral("?"));
        struct Item {
            QAction* action;
            const char* caption;
            bool enabled;
        };
        for (const Item& item : {Item{w.EnregistrerformatEditeurdialogue1, "Enregistrer format Editeur/dialogue", false},
                                 Item{w.EnregistreauformatTRAVEX1, "Enregistre au format TRAVEX", false},
                                 Item{w.imprime_fiche, "Imprimer la fiche de programmation", false},
                                 Item{w.Quitter1, "Quitter", true}, Item{w.Chercher1, "Chercher", false},
                                 Item{w.Remplacer1, "Remplacer", false}, Item{w.APropos2, "A Propos", true}}) {
            QCOMPARE(item.action->text(), QString::fromUtf8(item.caption));
            QCOMPARE(item.action->isEnabled(), item.enabled);
        }
        QCOMPARE(w.Quitter1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void aboutShowsOneLine() {
        (*window_)->APropos2->trigger();
        QCOMPARE(window_->Messages.size(), 1);
        QVERIFY(!window_->Messages.front().contains('\n'));
        QVERIFY(window_->Messages.front().startsWith(QStringLiteral("tolescope")));
    }

    void closingFreesThePicture() {
        Tperfoview& w = **window_;
        w.show();
        w.close();
        QCOMPARE(w.session.Drawing.DrawingBitmap.Width(), 0);
        QVERIFY(!w.Timer1->isActive());
    }

private:
    std::unique_ptr<WindowInFolder> window_;
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
