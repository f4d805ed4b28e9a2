// The window's start and end, its menu commands, its message boxes and the refresh timer.
#include "ui/perfoview.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <thread>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTimer>

#include "files/io_error.h"
#include "interpreter/interpreter.h"
#include "render/band_plan.h"
#include "render/bitmap.h"
#include "ui/engine_texts.h"
#include "ui/long_work.h"
#include "ui/preferences.h"
#include "ui/view_readout.h"

namespace tolescope {

namespace {

// Title of every message box, as the platform's plain message box shows the program's name.
const QString kMessageTitle = QStringLiteral("tolescope");

QFont WindowFont() {
    // MS Sans Serif 8 points is 11 pixels high; its metric twins on Linux come after it.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

}  // namespace

Tperfoview::Tperfoview(MessageHook messageHook, QWidget* parent)
    : QMainWindow(parent), message_hook_(std::move(messageHook)) {
    setObjectName(QStringLiteral("perfoview"));
    setWindowTitle(Caption());
    setFont(WindowFont());
    move(190, 86);

    CreateComponents();
    CreateMenu();
    SetFocusOrder();
    ConnectHandlers();
    long_work_ = new LongWork(*this);
    CreateDocumentHandling();
    CreateExportCommand();
    CreateEditorTools();
    CreateLanguageMenu();
    CreateControlView();
    RetranslateTexts();
    // Every part at its preferred size: the drawing area is then 610 x 610, the size of the
    // picture made at start.
    resize(sizeHint());
    default_size_ = size();
    session.OnMessage = [this](const std::string& text) { ShowEngineMessage(text); };
    FormCreate();
}

Tperfoview::~Tperfoview() {
    // Messages must not reach a window being destroyed.
    session.OnMessage = nullptr;
}

void Tperfoview::FormCreate() {
    session.Marks.MoveMarkDiameter = 50;
    session.Marks.MoveMarkOffset = 200;
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    session.Drawing.HitLimitMin = WorldPoint{-10, -10};
    session.Drawing.HitLimitMax = WorldPoint{610, 610};
    // The picture is painted in bands, one thread each, on the machine's cores (or the count
    // TOLESCOPE_THREADS forces), as the command-line tool paints it; a long program is read and
    // decoded on as many.
    session.Drawing.Threads = PaintingThreads(std::getenv("TOLESCOPE_THREADS"), std::thread::hardware_concurrency());
    session.Program.LoadingThreads = session.Drawing.Threads;
    session.Program.PlainFormat = false;
    ed_xpos->setText(QStringLiteral("0"));
    ed_ypos->setText(QStringLiteral("0"));
    // A missing extensions.txt is shown, and the window starts with an empty list.
    RunGuarded([this] { LoadExtensionList(session.Program, "."); });
    session.Drawing.View.ViewScale = ScaleOfZoomPosition(10);
    ed_echelle->setText(QStringLiteral("1"));
    UD_echelle->SetPosition(10);

    // The browser opens on the current folder; the file-name box keeps its mask.
    OpenFolder(std::filesystem::path("."));
}

void Tperfoview::FormClose() {
    // The timer must not copy a picture that no longer exists.
    Timer1Stop();
    session.Drawing.DrawingBitmap = Canvas(0, 0);
}

bool Tperfoview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ed_ligne_prog && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
            StepBy(key->key() == Qt::Key_Left ? -1 : 1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tperfoview::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (sized_) return;
    sized_ = true;
    // The parts' preferred sizes leave the drawing area within a few pixels of 610 x 610 (the
    // splitter's and the styles' own margins): once laid out, the window takes the difference.
    // A size the user or the settings gave is kept; at the start size, the split moves the
    // few pixels the parts' margins left.
    if (size() != default_size_) return;
    const QList<int> sizes = splitter->sizes();
    const int missing = 610 - PaintBox1->width();
    if (sizes.size() == 2 && missing != 0 && sizes[0] - missing >= splitter->widget(0)->minimumSizeHint().width())
        splitter->setSizes({sizes[0] - missing, sizes[1] + missing});
}

void Tperfoview::closeEvent(QCloseEvent* event) {
    if (!ConfirmDropChanges()) {
        event->ignore();
        return;
    }
    SaveLayoutPreferences();
    FormClose();
    event->accept();
}

void Tperfoview::RestoreLayoutPreferences() {
    restoreGeometry(preferences::WindowGeometry());
    restoreState(preferences::WindowState());
    for (QSplitter* splitter : findChildren<QSplitter*>()) {
        if (!splitter->objectName().isEmpty()) splitter->restoreState(preferences::SplitterState(splitter->objectName()));
    }
}

void Tperfoview::SaveLayoutPreferences() {
    preferences::SetWindowGeometry(saveGeometry());
    preferences::SetWindowState(saveState());
    for (const QSplitter* splitter : findChildren<QSplitter*>()) {
        if (!splitter->objectName().isEmpty()) preferences::SetSplitterState(splitter->objectName(), splitter->saveState());
    }
}

void Tperfoview::APropos2Click() {
    ShowMessageBox(tr("tolescope %1 : visualiseur de programmes pour poinçonneuses AMADA, en C++ et Qt 6.")
                       .arg(QStringLiteral(TOLESCOPE_VERSION)));
}

void Tperfoview::Quitter1Click() {
    // Ends the program at once: the event loop stops and the close handling does not run; the
    // changes not saved are asked for first, as when the window is closed.
    if (!ConfirmDropChanges()) return;
    QCoreApplication::exit(0);
}

void Tperfoview::Timer1Start() { Timer1->start(); }

void Tperfoview::Timer1Stop() { Timer1->stop(); }

void Tperfoview::Timer1Timer() { CopyDrawingToPaintBox(); }

void Tperfoview::CopyDrawingToPaintBox() { PaintBox1->CopyFrom(session.Drawing.DrawingBitmap.Pixels()); }

void Tperfoview::RunRedrawProgram() {
    session.Drawing.List.Clear();
    DrawingChanged();
    set_aside_pick_index_ = PickIndex{};
    // RedrawProgram's first step: the refresh runs while it draws, so that a message box
    // shown during the run shows the picture as it grows.
    Timer1Start();
    LongWorkScope watched(*long_work_);
    RedrawProgram(session);
    RefreshControlView();
}

void Tperfoview::ApplyViewChoices(const ViewChoices& choices) {
    rb_ed->setEnabled(choices.Enabled);
    rb_tools->setEnabled(choices.Enabled);
    rb_donnees->setEnabled(choices.Enabled);
    rb_controle->setEnabled(choices.Enabled);
    RefreshControlView();
}

void Tperfoview::ShowMessageBox(const QString& french) {
    // The engine's and the system's texts come in French; the window's own are translated
    // already and pass unchanged.
    const QString text = EngineText(french.toStdString());
    if (message_hook_) {
        message_hook_(text);
        return;
    }
    QMessageBox::information(this, kMessageTitle, text);
}

void Tperfoview::ShowEngineMessage(const std::string& text) {
    // RedrawProgram starts Timer1 before it draws: a message of the load's run (the program
    // is decoded by then) finds the timer running, so the box shows the picture as it grows.
    if (loading_ && !session.Program.DecodedProgram.empty()) Timer1Start();
    const QString shown = EngineText(text);
    if (message_hook_) {
        message_hook_(shown);
        return;
    }
    if (engine_messages_muted_) return;
    // A bad program may have a message for each of thousands of blocks: the user may skip the
    // remaining boxes of this drawing (the messages stay in the list).
    QMessageBox box(QMessageBox::Information, kMessageTitle, shown, QMessageBox::Ok, this);
    QPushButton* skip = box.addButton(tr("Ignorer les suivants"), QMessageBox::RejectRole);
    box.setDefaultButton(QMessageBox::Ok);
    const QString where = MessageLineText();
    if (!where.isEmpty()) box.setInformativeText(where);
    box.exec();
    if (box.clickedButton() == skip) engine_messages_muted_ = true;
}

bool Tperfoview::RunGuarded(const std::function<void()>& work) {
    engine_messages_muted_ = false;
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        ShowMessageBox(QString::fromUtf8(failure.what()));
    }
    return false;
}

bool Tperfoview::OpenFolder(const std::filesystem::path& folder) { return DirectoryListBox1->OpenFolder(folder); }

bool Tperfoview::ChooseFile(const QString& bareName) { return FileListBox1->ChooseFile(bareName); }

}  // namespace tolescope
