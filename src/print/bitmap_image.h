// The picture's pixels seen by Qt.
//
// WrapBitmap gives a QImage that reads the bitmap's own pixels (0x00RRGGBB rows are exactly
// Format_RGB32, whose top byte is ignored): no pixel is copied, so the image must not outlive
// the bitmap or see it change. Shared by the printout and the command-line tool's PNG.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include "render/bitmap.h"

namespace tolescope {

QImage WrapBitmap(const Bitmap& bitmap);

// The bitmap as the bytes of a PNG file; empty, with Qt's reason in `reason`, when it cannot
// be encoded.
QByteArray PngBytes(const Bitmap& bitmap, QString& reason);

}  // namespace tolescope
