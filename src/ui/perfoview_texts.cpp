// Every caption, hint and menu text of the window, in the window's language, and the menu
// "Langue / Language" that chooses it. French is the source; RetranslateTexts runs at start
// and whenever the language changes.
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "files/cp1252.h"
#include "files/grid_editing.h"
#include "ui/engine_texts.h"
#include "ui/find_dialog.h"
#include "ui/grid_cells.h"
#include "ui/language.h"
#include "ui/perfoview.h"
#include "ui/preferences.h"

namespace tolescope {

namespace {

// A caption is never cut: a longer translation widens its control.
template <typename Control>
void SetCaption(Control* control, const QString& caption) {
    control->setText(caption);
    if (control->sizeHint().width() > control->width()) control->resize(control->sizeHint().width(), control->height());
}

}  // namespace

void Tperfoview::CreateLanguageMenu() {
    Langue1 = MainMenu1->addMenu(tr("Langue / Language"));
    Langue1->setObjectName(QStringLiteral("Langue1"));
    auto* choices = new QActionGroup(this);
    // Each language is named in itself.
    for (const auto& [code, name] : {std::pair{"fr", "Français"}, std::pair{"en", "English"}}) {
        QAction* action = Langue1->addAction(QString::fromUtf8(name));
        action->setObjectName(QStringLiteral("Langue_") + QString::fromLatin1(code));
        action->setCheckable(true);
        action->setData(QString::fromLatin1(code));
        action->setChecked(InstalledLanguage() == QString::fromLatin1(code));
        choices->addAction(action);
        connect(action, &QAction::triggered, this, [this, language = QString::fromLatin1(code)] { ChooseLanguage(language); });
    }
    // The menu comes before "?".
    MainMenu1->insertMenu(APropos1->menuAction(), Langue1);
}

void Tperfoview::ChooseLanguage(const QString& language) {
    if (!InstallLanguage(language)) ShowMessageBox(tr("Traduction introuvable : %1").arg(language));
    preferences::SetLanguage(InstalledLanguage());
    // The application posts LanguageChange to every window; this one shows it at once.
    RetranslateTexts();
    for (QAction* action : Langue1->actions()) action->setChecked(action->data().toString() == InstalledLanguage());
}

void Tperfoview::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) RetranslateTexts();
    QMainWindow::changeEvent(event);
}

void Tperfoview::RetranslateTexts() {
    SetCaption(Label1, tr("Fichier visualisé : "));
    SetCaption(modepasapas, tr("Mode pas à pas"));
    Bt_valide_prog->setToolTip(tr("Valide les modifications du programme dans l'editeur"));
    save_prog->setToolTip(tr("Enregistre le programme modifié"));
    bt_valide_donnees->setToolTip(tr("Valide la modification des données"));
    bt_modif_outils->setToolTip(tr("Valide la modification des Outils"));
    rg_1->setTitle(tr("Choix affichage"));
    SetCaption(rb_fich, tr("Voir fichiers"));
    SetCaption(rb_ed, tr("Editer le programme"));
    SetCaption(rb_tools, tr("Liste des outils"));
    SetCaption(rb_donnees, tr("Donnees"));
    SetCaption(rb_controle, tr("Contrôle"));
    SpeedButton1->setToolTip(tr("Echelle 1"));
    SetCaption(Label2, tr("X Pos"));
    Label2->setToolTip(tr("Coord X du Coin inferieur gauche de la zone du ZOOM"));
    SetCaption(Label3, tr("Y Pos"));
    Label3->setToolTip(tr("Coord Y du Coin inferieur gauche de la zone du ZOOM"));
    SetCaption(Label6, tr("Echelle"));
    RetranslateDrawingTexts();

    fichiers->setTitle(tr("&Fichier"));
    Ouvrir1->setText(tr("Ouvrir..."));
    FichiersRecents1->setTitle(tr("Fichiers récents"));
    Recharger1->setText(tr("Recharger"));
    EnregistrerformatEditeurdialogue1->setText(tr("Enregistrer format Editeur/dialogue"));
    EnregistreauformatTRAVEX1->setText(tr("Enregistre au format TRAVEX"));
    Exporter1->setText(tr("Exporter..."));
    imprime_fiche->setText(tr("Imprimer la fiche de programmation"));
    Quitter1->setText(tr("Quitter"));
    Edition1->setTitle(tr("&Edition"));
    Chercher1->setText(tr("Chercher"));
    Suivant1->setText(tr("Suivant"));
    Remplacer1->setText(tr("Remplacer"));
    AllerALaLigne1->setText(tr("Aller à la ligne..."));
    APropos2->setText(tr("A Propos"));
    find_dialog_->Retranslate();

    // Texts that depend on the state: the hint, the grids and the summary as last shown.
    ShowFirstStartHint();
    WriteGridTitles();
    if (!editeur->isHidden() && !HasUnsavedChanges()) FillEditor();
}

void Tperfoview::WriteGridTitles() {
    // Titles are no typing: the grids' change marks must not see them.
    const QSignalBlocker quietTools(grille_outils);
    const QSignalBlocker quietData(grille_modif_donnees);
    for (std::size_t column = 0; column < kToolGridColumns; ++column)
        SetFixedCell(*grille_outils, 0, static_cast<int>(column),
                     Utf8ToCp1252(EngineText(kToolGridTitles[column]).toStdString()));
    for (std::size_t row = 0; row < kDataGridRows; ++row)
        SetFixedCell(*grille_modif_donnees, static_cast<int>(row), 0,
                     Utf8ToCp1252(EngineText(kDataGridLabels[row]).toStdString()));
    grille_outils->viewport()->update();
    grille_modif_donnees->viewport()->update();
}

}  // namespace tolescope
