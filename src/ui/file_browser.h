// The file browser: drive selector, folder list and file list, linked as the platform's three
// controls are.
//
//  DriveComboBox   the roots of the mounted file systems; choosing one opens it in the folder list.
//  DirectoryListBox the folder's path, one line per ancestor, then its subfolders; opening a
//                  line (double click or Enter) makes that folder the process's current folder
//                  and hands it to the file list.
//  FileListBox     the folder's files (mask "*.*": every file that is not hidden), by name;
//                  choosing one writes its bare name into the linked file-name box, and a new
//                  folder writes the mask there, as no file is chosen any more.
// Failures (a folder that cannot be entered or read) go to the failure reporter with the
// folder's name and the system's reason; the browser then stays where it was.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <QComboBox>
#include <QListWidget>

class QLineEdit;

namespace tolescope {

using FailureReporter = std::function<void(const std::string& text)>;

class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent = nullptr);
    // Lists the mounted roots again and selects the one that holds `folder`.
    void ShowDriveOf(const std::filesystem::path& folder);

signals:
    void driveChosen(const QString& root);
};

class DirectoryListBox : public QListWidget {
    Q_OBJECT

public:
    explicit DirectoryListBox(QWidget* parent = nullptr);
    void SetFailureReporter(FailureReporter report) { report_ = std::move(report); }
    // Asked before another folder is opened; false keeps the folder shown.
    void SetLeaveCheck(std::function<bool()> check) { leave_check_ = std::move(check); }
    // Makes `folder` the current folder and shows it; false (after reporting) when it cannot,
    // or when the leave check refused.
    bool OpenFolder(const std::filesystem::path& folder);
    const std::filesystem::path& Folder() const { return folder_; }

signals:
    void folderChanged(const QString& folder);

private:
    void Fill();

    std::filesystem::path folder_;
    FailureReporter report_;
    std::function<bool()> leave_check_;
};

class FileListBox : public QListWidget {
    Q_OBJECT

public:
    static constexpr const char* kMask = "*.*";

    explicit FileListBox(QWidget* parent = nullptr);
    void SetFailureReporter(FailureReporter report) { report_ = std::move(report); }
    void SetFileEdit(QLineEdit* edit) { file_edit_ = edit; }
    // Lists the files of `folder`, none chosen, and writes the mask into the file-name box.
    void ShowFolder(const std::filesystem::path& folder);
    // Chooses the file of that bare name when it is listed; true when found.
    bool ChooseFile(const QString& name);
    // The system's bytes of the bare name `shown`: those of the chosen file when it is shown
    // so (a name that is not in the system's encoding cannot be told back from its text),
    // else the text in the system's encoding, as a typed name.
    std::string FileNameBytes(const QString& shown) const;
    // Lists the files of `folder` again, the chosen name still chosen, and writes nothing into
    // the file-name box: the list follows the folder on disk.
    void Refresh(const std::filesystem::path& folder);
    // Shows `name` as chosen (none when it is not listed) without writing the file-name box.
    void ShowChosen(const QString& name);

signals:
    // A click on the file that was already chosen (choosing it again changes no name).
    void chosenFileClickedAgain(const QString& name);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void WriteChosenName();

    void List(const std::filesystem::path& folder);

    QLineEdit* file_edit_ = nullptr;
    FailureReporter report_;
    QListWidgetItem* chosen_at_press_ = nullptr;
};

}  // namespace tolescope
