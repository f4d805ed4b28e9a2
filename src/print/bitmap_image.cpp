#include "print/bitmap_image.h"

namespace tolescope {

QImage WrapBitmap(const Bitmap& bitmap) {
    // The const-data constructor makes a read-only image over the pixels, with no copy.
    return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                  bitmap.BytesPerLine(), QImage::Format_RGB32);
}

}  // namespace tolescope
