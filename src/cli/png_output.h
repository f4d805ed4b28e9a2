// The picture as a PNG file, through Qt's image writer.
//
// WrapBitmap gives a QImage that reads the bitmap's own pixels (0x00RRGGBB rows are exactly
// Format_RGB32, whose top byte is ignored): no pixel is copied, so the image must not outlive
// the bitmap or see it change. SavePng writes beside the target and renames it into place, so
// a failure never leaves a half-written file; it needs no display and no QGuiApplication.
#pragma once

#include <filesystem>
#include <string>

#include <QImage>

#include "render/bitmap.h"

namespace tolescope::cli {

QImage WrapBitmap(const Bitmap& bitmap);

// False, with the system's reason in `reason`, when the file could not be written.
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path, std::string& reason);

}  // namespace tolescope::cli
