#include "cli/png_output.h"

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>

#include "ui/bitmap_image.h"

namespace tolescope::cli {

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path, std::string& reason) {
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path.native())));
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString().toStdString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(WrapBitmap(bitmap))) {
        reason = writer.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace tolescope::cli
