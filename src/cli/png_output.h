// The picture as a PNG file, through Qt's image writer.
//
// SavePng wraps the bitmap's own pixels (ui/bitmap_image.h, no copy), encodes them in memory
// and hands them to the program files' writer (files/saving.h), so a failure never leaves a
// half-written file; it needs no display and no QGuiApplication.
#pragma once

#include <filesystem>
#include <string>

#include "render/bitmap.h"

namespace tolescope::cli {

// False, with the system's reason in `reason`, when the file could not be written.
bool SavePng(const Bitmap& bitmap, const std::filesystem::path& path, std::string& reason);

}  // namespace tolescope::cli
