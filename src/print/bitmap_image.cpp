#include "print/bitmap_image.h"

#include <QBuffer>
#include <QImageWriter>

namespace tolescope {

QImage WrapBitmap(const Bitmap& bitmap) {
    // The const-data constructor makes a read-only image over the pixels, with no copy.
    return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                  bitmap.BytesPerLine(), QImage::Format_RGB32);
}

QByteArray PngBytes(const Bitmap& bitmap, QString& reason) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(WrapBitmap(bitmap))) {
        reason = writer.errorString();
        return {};
    }
    return png;
}

}  // namespace tolescope
