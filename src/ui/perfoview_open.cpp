// Opening and re-reading programs: the name box (loaded when typing pauses or on Enter), the
// file list (a click on the open file re-reads it), F5, Fichier > Ouvrir... and the recent
// files, a file dropped on the window, and the watch on the folder and the open file, so that
// the list and the picture follow the disk. Each path asks first when changes would be lost.
#include <utility>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "ui/long_work.h"
#include "ui/perfoview.h"
#include "ui/preferences.h"

namespace tolescope {

namespace {

constexpr int kNamePauseMs = 400;
constexpr int kDiskChangePauseMs = 200;

QString MaskText() { return QString::fromLatin1(FileListBox::kMask); }

// The local file or folder of a drop, when it brings one.
QString DroppedPath(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

}  // namespace

void Tperfoview::CreateDocumentHandling() {
    document_.NamePause = new QTimer(this);
    document_.NamePause->setSingleShot(true);
    document_.NamePause->setInterval(kNamePauseMs);
    // Nothing starts inside a long run: the pauses wait for it to end.
    connect(document_.NamePause, &QTimer::timeout, this, [this] {
        if (long_work_->Active()) return document_.NamePause->start();
        LoadTypedName(false);
    });
    document_.DiskChangePause = new QTimer(this);
    document_.DiskChangePause->setSingleShot(true);
    document_.DiskChangePause->setInterval(kDiskChangePauseMs);
    connect(document_.DiskChangePause, &QTimer::timeout, this, [this] {
        if (long_work_->Active()) return document_.DiskChangePause->start();
        OnWatchedFileChanged();
    });
    document_.Watcher = new QFileSystemWatcher(this);
    connect(document_.Watcher, &QFileSystemWatcher::fileChanged, this, [this] { document_.DiskChangePause->start(); });
    connect(document_.Watcher, &QFileSystemWatcher::directoryChanged, this, [this] { OnWatchedFolderChanged(); });

    // The name box: the handler of the file description runs on the file list's choices at once,
    // on typing only when it pauses.
    disconnect(prgm_select, &QLineEdit::textChanged, this, nullptr);
    connect(prgm_select, &QLineEdit::textChanged, this, [this] { prgm_selectTextChanged(); });
    connect(prgm_select, &QLineEdit::returnPressed, this, [this] { LoadTypedName(true); });
    connect(FileListBox1, &FileListBox::chosenFileClickedAgain, this, [this](const QString& name) {
        if (name == document_.LoadedName) ReloadProgram();
    });
    DirectoryListBox1->SetLeaveCheck([this] { return ConfirmDropChanges(); });
    connect(DirectoryListBox1, &DirectoryListBox::folderChanged, this, [this] {
        preferences::SetLastFolder(QDir::currentPath());
        WatchOpenFiles();
    });

    // Fichier: Ouvrir..., Recharger, Fichiers récents, in front of the save commands.
    QAction* first = fichiers->actions().value(0);
    Ouvrir1 = new QAction(tr("Ouvrir..."), this);
    Ouvrir1->setObjectName(QStringLiteral("Ouvrir1"));
    Ouvrir1->setShortcut(QKeySequence::Open);
    connect(Ouvrir1, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Ouvrir un programme"), QDir::currentPath());
        if (!path.isEmpty()) OpenPath(path);
    });
    Recharger1 = new QAction(tr("Recharger"), this);
    Recharger1->setObjectName(QStringLiteral("Recharger1"));
    Recharger1->setShortcut(QKeySequence(Qt::Key_F5));
    connect(Recharger1, &QAction::triggered, this, [this] { ReloadProgram(); });
    FichiersRecents1 = new QMenu(tr("Fichiers récents"), this);
    FichiersRecents1->setObjectName(QStringLiteral("FichiersRecents1"));
    connect(FichiersRecents1, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(); });
    fichiers->insertAction(first, Ouvrir1);
    fichiers->insertMenu(first, FichiersRecents1);
    fichiers->insertAction(first, Recharger1);
    fichiers->insertSeparator(first);
    FillRecentFilesMenu();

    // The view chosen last is kept for the next start.
    const std::pair<QRadioButton*, const char*> views[] = {
        {rb_fich, "fichiers"}, {rb_ed, "editeur"}, {rb_tools, "outils"}, {rb_donnees, "donnees"}};
    for (const auto& [radio, name] : views)
        connect(radio, &QRadioButton::clicked, this, [view = QString::fromLatin1(name)] { preferences::SetViewChoice(view); });

    setAcceptDrops(true);
    ShowFirstStartHint();
    WatchForChanges();
    WatchOpenFiles();
}

void Tperfoview::prgm_selectTextChanged() {
    // The user's typing marks the box modified; the file list's choice and every setText do not.
    if (prgm_select->isModified()) {
        document_.NamePause->start();
        return;
    }
    document_.NamePause->stop();
    LoadChosenName();
}

void Tperfoview::LoadTypedName(bool onEnter) {
    document_.NamePause->stop();
    const QString name = prgm_select->text();
    if (!onEnter) {
        // While typing, a name that is no file yet is a name not finished: nothing to say.
        if (name != MaskText() && !QFileInfo(QDir::current(), name).isFile()) return;
        if (name == document_.LoadedName) return;
    }
    prgm_select->setModified(false);
    FileListBox1->ShowChosen(name);
    LoadChosenName();
}

bool Tperfoview::LoadChosenName() {
    if (!ConfirmDropChanges()) {
        RevertNameBox();
        return false;
    }
    prgm_selectChange();
    AfterLoad();
    return true;
}

void Tperfoview::RevertNameBox() {
    const QString shown = document_.LoadedName.isEmpty() ? MaskText() : document_.LoadedName;
    {
        const QSignalBlocker quiet(prgm_select);
        prgm_select->setText(shown);
    }
    FileListBox1->ShowChosen(document_.LoadedName);
}

void Tperfoview::AfterLoad() {
    const bool loaded = rb_ed->isEnabled();
    document_.LoadedName = loaded ? prgm_select->text() : QString();
    document_.LoadedPath = loaded ? QDir::current().absoluteFilePath(document_.LoadedName) : QString();
    document_.LoadedPlain = loaded && session.Program.PlainFormat;
    document_.KnownStamp = loaded ? StampOfFile(document_.LoadedPath) : FileStamp{};
    ++document_.LoadCount;
    document_.ValidatedUnsaved = false;
    document_.ToolGridTyped = false;
    document_.DataGridTyped = false;
    editeur->document()->setModified(false);
    if (loaded) {
        preferences::AddRecentFile(document_.LoadedPath);
        FillRecentFilesMenu();
    }
    WatchOpenFiles();
    UpdateCaption();
    ShowFirstStartHint();
}

void Tperfoview::ReloadProgram() {
    if (document_.LoadedName.isEmpty()) return;
    if (!ConfirmDropChanges()) return;
    ReadAgainFromDisk();
}

void Tperfoview::ReadAgainFromDisk() {
    const QString name = document_.LoadedName;
    {
        const QSignalBlocker quiet(prgm_select);
        prgm_select->setText(name);
    }
    prgm_selectChange();
    AfterLoad();
    // The view on the left shows the program read again.
    if (document_.LoadedName.isEmpty()) return;
    if (rb_ed->isChecked()) rb_edClick();
    if (rb_tools->isChecked()) rb_toolsClick();
    if (rb_donnees->isChecked()) rb_donneesClick();
    statusBar()->showMessage(tr("%1 relu depuis le disque").arg(name));
}

bool Tperfoview::OpenPath(const QString& path) {
    const QFileInfo place(path);
    if (!place.exists()) {
        ShowMessageBox(tr("%1 : fichier ou dossier introuvable").arg(path));
        return false;
    }
    if (!ConfirmDropChanges()) return false;
    const QString folder = place.isDir() ? place.absoluteFilePath() : place.absolutePath();
    if (QDir(folder).canonicalPath() != QDir::current().canonicalPath()) {
        if (!OpenFolder(QFile::encodeName(folder).toStdString())) return false;
    }
    if (place.isDir()) return true;
    const QString name = place.fileName();
    if (name == document_.LoadedName) {
        ReadAgainFromDisk();
        return true;
    }
    if (!ChooseFile(name)) {
        ShowMessageBox(tr("%1 : fichier absent de la liste").arg(name));
        return false;
    }
    return true;
}

void Tperfoview::WatchOpenFiles() {
    QFileSystemWatcher& watcher = *document_.Watcher;
    const QStringList watched = watcher.files() + watcher.directories();
    if (!watched.isEmpty()) watcher.removePaths(watched);
    watcher.addPath(QDir::currentPath());
    if (!document_.LoadedPath.isEmpty() && QFileInfo::exists(document_.LoadedPath)) watcher.addPath(document_.LoadedPath);
}

void Tperfoview::OnWatchedFolderChanged() {
    if (long_work_->Active()) {
        QTimer::singleShot(kDiskChangePauseMs, this, [this] { OnWatchedFolderChanged(); });
        return;
    }
    FileListBox1->Refresh(DirectoryListBox1->Folder());
    FileListBox1->ShowChosen(document_.LoadedName);
    // A file replaced by a rename is a new file: its watch went with the old one.
    if (!document_.LoadedPath.isEmpty() && StampOfFile(document_.LoadedPath) != document_.KnownStamp)
        document_.DiskChangePause->start();
    if (!document_.LoadedPath.isEmpty() && QFileInfo::exists(document_.LoadedPath) &&
        !document_.Watcher->files().contains(document_.LoadedPath))
        document_.Watcher->addPath(document_.LoadedPath);
}

void Tperfoview::OnWatchedFileChanged() {
    if (document_.LoadedPath.isEmpty()) return;
    const FileStamp now = StampOfFile(document_.LoadedPath);
    if (now == document_.KnownStamp) return;  // the window's own save, or nothing new
    if (!now.Exists) {
        document_.KnownStamp = now;
        statusBar()->showMessage(tr("%1 a été supprimé du disque").arg(document_.LoadedName));
        return;
    }
    if (!document_.Watcher->files().contains(document_.LoadedPath)) document_.Watcher->addPath(document_.LoadedPath);
    if (HasUnsavedChanges()) {
        Question question{tr("%1 a été modifié sur le disque. Le relire et perdre les modifications ?")
                              .arg(document_.LoadedName),
                          {tr("Relire"), tr("Garder les modifications")}};
        question.DefaultAnswer = 1;
        question.EscapeAnswer = 1;
        question.ProceedAnswer = 0;
        if (Ask(question) != 0) {
            // Asked once for this change; the next one asks again.
            document_.KnownStamp = now;
            return;
        }
        DropChanges();
    }
    ReadAgainFromDisk();
}

void Tperfoview::FillRecentFilesMenu() {
    FichiersRecents1->clear();
    const QStringList files = preferences::RecentFiles();
    for (const QString& path : files) {
        QAction* action = FichiersRecents1->addAction(QFileInfo(path).fileName() + QStringLiteral("  (") +
                                                      QDir::toNativeSeparators(QFileInfo(path).absolutePath()) +
                                                      QStringLiteral(")"));
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] {
            if (!QFileInfo(path).isFile()) {
                ShowMessageBox(tr("%1 : fichier introuvable").arg(path));
                preferences::RemoveRecentFile(path);
                FillRecentFilesMenu();
                return;
            }
            OpenPath(path);
        });
    }
    FichiersRecents1->setEnabled(!files.isEmpty());
}

void Tperfoview::ShowFirstStartHint() {
    PaintBox1->SetHint(document_.LoadedName.isEmpty()
                           ? tr("Choisissez un programme dans la liste des fichiers,\nou déposez un fichier ici.")
                           : QString());
}

void Tperfoview::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedPath(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Tperfoview::dropEvent(QDropEvent* event) {
    const QString path = DroppedPath(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opening may ask a question: not inside the drop, whose source waits for it to end.
    QTimer::singleShot(0, this, [this, path] { OpenPath(path); });
}

}  // namespace tolescope
