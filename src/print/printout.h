// The programming sheet: one A4 portrait page with the drawing, the numbered listing, the
// general data, the tool list and the file name.
//
// Everything is placed in whole millimetres from the top-left corner of the device's drawing
// surface and turned into device dots by PrinterDots, with the device's own horizontal and
// vertical resolutions. One function draws the page on any paged device, so the window's
// printer (and its print-to-PDF) and the command-line tool's PDF give the same sheet. The
// picture goes in lossless: a PDF keeps the 610 x 610 pixels as they are, never JPEG.
//
// Texts are placed by their top-left corner, in the sheet's own font (a monospaced face, so
// that the numbers padded by spaces line up); the two reference lines use 5 and 12 points.
// Columns of the listing or the tool list that would start past the right edge of the paper
// are left out: they would not show on the page anyway, and a huge program stays fast.
// Reads the data, changes none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "files/program_data.h"
#include "render/bitmap.h"

class QPagedPaintDevice;
class QPainter;

namespace tolescope {

// The whole part of mm / 25.4 x dotsPerInch (truncated toward zero).
int PrinterDots(int mm, int dotsPerInch);

// Layout of the sheet, millimetres.
inline constexpr int kSheetPageWidthMm = 210;
inline constexpr int kSheetPageHeightMm = 297;
inline constexpr int kSheetPictureLeft = 15;
inline constexpr int kSheetPictureTop = 10;
inline constexpr int kSheetPictureRight = 115;
inline constexpr int kSheetPictureBottom = 110;
inline constexpr int kSheetFrameLeft = 75;
inline constexpr int kSheetFrameTop = 267;
inline constexpr int kSheetFrameRight = 195;
inline constexpr int kSheetFrameBottom = 280;

// Font sizes, points. 0 stands for the sheet's default size. 6 points is the largest size at
// which the longest data label, "Position pince 1  : ", ends before its value 25 mm to the
// right and a tool's text fits the 32 mm before the next column.
inline constexpr double kSheetDefaultPointSize = 6;
inline constexpr int kSheetSmallReferencePoints = 5;
inline constexpr int kSheetFrameReferencePoints = 12;
inline constexpr const char* kSheetFontFamily = "DejaVu Sans Mono";

// One text of the sheet: its top-left corner in millimetres, UTF-8.
struct SheetText {
    int XMm = 0;
    int YMm = 0;
    std::string Text;
    int PointSize = 0;
    friend bool operator==(const SheetText&, const SheetText&) = default;
};

// Every text of the sheet, in the order they are printed; the frame is drawn between
// Texts[TextsBeforeFrame - 1] and Texts[TextsBeforeFrame].
struct SheetTexts {
    std::vector<SheetText> Texts;
    std::size_t TextsBeforeFrame = 0;
};

// The texts for the program data and `outputName` (the output-name box, UTF-8).
SheetTexts LayOutSheetTexts(const ProgramData& data, std::string_view outputName);

// Draws the page on a painter already begun on a paged device, whose resolutions it asks.
void PaintProgrammingSheet(QPainter& painter, const Bitmap& picture, const SheetTexts& texts);

// Begins a document on `device`, draws the sheet of the program `data` with its `picture`
// and ends it (the page is printed). False when the device refuses to begin (no printer, a
// file it cannot open).
bool PrintProgrammingSheet(QPagedPaintDevice& device, const ProgramData& data, const Bitmap& picture,
                           const QString& outputName);

}  // namespace tolescope
