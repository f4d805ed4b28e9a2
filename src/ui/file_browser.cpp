/*
 * Lists drives, folders and files in three widgets and reports what the user picks through signals
 * and the file name box. OpenFolder is the one way to change folder: it moves the process's
 * current directory, rebuilds the folder list, then emits folderChanged. The file list writes its
 * choice into the name box, so code that fills or restores a list blocks signals where the box
 * must stay as it is. Items carry the system's bytes beside the shown text, and paths are rebuilt
 * from those bytes.
 */
#include "ui/file_browser.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QStorageInfo>
#include <QStyle>

#include "files/io_error.h"

namespace tolescope {

namespace fs = std::filesystem;

namespace {

QString NativeName(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

// The IoError is built for its wording only and is not thrown.
std::string FailureText(const fs::path& path, const std::error_code& error) {
    return IoError(NativeName(path).toStdString(), error.message()).what();
}

bool IsHidden(const fs::path& name) {
    const std::string text = name.filename().native();
    return !text.empty() && text.front() == '.';
}

// Names sorted as a user reads them: case folded first, then byte order to break ties.
bool ReadsBefore(const QString& a, const QString& b) {
    // "b.txt" comes before "C.txt". Names that differ only in case still get a fixed order, which
    // keeps identical names side by side.
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}
void SortNames(std::vector<QString>& names) { std::sort(names.begin(), names.end(), ReadsBefore); }

// A name as shown (a name that is not in the system's encoding shows U+FFFD where its bytes
// are not text) and as the system's bytes, which alone open the file.
struct ListedName {
    QString Shown;
    std::string Native;
};
ListedName ListedNameOf(const fs::path& name) { return {NativeName(name), name.native()}; }
void SortNames(std::vector<ListedName>& names) {
    std::sort(names.begin(), names.end(), [](const ListedName& a, const ListedName& b) {
        // Two different undecodable names can look the same on screen; their bytes then decide the
        // order.
        return a.Shown != b.Shown ? ReadsBefore(a.Shown, b.Shown) : a.Native < b.Native;
    });
}
QByteArray Bytes(const std::string& native) { return QByteArray(native.data(), static_cast<qsizetype>(native.size())); }
fs::path PathOf(const QListWidgetItem& item, int role) { return fs::path(item.data(role).toByteArray().toStdString()); }

// In the folder list this role holds a full path, in the file list a bare file name.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
    // activated comes only from the user's choice, so ShowDriveOf does not trigger it.
    connect(this, &QComboBox::activated, this, [this](int index) { emit driveChosen(itemData(index).toString()); });
}

void DriveComboBox::ShowDriveOf(const fs::path& folder) {
    std::vector<QString> roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers mount single files too (/etc/hosts): only folders are drives.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            roots.push_back(volume.rootPath());
        }
    }
    // With "/" present the list is never empty, and index 0 is a valid fallback.
    if (std::find(roots.begin(), roots.end(), QStringLiteral("/")) == roots.end()) roots.push_back("/");
    SortNames(roots);
    // unique removes only neighbours, so it needs the sorted list. A root can appear twice when
    // one volume is mounted over another.
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());

    // The drive of a folder is the deepest root that holds it.
    const QString shown = NativeName(folder);
    int chosen = 0;
    int chosenLength = -1;
    for (int k = 0; k < static_cast<int>(roots.size()); ++k) {
        const QString& root = roots[static_cast<std::size_t>(k)];
        // The slash keeps "/mnt/a" from claiming "/mnt/ab".
        const QString prefix = root.endsWith('/') ? root : root + '/';
        const bool holds = shown == root || shown.startsWith(prefix);
        // For "/home/x" with roots "/" and "/home", the lengths 1 and 5 choose "/home".
        if (holds && root.size() > chosenLength) {
            chosen = k;
            chosenLength = static_cast<int>(root.size());
        }
    }

    const QSignalBlocker quiet(this);
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& root : roots) addItem(icon, root, root);
    setCurrentIndex(chosen);
}

DirectoryListBox::DirectoryListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenFolder(PathOf(*item, kPathRole)); });
}

bool DirectoryListBox::OpenFolder(const fs::path& folder) {
    if (leave_check_ && !leave_check_()) {
        // The change is refused: the list is rebuilt so that the selection goes back to the folder
        // still open.
        setCurrentItem(nullptr);
        Fill();
        return false;
    }
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    // Each step runs only if the one before succeeded, so `error` keeps the first failure.
    if (!error) absolute = fs::weakly_canonical(absolute, error);
    if (!error) fs::current_path(absolute, error);
    // Opened only to learn whether the folder can be listed, before anything shown changes.
    if (!error) fs::directory_iterator(absolute, error);
    if (error) {
        if (report_) report_(FailureText(folder, error));
        // The current folder may have moved before the listing failed: go back to the one shown.
        if (!folder_.empty()) {
            std::error_code ignored;
            fs::current_path(folder_, ignored);
        }
        return false;
    }
    // Fill reads folder_, so it is set first; the signal goes last, when the list already shows
    // the new folder.
    folder_ = absolute;
    Fill();
    emit folderChanged(NativeName(folder_));
    return true;
}

void DirectoryListBox::Fill() {
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    clear();

    // The ancestors, from the root down to the folder itself, indented by depth.
    std::vector<fs::path> chain;
    // For "/home/x" the chain is "/home/x", "/home", "/". Reversed, it is indented by 0, 2 and 4
    // spaces, and the subfolders by 6.
    for (fs::path p = folder_;; p = p.parent_path()) {
        chain.push_back(p);
        if (p == p.root_path() || p.parent_path() == p) break;
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    QListWidgetItem* current = nullptr;
    for (const fs::path& p : chain) {
        // The root has no filename part, so its whole path is shown.
        const QString name = p == p.root_path() ? NativeName(p) : NativeName(p.filename());
        auto* item = new QListWidgetItem(open, QString(depth * 2, ' ') + name, this);
        item->setData(kPathRole, Bytes(p.native()));
        current = item;
        ++depth;
    }

    std::vector<ListedName> children;
    std::error_code error;
    for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // A separate code: an entry whose type cannot be read is passed over without ending the
        // listing.
        std::error_code kind;
        if (!IsHidden(it->path()) && it->is_directory(kind)) children.push_back(ListedNameOf(it->path().filename()));
    }
    SortNames(children);
    for (const ListedName& child : children) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, ' ') + child.Shown, this);
        item->setData(kPathRole, Bytes((folder_ / fs::path(child.Native)).native()));
    }
    // After a failure partway, the folders read so far stay listed.
    if (error && report_) report_(FailureText(folder_, error));
    // The last ancestor, which is the open folder itself.
    setCurrentItem(current);
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentItemChanged, this, [this] { WriteChosenName(); });
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Clicking the file that is already current does not emit currentItemChanged, yet the name
        // box may hold something else by then.
        WriteChosenName();
        if (item != nullptr && item == chosen_at_press_) emit chosenFileClickedAgain(item->text());
    });
}

void FileListBox::mousePressEvent(QMouseEvent* event) {
    // Noted before the base class handles the press, since that makes the pressed item current. A
    // click counts as "again" only if the item was current beforehand.
    chosen_at_press_ = currentItem();
    QListWidget::mousePressEvent(event);
}

void FileListBox::ShowFolder(const fs::path& folder) {
    List(folder);
    // List clears the choice with signals blocked, so the box has to be reset to the mask here.
    WriteChosenName();
}

void FileListBox::Refresh(const fs::path& folder) {
    // Taken before List deletes the items. The name box is not touched, even if the chosen file
    // has gone.
    const QString chosen = currentItem() != nullptr ? currentItem()->text() : QString();
    List(folder);
    ShowChosen(chosen);
}

void FileListBox::ShowChosen(const QString& name) {
    // Blocked so that restoring the choice does not write into the name box.
    const QSignalBlocker quiet(this);
    const QList<QListWidgetItem*> found = name.isEmpty() ? QList<QListWidgetItem*>() : findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        setCurrentRow(-1);
        return;
    }
    setCurrentItem(found.front());
}

void FileListBox::List(const fs::path& folder) {
    std::vector<ListedName> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // An entry whose type cannot be read counts as a file and is listed.
        if (!IsHidden(it->path()) && !it->is_directory(kind)) names.push_back(ListedNameOf(it->path().filename()));
    }
    SortNames(names);
    {
        const QSignalBlocker quiet(this);
        clear();
        // The list is repainted once, not for each name added.
        setUpdatesEnabled(false);
        for (const ListedName& name : names) {
            auto* item = new QListWidgetItem(name.Shown, this);
            item->setData(kPathRole, Bytes(name.Native));
        }
        setUpdatesEnabled(true);
        setCurrentRow(-1);
    }
    if (error && report_) report_(FailureText(folder, error));
}

std::string FileListBox::FileNameBytes(const QString& shown) const {
    const QListWidgetItem* item = currentItem();
    // Encoding a shown U+FFFD would not give back the original bytes, so the current item's own
    // are used. Any other text, such as a typed name, is encoded.
    if (item != nullptr && item->text() == shown) return item->data(kPathRole).toByteArray().toStdString();
    return QFile::encodeName(shown).toStdString();
}

bool FileListBox::ChooseFile(const QString& name) {
    const QList<QListWidgetItem*> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    setCurrentItem(found.front());
    scrollToItem(found.front());
    // Needed when the file was already current, as setCurrentItem then emits nothing.
    WriteChosenName();
    return true;
}

void FileListBox::focusInEvent(QFocusEvent* event) {
    if (currentItem() != nullptr) {
        QListWidget::focusInEvent(event);
        return;
    }
    // The item views make their first row current when the keyboard brings the focus; that
    // would choose (and load) a file the user never picked. No file stays chosen; the arrow
    // keys still start from the first one.
    const QSignalBlocker quiet(this);
    QListWidget::focusInEvent(event);
    setCurrentRow(-1);
}

void FileListBox::WriteChosenName() {
    if (file_edit_ == nullptr) return;
    const QListWidgetItem* item = currentItem();
    // setText does nothing when the text is already that name: choosing the same file again
    // does not reload it.
    file_edit_->setText(item != nullptr ? item->text() : QString::fromLatin1(kMask));
}

}  // namespace tolescope
