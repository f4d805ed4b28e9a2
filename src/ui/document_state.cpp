/*
 * Stamps a file from one stat call, so two stamps compare equal while its inode, size and time
 * stay the same.
 */
#include "ui/document_state.h"

#include <sys/stat.h>

#include <QFile>

namespace tolescope {

FileStamp StampOfFile(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
    FileStamp stamp;
    stamp.Exists = true;
    stamp.Inode = status.st_ino;
    stamp.Size = static_cast<std::int64_t>(status.st_size);
    // 2 s and 5 ns give 2000000005.
    stamp.ModifiedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace tolescope
