// The window's components, placed as the layout to reproduce gives them: (left, top),
// width x height in pixels of the client area below the menu.
#include <algorithm>

#include <QAction>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "ui/perfoview.h"

namespace tolescope {

namespace {

template <typename Widget>
Widget* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                  int height) {
    auto* label = Make<QLabel>(parent, name, left, top, width, height);
    label->setText(caption);
    // Captions are never cut: a font wider than the original's widens the label instead.
    if (label->sizeHint().width() > width) label->resize(label->sizeHint().width(), height);
    // A caption is painted on the window itself, under every control it may overlap.
    label->lower();
    return label;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* radio = Make<QRadioButton>(parent, name, left, top, width, 17);
    radio->setText(caption);
    // As for labels: the platform's radio mark may be wider than the original's.
    if (radio->sizeHint().width() > width) radio->resize(radio->sizeHint().width(), 17);
    return radio;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                    int height) {
    auto* edit = Make<QLineEdit>(parent, name, left, top, width, height);
    edit->setText(text);
    return edit;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, const QIcon& picture, const QString& hint,
                             int left, int top) {
    auto* button = Make<QToolButton>(parent, name, left, top, 33, 33);
    button->setIcon(picture);
    button->setIconSize(QSize(22, 22));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Speed buttons never take the keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

UpDown* MakeUpDown(QWidget* parent, const char* name, int left, int top, int width, int height, std::int32_t min,
                   std::int32_t max, std::int32_t increment, std::int32_t position) {
    auto* upDown = Make<UpDown>(parent, name, left, top, width, height);
    upDown->SetRange(min, max);
    upDown->SetIncrement(increment);
    upDown->SetPosition(position);
    return upDown;
}

QTableWidget* MakeGrid(QWidget* parent, const char* name, int left, int top, int width, int height, int columns,
                       int rows, int columnWidth) {
    auto* grid = Make<QTableWidget>(parent, name, left, top, width, height);
    grid->setColumnCount(columns);
    grid->setRowCount(rows);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(columnWidth);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    return grid;
}

// The picture of SpeedButton1: "1:1", the scale it restores.
QIcon ScaleOnePicture(const QFont& font) {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont bold = font;
    bold.setBold(true);
    bold.setPixelSize(11);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawRect(1, 1, 19, 19);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("1:1"));
    return QIcon(pixmap);
}

}  // namespace

void Tperfoview::CreateComponents() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    QStyle* look = style();
    const QIcon validate = look->standardIcon(QStyle::SP_DialogApplyButton);

    // File view.
    DriveComboBox1 = Make<DriveComboBox>(client, "DriveComboBox1", 16, 8, 137, 19);
    DirectoryListBox1 = Make<DirectoryListBox>(client, "DirectoryListBox1", 16, 32, 129, 401);
    FileListBox1 = Make<FileListBox>(client, "FileListBox1", 152, 32, 137, 401);
    Label1 = MakeLabel(client, "Label1", QStringLiteral("Fichier visualisé : "), 32, 444, 83, 13);
    prgm_select = MakeEdit(client, "prgm_select", QString::fromLatin1(FileListBox::kMask), 120, 440, 137, 21);
    EdFichierSortie = MakeEdit(client, "EdFichierSortie", QString(), 120, 472, 137, 21);
    EdFichierSortie->hide();
    FileListBox1->SetFileEdit(prgm_select);

    // Editor view; the editor stays fast on long programs as plain text without wrapping.
    editeur = Make<QPlainTextEdit>(client, "editeur", 16, 32, 273, 401);
    QFont editorFont(QStringLiteral("Arial"), 10, QFont::Bold);
    editorFont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    editeur->setFont(editorFont);
    editeur->setLineWrapMode(QPlainTextEdit::NoWrap);
    editeur->setPlainText(QStringLiteral("editeur"));
    editeur->hide();

    // Tool and data views.
    grille_outils = MakeGrid(client, "grille_outils", 16, 32, 257, 401, 6, 1, 40);
    grille_outils->hide();
    grille_modif_donnees = MakeGrid(client, "grille_modif_donnees", 16, 32, 207, 180, 2, 7, 100);
    grille_modif_donnees->hide();

    Lb_lignes_prog = MakeLabel(client, "Lb_lignes_prog", QString(), 16, 8, 0, 13);
    Lb_lignes_prog->adjustSize();

    // Step mode and the buttons of the views.
    ed_ligne_prog = MakeEdit(client, "ed_ligne_prog", QString(), 16, 520, 169, 21);
    ed_ligne_prog->hide();
    UpDown3 = MakeUpDown(client, "UpDown3", 192, 520, 25, 25, 0, 10000, 1, 0);
    UpDown3->hide();
    modepasapas = MakeLabel(client, "modepasapas", QStringLiteral("Mode pas à pas"), 64, 544, 76, 13);
    modepasapas->hide();
    Bt_valide_prog = MakeSpeedButton(client, "Bt_valide_prog", validate,
                                     QStringLiteral("Valide les modifications du programme dans l'editeur"), 16, 568);
    Bt_valide_prog->hide();
    save_prog = MakeSpeedButton(client, "save_prog", look->standardIcon(QStyle::SP_DialogSaveButton),
                                QStringLiteral("Enregistre le programme modifié"), 56, 568);
    save_prog->hide();
    bt_valide_donnees = MakeSpeedButton(client, "bt_valide_donnees", validate,
                                        QStringLiteral("Valide la modification des données"), 16, 568);
    bt_valide_donnees->hide();
    bt_modif_outils = MakeSpeedButton(client, "bt_modif_outils", validate,
                                      QStringLiteral("Valide la modification des Outils"), 16, 568);
    bt_modif_outils->hide();

    // The view choices: children of the window itself, so that exactly one is checked; the
    // frame only surrounds them (made first, so that they are drawn over it).
    rg_1 = Make<QGroupBox>(client, "rg_1", 16, 616, 129, 89);
    rg_1->setTitle(QStringLiteral("Choix affichage"));
    rb_fich = MakeRadio(client, "rb_fich", QStringLiteral("Voir fichiers"), 24, 632, 97);
    rb_fich->setChecked(true);
    rb_ed = MakeRadio(client, "rb_ed", QStringLiteral("Editer le programme"), 24, 648, 113);
    rb_ed->setEnabled(false);
    rb_tools = MakeRadio(client, "rb_tools", QStringLiteral("Liste des outils"), 24, 664, 89);
    rb_tools->setEnabled(false);
    rb_donnees = MakeRadio(client, "rb_donnees", QStringLiteral("Donnees"), 24, 680, 89);
    rb_donnees->setEnabled(false);
    // The frame still surrounds its choices.
    const int widest = std::max({rb_fich->geometry().right(), rb_ed->geometry().right(), rb_tools->geometry().right(),
                                 rb_donnees->geometry().right()});
    if (widest + 8 > rg_1->geometry().right()) rg_1->resize(widest + 8 - rg_1->x() + 1, rg_1->height());

    // The drawing and the view controls.
    sourix = MakeEdit(client, "sourix", QString(), 296, 16, 185, 21);
    SpeedButton1 = MakeSpeedButton(client, "SpeedButton1", ScaleOnePicture(font()), QStringLiteral("Echelle 1"), 528, 8);
    PaintBox1 = Make<PaintBox>(client, "PaintBox1", 296, 48, 610, 610);
    Label2 = MakeLabel(client, "Label2", QStringLiteral("X Pos"), 285, 668, 28, 13);
    Label2->setToolTip(QStringLiteral("Coord X du Coin inferieur gauche de la zone du ZOOM"));
    ed_xpos = MakeEdit(client, "ed_xpos", QStringLiteral("0"), 320, 664, 49, 21);
    UpDown1 = MakeUpDown(client, "UpDown1", 369, 664, 16, 21, 0, 3000, 25, 0);
    UpDown1->SetBuddy(ed_xpos);
    Label3 = MakeLabel(client, "Label3", QStringLiteral("Y Pos"), 393, 669, 28, 13);
    Label3->setToolTip(QStringLiteral("Coord Y du Coin inferieur gauche de la zone du ZOOM"));
    ed_ypos = MakeEdit(client, "ed_ypos", QStringLiteral("0"), 424, 664, 49, 21);
    UpDown2 = MakeUpDown(client, "UpDown2", 473, 664, 16, 21, 0, 1500, 25, 0);
    UpDown2->SetBuddy(ed_ypos);
    Label6 = MakeLabel(client, "Label6", QStringLiteral("Echelle"), 612, 670, 35, 13);
    ed_echelle = MakeEdit(client, "ed_echelle", QStringLiteral("1"), 656, 664, 49, 21);
    UD_echelle = MakeUpDown(client, "UD_echelle", 705, 664, 17, 21, 1, 200, 1, 10);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
}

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

void Tperfoview::SetFocusOrder() {
    QWidget* const order[] = {prgm_select, FileListBox1, DirectoryListBox1, DriveComboBox1, editeur,
                              rg_1,        rb_ed,        rb_fich,           rb_tools,       ed_xpos,
                              ed_ypos,     UpDown1,      UpDown2,           sourix,         ed_ligne_prog,
                              UpDown3,     EdFichierSortie, rb_donnees,     grille_outils,  grille_modif_donnees,
                              ed_echelle,  UD_echelle};
    for (std::size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
}

void Tperfoview::ConnectHandlers() {
    connect(prgm_select, &QLineEdit::textChanged, this, [this] { prgm_selectChange(); });
    connect(DriveComboBox1, &DriveComboBox::driveChosen, this, [this](const QString& root) {
        // A drive that cannot be opened leaves the browser where it was, its drive shown.
        if (!OpenFolder(std::filesystem::path(root.toStdString())))
            DriveComboBox1->ShowDriveOf(DirectoryListBox1->Folder());
    });
    connect(DirectoryListBox1, &DirectoryListBox::folderChanged, this, [this](const QString&) {
        FileListBox1->ShowFolder(DirectoryListBox1->Folder());
        DriveComboBox1->ShowDriveOf(DirectoryListBox1->Folder());
    });
    const FailureReporter report = [this](const std::string& text) { ShowMessageBox(QString::fromStdString(text)); };
    DirectoryListBox1->SetFailureReporter(report);
    FileListBox1->SetFailureReporter(report);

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

    connect(EnregistrerformatEditeurdialogue1, &QAction::triggered, this,
            [this] { EnregistrerformatEditeurdialogue1Click(); });
    connect(EnregistreauformatTRAVEX1, &QAction::triggered, this, [this] { EnregistreauformatTRAVEX1Click(); });
    connect(imprime_fiche, &QAction::triggered, this, [this] { imprime_ficheClick(); });
    connect(Quitter1, &QAction::triggered, this, [this] { Quitter1Click(); });
    connect(APropos2, &QAction::triggered, this, [this] { APropos2Click(); });
}

}  // namespace tolescope
