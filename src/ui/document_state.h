// What the window knows of the program on screen as a document: which file it came from, in
// which layout, whether it holds changes not yet saved, and what the file on disk looked like
// when it was last read or written (so that the window can tell its own saves from changes
// made by others).
#pragma once

#include <sys/types.h>

#include <cstdint>

#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace tolescope {

// Enough of a file's state on disk to see that it was replaced or rewritten.
struct FileStamp {
    bool Exists = false;
    ino_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `path` now (Exists false when it cannot be read).
FileStamp StampOfFile(const QString& path);

struct DocumentState {
    QString LoadedName;         // bare name of the program on screen; empty: none
    QString LoadedPath;         // its absolute path
    bool LoadedPlain = false;   // it was read in the plain layout
    FileStamp KnownStamp;       // the file as last read or written by the window
    bool ValidatedUnsaved = false;  // a validated edit of the program, tools or data not saved
    bool ToolGridTyped = false;     // typing in the tool grid since it was filled
    bool DataGridTyped = false;     // typing in the data grid since it was filled
    std::uint64_t LoadCount = 0;    // programs read so far
    std::uint64_t EditorFilledAt = 0;  // LoadCount when the editor was last filled

    // Owned by the window (Qt parents).
    QTimer* NamePause = nullptr;     // the name box loads when typing pauses
    QTimer* DiskChangePause = nullptr;  // a file rewritten in several writes is read once
    QFileSystemWatcher* Watcher = nullptr;
};

}  // namespace tolescope
