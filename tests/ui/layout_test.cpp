// The window as it starts: caption, components in their layouts, texts, hints, initial states,
// focus order, menu; the window resized down to its minimum and up.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "window_support.h"

using namespace tolescope;
using namespace tolescope::testing;

// Whether `widget` is shown in its view: a control of a tool bar is shown by its action (the
// bar lays its controls out only once it is shown itself).
bool ShownInItsView(QWidget* widget) {
    // The parent decides the case: in a tool bar the control is matched to its action, whose
    // visible flag gives the answer. A child of the bar that belongs to no action falls through to
    // the plain test below.
    if (auto* bar = qobject_cast<QToolBar*>(widget->parentWidget())) {
        for (QAction* action : bar->actions())
            if (bar->widgetForAction(action) == widget) return action->isVisible();
    }
    // Asks whether the widget would be seen if its parent were, so a control can count as shown
    // while the window itself is not yet on the screen. isVisible() would be false for every
    // control until then.
    return widget->isVisibleTo(widget->parentWidget());
}

// Each test works on a new window over the "shop" folder, built in init() and not yet shown. Tests
// of sizes and places show it and wait for its exposure, because the layouts settle only then; the
// others read texts and states from the hidden window. Tests with a _data function get a new
// window for each row as well.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { window_ = std::make_unique<WindowInFolder>(FixtureFolder("shop")); }
    // Destroys the window before the next init() builds another. Without it the assignment there
    // would construct the new window while the old one was still alive.
    void cleanup() { window_.reset(); }

    void window() {
        // The first star goes through the unique_ptr, the second through the helper to the window
        // it holds.
        Tperfoview& w = **window_;
        QCOMPARE(w.objectName(), QStringLiteral("perfoview"));
        QCOMPARE(w.windowTitle(), QStringLiteral("VISUALISEUR  DE PROGRAMMES  AMADA"));
        // Read before the window is shown, while no window manager can have moved it.
        QCOMPARE(w.pos(), QPoint(190, 86));
        // The folder has its extensions.txt; a folder without one would give a message at the
        // start.
        QVERIFY(window_->Messages.isEmpty());
    }

    // Shown, the drawing area is 610 x 610, and so is the picture.
    void drawingAreaStartsAt610() {
        Tperfoview& w = **window_;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Retried, because the final size arrives with layout events after the exposure. The
        // bitmap is compared only once the area has settled.
        QTRY_COMPARE(w.PaintBox1->size(), QSize(610, 610));
        QCOMPARE(w.session.Drawing.DrawingBitmap.Width(), 610);
        QCOMPARE(w.session.Drawing.DrawingBitmap.Height(), 610);
    }

    // At the window's minimum size every control of every view can still be reached: inside
    // the window, not squeezed below its own minimum, overlapping no other.
    void minimumSizeKeepsEveryControl() {
        Tperfoview& w = **window_;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.ChooseFile("DIALOG.NC"));
        // The hint is taken after the load, so it counts what the loaded program put into the
        // window.
        w.resize(w.minimumSizeHint());
        QTRY_COMPARE(w.size(), w.minimumSizeHint());
        const QRect inside = w.rect();
        for (QRadioButton* view : {w.rb_fich, w.rb_ed, w.rb_tools, w.rb_donnees}) {
            view->click();
            // Lets the event loop lay out the view just chosen; places read at once could still be
            // those of the view before.
            QTest::qWait(50);
            QList<QWidget*> shown;
            for (const char* name : {"DriveComboBox1", "DirectoryListBox1", "FileListBox1", "prgm_select",
                                     "EdFichierSortie", "editeur", "grille_outils", "grille_modif_donnees",
                                     "ed_ligne_prog", "UpDown3", "Bt_valide_prog", "save_prog", "bt_valide_donnees",
                                     "bt_modif_outils", "rg_1", "sourix", "SpeedButton1", "bt_tout_voir", "bt_mesure",
                                     "PaintBox1", "ed_xpos", "UpDown1", "ed_ypos", "UpDown2", "ed_echelle",
                                     "UD_echelle", "Label2", "Label3", "Label6"}) {
                auto* widget = w.findChild<QWidget*>(QString::fromLatin1(name));
                // A name that finds no widget fails here, so a renamed control cannot drop out of
                // the checks unnoticed.
                QVERIFY2(widget != nullptr, name);
                // The window is on the screen, so this is real visibility: controls that belong to
                // another view are skipped and take no part in the overlap test.
                if (!widget->isVisible()) continue;
                // The controls have different parents, so each place is brought into the window's
                // coordinates before it is compared.
                const QRect place(widget->mapTo(&w, QPoint(0, 0)), widget->size());
                QVERIFY2(inside.contains(place), name);
                // A widget without a minimum hint reports a width of -1 and passes.
                QVERIFY2(widget->width() >= widget->minimumSizeHint().width() || widget->minimumSizeHint().width() < 0,
                         name);
                for (QWidget* other : shown) {
                    // Each control is compared with those accepted before it, which covers every
                    // pair once. Neighbours may touch: a field at x = 320 and 49 wide ends at
                    // pixel 368, so one that starts at 369 does not intersect it.
                    const QRect otherPlace(other->mapTo(&w, QPoint(0, 0)), other->size());
                    QVERIFY2(!place.intersects(otherPlace), qPrintable(QString::fromLatin1(name) + " over " +
                                                                       other->objectName()));
                }
                // Added after its own checks, so that a control is never compared with itself. The
                // list starts empty for each view.
                shown << widget;
            }
        }
    }

    // At the minimum size a measure and the highlight count are shown whole in the status bar;
    // the hover text beside them gives way.
    void minimumSizeKeepsTheMeasureWhole() {
        Tperfoview& w = **window_;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.ChooseFile("DIALOG.NC"));
        w.resize(w.minimumSizeHint());
        QTRY_COMPARE(w.size(), w.minimumSizeHint());
        // The texts are set straight into the labels, all three long at once, so that they compete
        // for the width of the narrowest window without any mouse movement or measure being made.
        w.Lb_statut->setText(QStringLiteral("T1 RO 8 — (67.3, 417.7) — bloc 9, ligne 34 : G26I25.J45.K4"));
        w.Lb_mesure->setText(QStringLiteral("Mesure : 50.00 mm — dX 35.36 — dY -35.36 — angle -45.00°"));
        w.Lb_mesure->show();
        w.Lb_surlignes->setText(QStringLiteral("64 coups surlignés"));
        // Only the measure and the count must have their full wanted width; the hover label is
        // left out of the condition because it is the one that may shrink. Retried, since new
        // texts are laid out by a later event.
        QTRY_VERIFY(w.Lb_mesure->width() >= w.Lb_mesure->sizeHint().width() &&
                    w.Lb_surlignes->width() >= w.Lb_surlignes->sizeHint().width());
        const QRect inside = w.rect();
        // Giving way must not push anything out: all three labels, the shortened one too, still
        // lie inside the window.
        for (QLabel* label : {w.Lb_statut, w.Lb_mesure, w.Lb_surlignes})
            QVERIFY(inside.contains(QRect(label->mapTo(&w, QPoint(0, 0)), label->size())));
    }

    // Made larger, the drawing takes the room, and the picture is made at its size: the
    // command-line tool's picture of that size.
    void largerWindowDrawsALargerPicture() {
        Tperfoview& w = **window_;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.ChooseFile("DIALOG.NC"));
        // The growth below is added to the window's size, so the drawing must first have settled
        // at its starting 610 x 610.
        QTRY_COMPARE(w.PaintBox1->size(), QSize(610, 610));
        // The whole growth has to go to the drawing: 610 + 190 = 800 across and 610 + 90 = 700
        // down. A panel or bar that took a share would make the next comparison fail.
        w.resize(w.size() + QSize(190, 90));
        QTRY_COMPARE(w.PaintBox1->size(), QSize(800, 700));
        // The picture in the box is copied from the bitmap by the timer, so the new size appears
        // there only after a tick.
        WaitForTick(w);
        QCOMPARE(w.PaintBox1->Picture().size(), QSize(800, 700));
        // The same program drawn at the same size without a window; the two images must agree
        // pixel for pixel, not only in size.
        const QImage expected = RenderWithCli(FixtureFolder("shop") + "/DIALOG.NC", {"--size", "800x700"});
        QCOMPARE(w.PaintBox1->Picture(), expected);
    }

    // One row for each control, in the state before a file is chosen. The columns must be declared
    // in the types and under the names that components() fetches, otherwise the fetch fails at run
    // time.
    void components_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        // The name, the text and the visibility are what reaches the row. The text is read as
        // UTF-8 for the sake of accents such as the one in "Contrôle".
        auto row = [](const char* name, QRect, const char* text, bool shown) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text) << shown;
        };
        // An empty text on a control that has no caption or edit text, like this list, is not
        // compared at all; see the casts in components().
        row("DriveComboBox1", {16, 8, 137, 19}, "", true);
        row("DirectoryListBox1", {16, 32, 129, 401}, "", true);
        row("FileListBox1", {152, 32, 137, 401}, "", true);
        row("prgm_select", {120, 440, 137, 21}, "*.*", true);
        // The file view is the one chosen at the start, so the controls of the editor, tools and
        // data views are expected hidden.
        row("EdFichierSortie", {120, 472, 137, 21}, "", false);
        // With no program loaded the editor still holds its own name as text.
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
        row("bt_tout_voir", {}, "", true);
        row("bt_mesure", {}, "", true);
    }

    // Finds the control by its object name, which therefore has to stay equal to the row's name.
    void components() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        auto* widget = (*window_)->findChild<QWidget*>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        // The window is not shown in this test, so visibility is judged by the helper and not by
        // isVisible().
        QCOMPARE(ShownInItsView(widget), shown);
        // The widget's type chooses which property the text is compared with. A widget that is
        // none of these four types passes with its existence and visibility alone.
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) QCOMPARE(edit->text(), text);
        if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) QCOMPARE(editor->toPlainText(), text);
        if (auto* button = qobject_cast<QRadioButton*>(widget)) QCOMPARE(button->text(), text);
        if (auto* frame = qobject_cast<QGroupBox*>(widget)) QCOMPARE(frame->title(), text);
    }

    // Labels keep their place and caption; a font wider than the original's may widen them.
    void labels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("shown");
        // Captions are compared exactly, the space at the end included.
        QTest::newRow("Label1") << "Label1" << QStringLiteral("Fichier visualisé : ") << "" << true;
        // Empty but shown: the label has its place from the start although it has no text without
        // a program.
        QTest::newRow("Lb_lignes_prog") << "Lb_lignes_prog" << "" << "" << true;
        QTest::newRow("modepasapas") << "modepasapas" << QStringLiteral("Mode pas à pas") << ""
                                     << false;
        QTest::newRow("Label2") << "Label2" << "X Pos"
                                << "Coord X du Coin inferieur gauche de la zone du ZOOM" << true;
        QTest::newRow("Label3") << "Label3" << "Y Pos"
                                << "Coord Y du Coin inferieur gauche de la zone du ZOOM" << true;
        QTest::newRow("Label6") << "Label6" << "Echelle" << "" << true;
    }

    void labels() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(bool, shown);
        // The lookup asks for a QLabel, so a control of another kind under the same name gives
        // null and fails.
        auto* label = (*window_)->findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->toolTip(), hint);
        QCOMPARE(ShownInItsView(label), shown);
        // A label narrower than its size hint would cut its caption. One with an empty caption has
        // nothing to cut and is let through.
        QVERIFY(label->width() >= label->sizeHint().width() || caption.isEmpty());
    }

    void hints() {
        Tperfoview& w = **window_;
        QCOMPARE(w.Bt_valide_prog->toolTip(), QStringLiteral("Valide les modifications du programme dans l'editeur"));
        QCOMPARE(w.save_prog->toolTip(), QStringLiteral("Enregistre le programme modifié"));
        QCOMPARE(w.bt_valide_donnees->toolTip(), QStringLiteral("Valide la modification des données"));
        QCOMPARE(w.bt_modif_outils->toolTip(), QStringLiteral("Valide la modification des Outils"));
        QCOMPARE(w.SpeedButton1->toolTip(), QStringLiteral("Echelle 1"));
        // The next two buttons are identified by their captions instead of hints.
        QCOMPARE(w.bt_tout_voir->text(), QStringLiteral("Tout voir"));
        QCOMPARE(w.bt_mesure->text(), QStringLiteral("Mesure"));
        // A checkable button stays down after a click, which lets it show that measuring is on.
        QVERIFY(w.bt_mesure->isCheckable());
    }

    void initialState() {
        Tperfoview& w = **window_;
        // Without a program only the file view can be used; a load enables the other three, and
        // these checks make sure that nothing does so earlier.
        QVERIFY(w.rb_fich->isChecked());
        QVERIFY(w.rb_fich->isEnabled());
        QVERIFY(!w.rb_ed->isEnabled());
        QVERIFY(!w.rb_tools->isEnabled());
        QVERIFY(!w.rb_donnees->isEnabled());
        // The interval is set in advance, but the timer waits for the first drawing to start it.
        // Until then no picture has been copied, hence the null picture below.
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

        // The expected limits, step and starting value of one arrow control, so that four controls
        // can share the checks of the loop.
        struct Range {
            UpDown* control;
            int min, max, step, position;
        };
        // The scale arrows start at 10 while the scale box reads 1 and ViewScale is 1.0, so their
        // position is not the scale itself. The two view origins start at 0, as their boxes do.
        for (const Range& r : {Range{w.UpDown1, -1000, 3000, 25, 0}, Range{w.UpDown2, -1000, 1500, 25, 0},
                               Range{w.UD_echelle, 1, 200, 1, 10}, Range{w.UpDown3, 0, 10000, 1, 0}}) {
            QCOMPARE(r.control->Min(), r.min);
            QCOMPARE(r.control->Max(), r.max);
            QCOMPARE(r.control->Increment(), r.step);
            QCOMPARE(r.control->Position(), r.position);
        }
        QCOMPARE(w.session.Drawing.View.ViewScale, 1.0L);
        QCOMPARE(w.session.Drawing.View.ViewOriginX, 0.0);
        QCOMPARE(w.session.Drawing.View.ViewOriginY, 0.0);
        QCOMPARE(w.session.Marks.MoveMarkDiameter, 50.0L);
        QCOMPARE(w.session.Marks.MoveMarkOffset, 200.0L);
        QCOMPARE(w.session.Drawing.HitLimitMin.X, -10.0L);
        // Equal to the height of the starting bitmap, checked just below.
        QCOMPARE(w.session.Drawing.HitLimitMax.Y, 610.0L);
        QCOMPARE(w.session.Drawing.DrawingBitmap.Width(), 610);
    }

    void focusOrder() {
        Tperfoview& w = **window_;
        // The expected Tab order over all views. It includes controls that are hidden at the
        // start, which is possible because Qt's focus chain also runs through hidden widgets.
        const QList<QWidget*> order = {w.prgm_select, w.FileListBox1, w.DirectoryListBox1, w.DriveComboBox1,
                                       w.editeur,     w.rg_1,         w.rb_ed,             w.rb_fich,
                                       w.rb_tools,    w.ed_xpos,      w.ed_ypos,           w.UpDown1,
                                       w.UpDown2,     w.sourix,       w.ed_ligne_prog,     w.UpDown3,
                                       w.EdFichierSortie, w.rb_donnees, w.grille_outils,   w.grille_modif_donnees,
                                       w.ed_echelle,  w.UD_echelle};
        // The next component of the chain, past inner parts that never take the focus.
        auto next = [&order](QWidget* widget) {
            // Qt's raw chain also holds the inner parts of compound controls, so the direct
            // successor is often not the next control of the list.
            QWidget* n = widget->nextInFocusChain();
            // Skips the widget's own descendants, and unlisted widgets that Tab cannot reach. A
            // listed widget ends the walk whatever its focus policy; so does an unlisted one that
            // accepts Tab, and the comparison then fails, which reveals a new control missing from
            // the list. The chain is a ring and the starting widget is listed, so the loop ends
            // there at the latest.
            while (widget->isAncestorOf(n) || (!order.contains(n) && !(n->focusPolicy() & Qt::TabFocus))) {
                n = n->nextInFocusChain();
            }
            return n;
        };
        // Compares neighbours: the 22 entries give 21 steps, starting with prgm_select to
        // FileListBox1.
        for (qsizetype k = 1; k < order.size(); ++k) {
            QCOMPARE(next(order[k - 1]), order[k]);
        }
    }

    void menu() {
        Tperfoview& w = **window_;
        const QList<QMenu*> menus = {w.fichiers, w.Edition1, w.APropos1};
        // The mark of the access key is dropped before comparing, so moving it to another letter
        // does not matter here. title() returns a copy, so the menu itself keeps its mark.
        QCOMPARE(menus[0]->title().remove('&'), QStringLiteral("Fichier"));
        QCOMPARE(menus[1]->title().remove('&'), QStringLiteral("Edition"));
        QCOMPARE(menus[2]->title().remove('&'), QStringLiteral("?"));
        struct Item {
            QAction* action;
            const char* caption;
            bool enabled;
        };
        // With no program loaded only quitting and the about line are available; saving, printing,
        // searching and replacing have nothing to work on yet.
        for (const Item& item : {Item{w.EnregistrerformatEditeurdialogue1, "Enregistrer format Editeur/dialogue", false},
                                 Item{w.EnregistreauformatTRAVEX1, "Enregistre au format TRAVEX", false},
                                 Item{w.imprime_fiche, "Imprimer la fiche de programmation", false},
                                 Item{w.Quitter1, "Quitter", true}, Item{w.Chercher1, "Chercher", false},
                                 Item{w.Remplacer1, "Remplacer", false}, Item{w.APropos2, "A Propos", true}}) {
            // Unlike the menu titles, the captions are compared as they stand, so an access key
            // mark added to an item would fail here.
            QCOMPARE(item.action->text(), QString::fromUtf8(item.caption));
            QCOMPARE(item.action->isEnabled(), item.enabled);
        }
        QCOMPARE(w.Quitter1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void aboutShowsOneLine() {
        (*window_)->APropos2->trigger();
        // Opening the window gave no message, so the only one is that of the menu item. The check
        // also guards front() below: a failed QCOMPARE leaves the function before an empty list is
        // read.
        QCOMPARE(window_->Messages.size(), 1);
        QVERIFY(!window_->Messages.front().contains('\n'));
        QVERIFY(window_->Messages.front().startsWith(QStringLiteral("tolescope")));
    }

    void closingFreesThePicture() {
        Tperfoview& w = **window_;
        w.show();
        w.close();
        // Closing hides the window but does not destroy it, as window_ still owns it, so its
        // session can be read afterwards. A width of 0 means that the bitmap was released by the
        // closing itself and not by the destructor.
        QCOMPARE(w.session.Drawing.DrawingBitmap.Width(), 0);
        QVERIFY(!w.Timer1->isActive());
    }

private:
    // Sole owner of the window under test; null before init() and after cleanup(), so it may be
    // dereferenced only inside a test.
    std::unique_ptr<WindowInFolder> window_;
};

// Supplies main() with the application object that widgets need. The class has Q_OBJECT in a
// source file, so its generated code is included after it.
QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
