#include "cli/png_output.h"

#include <QByteArray>
#include <QString>

#include "files/io_error.h"
#include "files/saving.h"
#include "print/bitmap_image.h"

namespace tolescope::cli {

bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path, std::string& reason) {
    // Encoded in memory first: the file itself is written by the one writer that checks every
    // write, flush and rename and never leaves a short or empty picture over a good one.
    QString encodingReason;
    const QByteArray png = PngBytes(bitmap, encodingReason);
    if (png.isEmpty()) {
        reason = encodingReason.toStdString();
        return false;
    }
    try {
        ReplaceFile(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    } catch (const IoError& error) {
        reason = error.Reason();
        return false;
    }
    return true;
}

}  // namespace tolescope::cli
