// Tperfoview: the main window "perfoview" and its event handlers.
//
// The window owns the Session (program data, DrawingBitmap, view, coordinate state) and shows
// one of four views in its left column: the file browser, the program editor, the tool table
// or the general data. Components are public members named as the window description names
// them, so that tests can drive them and every handler can reach them.
//
// Handlers keep the description's names. Each one that runs the engine goes through
// RunGuarded, which catches the failures that escape the engine (input/output errors), shows
// their text in a message box and leaves the window in the state reached. The picture reaches
// the screen only through Timer1: Timer1Timer copies DrawingBitmap into PaintBox1 every 50 ms
// while the timer runs (and the load sequence copies it once at its end).
//
// Handler files: perfoview.cpp (start, end, menu, messages, timer), perfoview_layout.cpp
// (components), perfoview_files.cpp (file view and load sequence), perfoview_editor.cpp
// (editor and step mode), perfoview_view.cpp (pan and zoom, wheel, drag, keys, fit),
// perfoview_picking.cpp (a hit and its line both ways, highlighting, measuring), perfoview_tools.cpp and
// perfoview_data.cpp (the grids), perfoview_save.cpp (saving), perfoview_print.cpp (printout).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QMainWindow>
#include <QPointF>
#include <QSize>
#include <QString>

#include "files/loader.h"
#include "interpreter/session.h"
#include "ui/document_state.h"
#include "ui/file_browser.h"
#include "ui/paint_box.h"
#include "ui/questions.h"
#include "ui/pick_index.h"
#include "ui/up_down.h"

class QAction;
class QDragEnterEvent;
class QEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrintDialog;
class QRadioButton;
class QSplitter;
class QTableWidget;
class QTimer;
class QToolButton;

namespace tolescope {

class ControlView;
class FindReplaceDialog;
class LongWork;

class Tperfoview : public QMainWindow {
    Q_OBJECT

public:
    // Where the window's messages go instead of a modal box (tests record them).
    using MessageHook = std::function<void(const QString& text)>;

    // Creates the window and runs FormCreate in the process's current folder. With a hook,
    // every message box (FormCreate's included) is handed to it instead of being shown.
    explicit Tperfoview(MessageHook messageHook = {}, QWidget* parent = nullptr);
    ~Tperfoview() override;

    // All the state of the open program.
    Session session;

    // --- Components -------------------------------------------------------------------------
    DriveComboBox* DriveComboBox1 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    FileListBox* FileListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* prgm_select = nullptr;
    QLineEdit* EdFichierSortie = nullptr;
    QPlainTextEdit* editeur = nullptr;
    QTableWidget* grille_outils = nullptr;
    QTableWidget* grille_modif_donnees = nullptr;
    QLabel* Lb_lignes_prog = nullptr;
    QLineEdit* ed_ligne_prog = nullptr;
    UpDown* UpDown3 = nullptr;
    QLabel* modepasapas = nullptr;
    QToolButton* Bt_valide_prog = nullptr;
    QToolButton* save_prog = nullptr;
    QToolButton* bt_valide_donnees = nullptr;
    QToolButton* bt_modif_outils = nullptr;
    QGroupBox* rg_1 = nullptr;
    QRadioButton* rb_fich = nullptr;
    QRadioButton* rb_ed = nullptr;
    QRadioButton* rb_tools = nullptr;
    QRadioButton* rb_donnees = nullptr;
    QRadioButton* rb_controle = nullptr;
    ControlView* vue_controle = nullptr;
    QLineEdit* sourix = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* bt_tout_voir = nullptr;  // "Tout voir": fits the sheet and every hit
    QToolButton* bt_mesure = nullptr;     // "Mesure": left drags measure
    PaintBox* PaintBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* ed_xpos = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* ed_ypos = nullptr;
    UpDown* UpDown2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit* ed_echelle = nullptr;
    UpDown* UD_echelle = nullptr;
    QTimer* Timer1 = nullptr;
    // The status bar: what lies under the cursor or the measure; the count of highlighted hits.
    QLabel* Lb_statut = nullptr;
    QLabel* Lb_surlignes = nullptr;
    QLabel* Lb_mesure = nullptr;
    // Made on first use by the printout.
    QPrintDialog* PrintDialog1 = nullptr;

    // --- Menu -------------------------------------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* fichiers = nullptr;
    QAction* EnregistrerformatEditeurdialogue1 = nullptr;
    QAction* EnregistreauformatTRAVEX1 = nullptr;
    QAction* imprime_fiche = nullptr;
    QAction* Quitter1 = nullptr;
    QMenu* Edition1 = nullptr;
    QAction* Chercher1 = nullptr;
    QAction* Remplacer1 = nullptr;
    QMenu* APropos1 = nullptr;
    QAction* APropos2 = nullptr;

    // --- Handlers: start, end, menu (perfoview.cpp) -----------------------------------------
    void FormCreate();
    void FormClose();
    void APropos2Click();
    void Quitter1Click();

    // --- File view and load sequence (perfoview_files.cpp) ----------------------------------
    void prgm_selectChange();
    void rb_fichClick();

    // --- Editor and step mode (perfoview_editor.cpp) ----------------------------------------
    void rb_edClick();
    void Bt_valide_progClick();
    void UpDown3Click();
    void Timer1Timer();

    // --- Tool table and data (perfoview_tools.cpp, perfoview_data.cpp) ----------------------
    void rb_toolsClick();
    void bt_modif_outilsClick();
    void rb_donneesClick();
    void bt_valide_donneesClick();

    // --- The findings and statistics (perfoview_control.cpp) --------------------------------
    void CreateControlView();
    void rb_controleClick();
    // Fills the view again when it is the one shown (after a load or a redraw).
    void RefreshControlView();
    void RedrawWholeProgramQuietly();
    // The editor at that program line (1-based), its hits highlighted; ShowControlHit
    // highlights only the hit of that line centred there (mm).
    void ShowControlLine(int programLine);
    void ShowControlHit(int programLine, QPointF centre);
    // "Ligne 15 : G68I50.J0K6." for a message shown while a block runs, "Ligne 5" for one of
    // the load about line 5 of the file; empty otherwise.
    QString MessageLineText() const;

    // --- Saving and printout (perfoview_save.cpp, perfoview_print.cpp) ----------------------
    void save_progClick();
    void EnregistrerformatEditeurdialogue1Click();
    void EnregistreauformatTRAVEX1Click();
    void imprime_ficheClick();

    // --- View controls (perfoview_view.cpp) -------------------------------------------------
    void UpDown1Click();
    void UpDown2Click();
    void UD_echelleClick();
    void SpeedButton1Click();
    void PaintBox1MouseMove(int X, int Y);
    // The drawing area's own navigation (picture pixels): a wheel step about the cursor, a
    // drag, the keys, the fit of "Tout voir", and the picture following the area's size.
    void PaintBox1Wheel(QPointF at, int notches);
    void PaintBox1PanDrag(QPointF delta);
    void PaintBox1Key(int key, Qt::KeyboardModifiers modifiers);
    void bt_tout_voirClick();
    void PaintBox1PictureSize(QSize size);

    // --- Picking, highlighting and measuring (perfoview_picking.cpp) ------------------------
    void PaintBox1Click(QPointF at);
    void PaintBox1Hover(QPointF at);
    void PaintBox1Measure(QPointF from, QPointF to, bool finished);
    void editeurCursorMove();
    void ed_ligne_progEnter();
    // The block whose hits are highlighted (-1: none).
    std::int32_t HighlightedBlock() const { return highlighted_block_; }
    void HighlightBlock(std::int32_t block);
    // Of that block's hits, only those centred at `centre` (mm).
    void HighlightHit(std::int32_t block, QPointF centre);
    // The items of the last drawing, indexed (built again after each run).
    const PickIndex& Picking();

    // --- Helpers for every handler ----------------------------------------------------------
    void Timer1Start();
    void Timer1Stop();
    // RedrawProgram as the window runs it: Timer1 started first (its first step), the list
    // emptied so that it holds what the new picture shows, then the whole program drawn.
    void RunRedrawProgram();
    // Enables or disables rb_ed, rb_tools and rb_donnees as a load decided.
    void ApplyViewChoices(const ViewChoices& choices);
    // A modal message box with `text` (or the message hook).
    void ShowMessageBox(const QString& text);
    // Runs a handler's work; a failure that escapes it is shown with its own text and false
    // is returned. The engine's messages of the previous handler stop being muted.
    bool RunGuarded(const std::function<void()>& work);

    // Opens `folder` in the file browser (makes it the current folder).
    bool OpenFolder(const std::filesystem::path& folder);
    // Chooses a file of the current folder in the file list, as a click would.
    bool ChooseFile(const QString& bareName);

    // --- Nothing lost: unsaved changes, reloading, opening (perfoview_changes.cpp,
    //     perfoview_open.cpp) --------------------------------------------------------------
    // With a hook, every question is answered by it instead of a modal box.
    void SetQuestionHook(QuestionHook hook) { question_hook_ = std::move(hook); }
    // The window's title, before the program's name.
    QString Caption() const;
    // The index of the answer chosen.
    int Ask(const Question& question);
    // The program, its tools or its data hold changes not saved (validated or still typed).
    bool HasUnsavedChanges() const;
    // Before the open program is dropped: "Enregistrer les modifications de NOM ?". True when
    // the window may go on (the changes saved or dropped), false when the user cancelled.
    bool ConfirmDropChanges();
    // The bare name of the program on screen; empty when none is loaded.
    const QString& LoadedFileName() const { return document_.LoadedName; }
    // Re-reads the open program from disk (after asking when it has unsaved changes); the view
    // is kept.
    void ReloadProgram();
    // The window's geometry, state and splitters as the last run left them, and kept.
    void RestoreLayoutPreferences();
    void SaveLayoutPreferences();
    // Opens a folder, or a file (its folder in the browser, then the file), after asking.
    bool OpenPath(const QString& path);
    // Saves the program under `outputName` (relative to the current folder) in the dialog
    // layout (every line of FileLines) or the plain one (ProgramLines), after the questions a
    // save may need (replacing another file, tools the plain layout would drop). True when
    // written; the status bar then says so.
    bool SaveProgram(const QString& outputName, bool plainLayout);
    // --- The editor's tools (perfoview_search.cpp) -----------------------------------------
    void Chercher1Click();
    void Suivant1Click();
    void Remplacer1Click();
    void AllerALaLigne1Click();
    QAction* Suivant1 = nullptr;
    QAction* AllerALaLigne1 = nullptr;
    FindReplaceDialog* find_dialog_ = nullptr;

    // Busy cursor, busy bar, repaints and Échap during a long run (long_work.h).
    LongWork* long_work_ = nullptr;

    // --- Language (perfoview_texts.cpp) ------------------------------------------------------
    // Installs "fr" or "en", keeps the choice for the next start, and shows every text in it.
    void ChooseLanguage(const QString& language);
    QMenu* Langue1 = nullptr;

    // Fichier > Exporter... (perfoview_export.cpp): the drawing as SVG or DXF, the view as PNG.
    QAction* Exporter1 = nullptr;
    void Exporter1Click();
    // Writes the export the name's ending asks for (.svg, .dxf, .png); false, after the
    // message box, when it could not be written.
    bool ExportDrawingTo(const QString& path);

    // Fichier > Ouvrir..., Fichier > Recharger, Fichier > Fichiers récents.
    QAction* Ouvrir1 = nullptr;
    QAction* Recharger1 = nullptr;
    QMenu* FichiersRecents1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // perfoview_layout.cpp
    void CreateComponents();
    void CreateMenu();
    void SetFocusOrder();
    void ConnectHandlers();
    // The texts of the drawing area's own controls and status bar, in the window's language.
    void RetranslateDrawingTexts();

    void ShowEngineMessage(const std::string& text);
    void CopyDrawingToPaintBox();
    void FillEditor();
    // The common redraw of the view controls on a fresh DrawingBitmap.
    void RedrawOnNewBitmap();
    // The whole program's drawing on the current picture, from its display list when there is
    // one (set aside by the step mode or not), else by running the program.
    void RedrawFullDrawing();

    // perfoview_changes.cpp, perfoview_open.cpp
    void CreateDocumentHandling();
    void CreateExportCommand();
    void CreateEditorTools();
    void CreateLanguageMenu();
    void RetranslateTexts();
    void WriteGridTitles();
    void MarkChanged();
    void MarkSaved();
    void DropChanges();
    void WatchForChanges();
    void ReadAgainFromDisk();
    void ShowFirstStartHint();
    void UpdateCaption();
    void prgm_selectTextChanged();
    void LoadTypedName(bool onEnter);
    bool LoadChosenName();
    void RevertNameBox();
    void AfterLoad();
    void WatchOpenFiles();
    void OnWatchedFileChanged();
    void OnWatchedFolderChanged();
    void RememberRecentFile(const QString& path);
    void FillRecentFilesMenu();
    bool SaveBeforeDropping();

    DocumentState document_;
    QuestionHook question_hook_;
    // perfoview_view.cpp: a view change of the drawing area, shown at once.
    void ApplyNavigation(const ViewTransform& view, std::int32_t zoomPosition);
    void ShowViewInControls(std::int32_t zoomPosition);
    // The view's scale at a zoom position: its pixels per mm are device-independent pixels,
    // and the picture is made in physical ones (the drawing looks the same size, sharper, at a
    // device pixel ratio above 1).
    long double PictureScale(std::int32_t zoomPosition) const;
    void RedrawForNavigation();
    // perfoview_picking.cpp
    void UpdateOverlay();
    void DrawingChanged() { pick_index_stale_ = true; }
    // The full drawing's pick index set aside with the drawing by a step, and put back with it.
    void SetPickIndexAside();
    void PutPickIndexBack();
    void StepBy(int step);
    QPointF WorldAt(QPointF at) const;

    QSplitter* splitter = nullptr;
    bool sized_ = false;  // the first showing gave the drawing area its 610 x 610
    QSize default_size_;  // the size made at start, from the parts' preferred sizes

    PickIndex pick_index_;
    bool pick_index_stale_ = true;
    PickIndex set_aside_pick_index_;  // the full drawing's, while a step drawing is shown
    std::uint64_t set_aside_pick_generation_ = 0;
    std::int32_t highlighted_block_ = -1;
    std::optional<QPointF> highlighted_hit_;  // set: only the block's hits centred there
    bool ruler_shown_ = false;
    double ruler_from_x_ = 0, ruler_from_y_ = 0, ruler_to_x_ = 0, ruler_to_y_ = 0;
    bool selecting_from_drawing_ = false;  // the editor's cursor moves because of a click

    MessageHook message_hook_;
    bool engine_messages_muted_ = false;  // the user asked to skip the rest of this handler's boxes
    bool loading_ = false;                // inside the load sequence
};

}  // namespace tolescope
