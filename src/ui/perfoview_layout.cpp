// The window's components in Qt layouts: the views and the view choices in the left column,
// the view controls in tool bars around the drawing, which takes all the room left (the
// read-out and the view buttons above it, the pan and zoom boxes below it, where the window
// always had them); a splitter between the two columns and the status bar below.
#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/perfoview.h"

namespace tolescope {

namespace {

// Builds the window's widgets, lays them out in two columns, then adds the menu, the Tab order and
// the signal connections. CreateComponents and CreateMenu only make and place things;
// SetFocusOrder and ConnectHandlers use the pointers they leave in the members, so these two come
// after. The small helpers at the top give each kind of widget its name and common settings. Once
// connected, a signal does little itself: it passes control to a method of the window, which works
// on the session and on these same widgets.
template <typename Widget>
Widget* Make(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    // The name is more than a label: RetranslateDrawingTexts finds the two tool bars by it.
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(caption);
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption) {
    auto* radio = Make<QRadioButton>(parent, name);
    radio->setText(caption);
    return radio;
}

// A one-line box of the original's width, which the layout keeps (wider is allowed).
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, int width) {
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setText(text);
    edit->setMinimumWidth(width);
    return edit;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QIcon& picture, const QString& hint) {
    auto* button = Make<QToolButton>(parent, name);
    button->setIcon(picture);
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(33, 33);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Speed buttons never take the keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// As high as the speed buttons, 33 pixels, but with no fixed width: the caption decides it, so a
// longer text set later still fits.
QToolButton* MakeTextButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = Make<QToolButton>(parent, name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setMinimumHeight(33);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

UpDown* MakeUpDown(QWidget* parent, const char* name, int width, int height, std::int32_t min, std::int32_t max,
                   std::int32_t increment, std::int32_t position) {
    auto* upDown = Make<UpDown>(parent, name);
    upDown->setFixedSize(width, height);
    // The limits come before the position, so that the starting value is given to a control that
    // already has its final range.
    upDown->SetRange(min, max);
    upDown->SetIncrement(increment);
    upDown->SetPosition(position);
    return upDown;
}

QTableWidget* MakeGrid(QWidget* parent, const char* name, int width, int height, int columns, int rows,
                       int columnWidth) {
    auto* grid = Make<QTableWidget>(parent, name);
    // The width and height asked for are capped and used as a minimum only: 257 by 401 becomes 200
    // by 150, and so does 207 by 180. The layout may give more; below the height of its rows the
    // grid scrolls.
    grid->setMinimumSize(std::min(width, 200), std::min(height, 150));
    grid->setColumnCount(columns);
    grid->setRowCount(rows);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    grid->verticalHeader()->setDefaultSectionSize(24);
    // A single click or a key press opens the cell, so a cell is often still being edited when a
    // validation button is clicked.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    return grid;
}

// The picture of SpeedButton1: "1:1", the scale it restores.
QIcon ScaleOnePicture(const QFont& font) {
    // The same 22 pixels as the icon size in MakeSpeedButton, so the picture is not scaled.
    QPixmap pixmap(22, 22);
    // A new pixmap holds undefined pixels: without this fill the background of the picture would
    // be noise.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(11);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    // With a pen one pixel wide the frame covers pixels 1 to 20 of the 0 to 21 there are, which
    // leaves a margin of one pixel on every side.
    painter.drawRect(1, 1, 19, 19);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("1:1"));
    return QIcon(pixmap);
}

// The left column: as narrow as its views allow, at least 300 pixels, whatever the lists of
// the file browser would like.
class LeftColumn : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override {
        return {std::max(300, minimumSizeHint().width()), QWidget::sizeHint().height()};
    }
};

// The row has no parent yet: the addLayout call that receives it takes ownership. The stretch at
// the end takes the spare width, which keeps the widgets on the left; a hidden widget takes no
// room, so one row can serve several views.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretchAtEnd = true) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets) row->addWidget(widget);
    if (stretchAtEnd) row->addStretch(1);
    return row;
}

}  // namespace

// Every widget is made with a parent, which deletes it. No handler is connected yet, so the texts
// and positions set here start no load and no redraw.
void Tperfoview::CreateComponents() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    QStyle* look = style();
    const QIcon validate = look->standardIcon(QStyle::SP_DialogApplyButton);

    // The left column: one view at a time (file browser, editor, tools, data), the step mode,
    // the buttons of the views and the view choices.
    auto* left = Make<LeftColumn>(client, "leftColumn");

    // File view.
    DriveComboBox1 = Make<DriveComboBox>(left, "DriveComboBox1");
    DriveComboBox1->setMinimumWidth(137);
    // A long mount point must not widen the whole column.
    DriveComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DriveComboBox1->setMinimumContentsLength(12);
    DirectoryListBox1 = Make<DirectoryListBox>(left, "DirectoryListBox1");
    DirectoryListBox1->setMinimumSize(129, 120);
    FileListBox1 = Make<FileListBox>(left, "FileListBox1");
    FileListBox1->setMinimumSize(137, 120);
    Label1 = MakeLabel(left, "Label1", tr("Fichier visualisé : "));
    // The box starts with the list's mask. Since textChanged is connected only in ConnectHandlers,
    // this text does not start the load sequence.
    prgm_select = MakeEdit(left, "prgm_select", QString::fromLatin1(FileListBox::kMask), 137);
    EdFichierSortie = MakeEdit(left, "EdFichierSortie", QString(), 137);
    EdFichierSortie->hide();
    FileListBox1->SetFileEdit(prgm_select);

    // Editor view; the editor stays fast on long programs as plain text without wrapping.
    editeur = Make<QPlainTextEdit>(left, "editeur");
    editeur->setMinimumSize(273, 120);
    QFont editorFont(QStringLiteral("Arial"), 10, QFont::Bold);
    // Liberation Sans is the fallback where Arial is not installed.
    editorFont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    editeur->setFont(editorFont);
    editeur->setLineWrapMode(QPlainTextEdit::NoWrap);
    editeur->setPlainText(QStringLiteral("editeur"));
    // The file view comes first, so what belongs only to other views is hidden one by one. These
    // explicit calls are also what isHidden reports in the height measure further down.
    editeur->hide();

    // Tool and data views.
    grille_outils = MakeGrid(left, "grille_outils", 257, 401, 6, 1, 40);
    grille_outils->hide();
    grille_modif_donnees = MakeGrid(left, "grille_modif_donnees", 207, 180, 2, 7, 100);
    grille_modif_donnees->hide();

    Lb_lignes_prog = MakeLabel(left, "Lb_lignes_prog", QString());

    // Step mode and the buttons of the views.
    ed_ligne_prog = MakeEdit(left, "ed_ligne_prog", QString(), 169);
    ed_ligne_prog->hide();
    // The 10000 is only a starting limit: UpDown3Click sets the maximum to the number of blocks
    // less one, so a program of 40 blocks can be stepped from 0 to 39.
    UpDown3 = MakeUpDown(left, "UpDown3", 25, 25, 0, 10000, 1, 0);
    UpDown3->hide();
    modepasapas = MakeLabel(left, "modepasapas", tr("Mode pas à pas"));
    modepasapas->hide();
    Bt_valide_prog = MakeSpeedButton(left, "Bt_valide_prog", validate,
                                     tr("Valide les modifications du programme dans l'editeur"));
    Bt_valide_prog->hide();
    save_prog = MakeSpeedButton(left, "save_prog", look->standardIcon(QStyle::SP_DialogSaveButton),
                                tr("Enregistre le programme modifié"));
    save_prog->hide();
    bt_valide_donnees = MakeSpeedButton(left, "bt_valide_donnees", validate, tr("Valide la modification des données"));
    bt_valide_donnees->hide();
    bt_modif_outils = MakeSpeedButton(left, "bt_modif_outils", validate, tr("Valide la modification des Outils"));
    bt_modif_outils->hide();

    // The view choices: children of the column itself, so that exactly one is checked; the
    // frame only surrounds them (made first, so that they are drawn over it).
    rg_1 = Make<QGroupBox>(left, "rg_1");
    rg_1->setTitle(tr("Choix affichage"));
    rb_fich = MakeRadio(left, "rb_fich", tr("Voir fichiers"));
    rb_fich->setChecked(true);
    rb_ed = MakeRadio(left, "rb_ed", tr("Editer le programme"));
    // The choices other than the file browser wait for a program: prgm_selectChange applies the
    // states that the load sequence gives them.
    rb_ed->setEnabled(false);
    rb_tools = MakeRadio(left, "rb_tools", tr("Liste des outils"));
    rb_tools->setEnabled(false);
    rb_donnees = MakeRadio(left, "rb_donnees", tr("Donnees"));
    rb_donnees->setEnabled(false);
    // CreateControlView searches for the box layout that holds rb_donnees and adds its own choice
    // there. If the choices moved to a grid, that search would find nothing and the fifth choice
    // would have no place.
    auto* choices = new QVBoxLayout;
    // Inside the frame, below its title.
    choices->setContentsMargins(8, rg_1->fontMetrics().height() + 6, 12, 8);
    choices->setSpacing(0);
    for (QRadioButton* choice : {rb_fich, rb_ed, rb_tools, rb_donnees}) choices->addWidget(choice);
    // The frame and the choices share one cell, so the frame is always as large as the choices
    // inside it, also when one is added. The empty second column takes the spare width and keeps
    // the frame from spreading over the whole column.
    auto* framed = new QGridLayout;
    framed->addWidget(rg_1, 0, 0);
    framed->addLayout(choices, 0, 0);
    framed->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(8, 8, 4, 8);
    column->addLayout(Row({DriveComboBox1, Lb_lignes_prog}));
    // All the views stand side by side in this row and the hidden ones take no room, so the view
    // shown gets the full width. CreateControlView finds the row through editeur, which must
    // therefore stay directly in a box layout.
    auto* views = new QHBoxLayout;
    views->addWidget(DirectoryListBox1, 1);
    views->addWidget(FileListBox1, 1);
    views->addWidget(editeur, 1);
    views->addWidget(grille_outils, 1);
    // Aligned to the top, the small data grid keeps its own height instead of being stretched down
    // the column like the other views.
    views->addWidget(grille_modif_donnees, 1, Qt::AlignTop);
    // Only this row has a stretch: the height gained by a taller window goes to the view, and the
    // rows of names and buttons stay as they are.
    column->addLayout(views, 1);
    auto* names = new QGridLayout;
    names->addWidget(Label1, 0, 0);
    names->addWidget(prgm_select, 0, 1);
    // The output name sits below the selected name, in the same column, so the two boxes line up
    // in the editor view, and the file view can show both as well.
    names->addWidget(EdFichierSortie, 1, 1);
    names->setColumnStretch(2, 1);
    column->addLayout(names);
    column->addLayout(Row({ed_ligne_prog, UpDown3}));
    column->addWidget(modepasapas);
    column->addLayout(Row({Bt_valide_prog, save_prog, bt_valide_donnees, bt_modif_outils}));
    column->addLayout(framed);
    // The column is as tall as its tallest view needs (each view shows other rows): as tall as
    // every row shown at once.
    QList<QWidget*> hidden;
    // A layout leaves hidden widgets out of its sizes, so they are made visible for the measure
    // and noted in the list, to be hidden again afterwards. The loop must come after the last row
    // is added, or that row would not be counted.
    for (QWidget* widget : left->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (widget == rg_1) continue;
        if (widget->isHidden()) {
            hidden << widget;
            widget->setVisible(true);
        }
    }
    // Widgets of one row do not add up: the views need 120 pixels for the lists and the editor and
    // 150 for the grids, so their row counts for 150. The sum over the rows becomes the minimum,
    // and changing view cannot push the window taller.
    left->setMinimumHeight(column->minimumSize().height());
    for (QWidget* widget : hidden) widget->setVisible(false);

    // The drawing and its view controls in a tool bar above it.
    auto* right = Make<QWidget>(client, "drawingColumn");
    auto* controls = Make<QToolBar>(right, "viewControls");
    sourix = MakeEdit(controls, "sourix", QString(), 185);
    // Minimum and maximum are both 185, so the buttons after the read-out do not move when its
    // text changes length.
    sourix->setMaximumWidth(185);
    SpeedButton1 = MakeSpeedButton(controls, "SpeedButton1", ScaleOnePicture(font()), tr("Echelle 1"));
    // This button and the next are made without text: RetranslateDrawingTexts, called below, fills
    // in captions and hints, so they are written in one place only.
    bt_tout_voir = MakeTextButton(controls, "bt_tout_voir", QString(), QString());
    bt_mesure = MakeTextButton(controls, "bt_mesure", QString(), QString());
    bt_mesure->setCheckable(true);
    Label2 = MakeLabel(controls, "Label2", tr("X Pos"));
    Label2->setToolTip(tr("Coord X du Coin inferieur gauche de la zone du ZOOM"));
    ed_xpos = MakeEdit(controls, "ed_xpos", QStringLiteral("0"), 49);
    ed_xpos->setMaximumWidth(64);
    UpDown1 = MakeUpDown(controls, "UpDown1", 16, 21, -1000, 3000, 25, 0);
    UpDown1->SetDecimal(true);
    UpDown1->SetBuddy(ed_xpos);
    Label3 = MakeLabel(controls, "Label3", tr("Y Pos"));
    Label3->setToolTip(tr("Coord Y du Coin inferieur gauche de la zone du ZOOM"));
    ed_ypos = MakeEdit(controls, "ed_ypos", QStringLiteral("0"), 49);
    ed_ypos->setMaximumWidth(64);
    UpDown2 = MakeUpDown(controls, "UpDown2", 16, 21, -1000, 1500, 25, 0);
    UpDown2->SetDecimal(true);
    UpDown2->SetBuddy(ed_ypos);
    Label6 = MakeLabel(controls, "Label6", tr("Echelle"));
    ed_echelle = MakeEdit(controls, "ed_echelle", QStringLiteral("1"), 49);
    ed_echelle->setMaximumWidth(49);
    // Unlike UpDown1 and UpDown2, these arrows are given no buddy. The box starts at 1 and the
    // arrows at 10, set separately, so a new starting scale means changing both.
    UD_echelle = MakeUpDown(controls, "UD_echelle", 17, 21, 1, 200, 1, 10);
    auto* panning = Make<QToolBar>(right, "panControls");
    // A tool bar places its widgets one against the other; an empty widget of fixed width, owned
    // by the bar, makes the space between two groups.
    auto gap = [](QToolBar* bar, int width) {
        auto* space = new QWidget(bar);
        space->setFixedWidth(width);
        bar->addWidget(space);
    };
    controls->addWidget(sourix);
    gap(controls, 8);
    // The list's type is written out because its items are pointers to different classes, from
    // which the compiler could not deduce a common one.
    for (QWidget* control : std::initializer_list<QWidget*>{SpeedButton1, bt_tout_voir, bt_mesure})
        controls->addWidget(control);
    for (QWidget* control : std::initializer_list<QWidget*>{Label2, ed_xpos, UpDown1}) panning->addWidget(control);
    gap(panning, 8);
    for (QWidget* control : std::initializer_list<QWidget*>{Label3, ed_ypos, UpDown2}) panning->addWidget(control);
    gap(panning, 8);
    for (QWidget* control : std::initializer_list<QWidget*>{Label6, ed_echelle, UD_echelle})
        panning->addWidget(control);
    // Called once both bars and ed_ligne_prog exist, and before the widths are measured: the
    // captions are part of each bar's size hint, and a bar measured with empty buttons would be
    // too narrow. The status labels are not made yet, which is why the method tests Lb_surlignes.
    RetranslateDrawingTexts();
    // Every control stays on its bar: none is folded away into an overflow menu.
    for (QToolBar* bar : {controls, panning}) {
        bar->setMovable(false);
        bar->setMinimumWidth(bar->sizeHint().width());
    }
    PaintBox1 = Make<PaintBox>(right, "PaintBox1");
    auto* drawing = new QVBoxLayout(right);
    drawing->setContentsMargins(4, 4, 8, 4);
    drawing->setSpacing(4);
    drawing->addWidget(controls);
    drawing->addWidget(PaintBox1, 1);
    drawing->addWidget(panning);

    splitter = Make<QSplitter>(client, "splitter");
    splitter->addWidget(left);
    splitter->addWidget(right);
    // Neither column can be dragged down to nothing, so the views and the drawing both stay
    // reachable.
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, false);
    // Factors 0 and 1: when the window is resized, the left column keeps its width and the drawing
    // takes the difference. The user can still move the divider.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* whole = new QHBoxLayout(client);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(splitter);

    // The status bar, below everything: what lies under the cursor, the measure, the count of
    // highlighted hits.
    Lb_statut = MakeLabel(this, "Lb_statut", QString());
    Lb_statut->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // In a narrow window the hover text gives way (it changes at every move); the measure and
    // the count stay whole.
    Lb_statut->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Lb_surlignes = MakeLabel(this, "Lb_surlignes", QString());
    Lb_mesure = MakeLabel(this, "Lb_mesure", QString());
    Lb_mesure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(Lb_statut, 1);
    // Permanent widgets stand at the right end and are not covered by a temporary status message,
    // unlike Lb_statut, which is added as a normal one.
    statusBar()->addPermanentWidget(Lb_mesure);
    statusBar()->addPermanentWidget(Lb_surlignes);
    Lb_mesure->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // In milliseconds, so up to 20 ticks a second. The timer is only prepared here: it runs from
    // the first Timer1Start.
    Timer1->setInterval(50);
}

// Sets texts and creates nothing, so it can be called again at any time after CreateComponents, as
// when the language changes.
void Tperfoview::RetranslateDrawingTexts() {
    bt_tout_voir->setText(tr("Tout voir"));
    bt_tout_voir->setToolTip(tr("Montre toute la tôle et tous les coups (touche F)"));
    bt_mesure->setText(tr("Mesure"));
    bt_mesure->setToolTip(tr("Mesure entre deux points (ou Maj + glisser sur le dessin)"));
    ed_ligne_prog->setToolTip(
        tr("Numéro de bloc puis Entrée pour y aller ; Ctrl+Gauche et Ctrl+Droite pour reculer ou avancer"));
    // The bars are not kept in members. They are looked up by the names given when they were made,
    // so a name changed there must be changed here too, or the bar silently keeps its old title.
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("viewControls"))) bar->setWindowTitle(tr("Vue"));
    if (auto* bar = findChild<QToolBar*>(QStringLiteral("panControls"))) bar->setWindowTitle(tr("Position et échelle"));
    // The status bar's count, once it exists.
    if (Lb_surlignes != nullptr) HighlightBlock(highlighted_block_);
}

// Must come before CreateExportCommand, which inserts its entry next to imprime_fiche, and before
// ConnectHandlers, which connects the actions made here.
void Tperfoview::CreateMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    auto item = [this](QMenu* menu, const char* name, const QString& caption, bool enabled) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        return action;
    };

    fichiers = MainMenu1->addMenu(QStringLiteral("&Fichier"));
    fichiers->setObjectName(QStringLiteral("fichiers"));
    // Both save entries and the print entry start disabled because the file view is shown first.
    // rb_edClick enables them, and the file, data and control views disable them again; a disabled
    // action does not answer to its shortcut either.
    EnregistrerformatEditeurdialogue1 =
        item(fichiers, "EnregistrerformatEditeurdialogue1", QStringLiteral("Enregistrer format Editeur/dialogue"), false);
    EnregistrerformatEditeurdialogue1->setShortcut(QKeySequence::Save);
    EnregistreauformatTRAVEX1 =
        item(fichiers, "EnregistreauformatTRAVEX1", QStringLiteral("Enregistre au format TRAVEX"), false);
    imprime_fiche = item(fichiers, "imprime_fiche", QStringLiteral("Imprimer la fiche de programmation"), false);
    imprime_fiche->setShortcut(QKeySequence::Print);
    fichiers->addSeparator();
    Quitter1 = item(fichiers, "Quitter1", QStringLiteral("Quitter"), true);
    Quitter1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    Edition1 = MainMenu1->addMenu(QStringLiteral("&Edition"));
    Edition1->setObjectName(QStringLiteral("Edition1"));
    Chercher1 = item(Edition1, "Chercher1", QStringLiteral("Chercher"), false);
    Remplacer1 = item(Edition1, "Remplacer1", QStringLiteral("Remplacer"), false);

    APropos1 = MainMenu1->addMenu(QStringLiteral("&?"));
    APropos1->setObjectName(QStringLiteral("APropos1"));
    APropos2 = item(APropos1, "APropos2", QStringLiteral("A Propos"), true);
}

// The Tab key follows this array, not the order of creation. Widgets that are hidden or disabled
// are passed over, so one list serves all the views.
void Tperfoview::SetFocusOrder() {
    QWidget* const order[] = {prgm_select, FileListBox1, DirectoryListBox1, DriveComboBox1, editeur,
                              rg_1,        rb_ed,        rb_fich,           rb_tools,       ed_xpos,
                              ed_ypos,     UpDown1,      UpDown2,           sourix,         ed_ligne_prog,
                              UpDown3,     EdFichierSortie, rb_donnees,     grille_outils,  grille_modif_donnees,
                              ed_echelle,  UD_echelle};
    // Each call places one widget directly after the one before it, so the pairs must be chained
    // from first to last: 22 widgets give 21 calls. A new widget goes into the array at its place
    // in the order.
    for (std::size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
}

// To be called once, since a second call would connect everything twice and run each handler
// twice. Qt runs the slots of a signal in the order they were connected: WatchForChanges relies on
// this and must come later, so that its marks are set after the validations made here are done.
void Tperfoview::ConnectHandlers() {
    // textChanged also comes when code sets the text, not only when the user types, so any new
    // content of the box runs the load sequence.
    connect(prgm_select, &QLineEdit::textChanged, this, [this] { prgm_selectChange(); });
    connect(DriveComboBox1, &DriveComboBox::driveChosen, this, [this](const QString& root) {
        // A drive that cannot be opened leaves the browser where it was, its drive shown.
        if (!OpenFolder(std::filesystem::path(root.toStdString())))
            DriveComboBox1->ShowDriveOf(DirectoryListBox1->Folder());
    });
    // The folder list leads: the file list and the drive box are both brought in line from its
    // signal, whichever way the folder was changed.
    connect(DirectoryListBox1, &DirectoryListBox::folderChanged, this, [this](const QString&) {
        FileListBox1->ShowFolder(DirectoryListBox1->Folder());
        DriveComboBox1->ShowDriveOf(DirectoryListBox1->Folder());
    });
    const FailureReporter report = [this](const std::string& text) { ShowMessageBox(QString::fromStdString(text)); };
    DirectoryListBox1->SetFailureReporter(report);
    FileListBox1->SetFailureReporter(report);

    // clicked and not toggled: checking a choice from code does not open its view.
    // ShowControlLine, for one, checks rb_ed and then calls rb_edClick itself.
    connect(rb_fich, &QRadioButton::clicked, this, [this] { rb_fichClick(); });
    connect(rb_ed, &QRadioButton::clicked, this, [this] { rb_edClick(); });
    connect(rb_tools, &QRadioButton::clicked, this, [this] { rb_toolsClick(); });
    connect(rb_donnees, &QRadioButton::clicked, this, [this] { rb_donneesClick(); });

    connect(Bt_valide_prog, &QToolButton::clicked, this, [this] { Bt_valide_progClick(); });
    connect(save_prog, &QToolButton::clicked, this, [this] { save_progClick(); });
    connect(bt_valide_donnees, &QToolButton::clicked, this, [this] { bt_valide_donneesClick(); });
    connect(bt_modif_outils, &QToolButton::clicked, this, [this] { bt_modif_outilsClick(); });
    connect(UpDown3, &UpDown::clicked, this, [this] { UpDown3Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    connect(UpDown1, &UpDown::clicked, this, [this] { UpDown1Click(); });
    connect(UpDown2, &UpDown::clicked, this, [this] { UpDown2Click(); });
    connect(UD_echelle, &UpDown::clicked, this, [this] { UD_echelleClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(PaintBox1, &PaintBox::mouseMoved, this, [this](int x, int y) { PaintBox1MouseMove(x, y); });
    connect(PaintBox1, &PaintBox::wheelTurned, this, [this](QPointF at, int notches) { PaintBox1Wheel(at, notches); });
    connect(PaintBox1, &PaintBox::panDragged, this, [this](QPointF delta) { PaintBox1PanDrag(delta); });
    connect(PaintBox1, &PaintBox::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { PaintBox1Key(key, modifiers); });
    connect(PaintBox1, &PaintBox::pictureSizeChanged, this, [this](QSize size) { PaintBox1PictureSize(size); });
    connect(PaintBox1, &PaintBox::clickedAt, this, [this](QPointF at) { PaintBox1Click(at); });
    connect(PaintBox1, &PaintBox::hovered, this, [this](QPointF at) { PaintBox1Hover(at); });
    connect(PaintBox1, &PaintBox::measureDragged, this,
            [this](QPointF from, QPointF to, bool finished) { PaintBox1Measure(from, to, finished); });
    connect(bt_tout_voir, &QToolButton::clicked, this, [this] { bt_tout_voirClick(); });
    // toggled and not clicked, so the paint box also follows when code checks or unchecks the
    // button.
    connect(bt_mesure, &QToolButton::toggled, this, [this](bool on) { PaintBox1->SetMeasuring(on); });
    // This signal also comes when code moves the cursor, as ShowControlLine does, so the handler
    // cannot take every call for a move by the user.
    connect(editeur, &QPlainTextEdit::cursorPositionChanged, this, [this] { editeurCursorMove(); });
    // Only the Enter key counts here: the text that UpDown3Click writes into the box starts no
    // further step.
    connect(ed_ligne_prog, &QLineEdit::returnPressed, this, [this] { ed_ligne_progEnter(); });
    // Ctrl+Left and Ctrl+Right step in the step box too.
    ed_ligne_prog->installEventFilter(this);

    // triggered covers the menu entry and its shortcut alike, so one connection is enough for
    // both.
    connect(EnregistrerformatEditeurdialogue1, &QAction::triggered, this,
            [this] { EnregistrerformatEditeurdialogue1Click(); });
    connect(EnregistreauformatTRAVEX1, &QAction::triggered, this, [this] { EnregistreauformatTRAVEX1Click(); });
    connect(imprime_fiche, &QAction::triggered, this, [this] { imprime_ficheClick(); });
    connect(Quitter1, &QAction::triggered, this, [this] { Quitter1Click(); });
    connect(APropos2, &QAction::triggered, this, [this] { APropos2Click(); });
}

}  // namespace tolescope
