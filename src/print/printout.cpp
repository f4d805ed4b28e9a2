#include "print/printout.h"

#include "print/bitmap_image.h"

#include <algorithm>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include "files/cp1252.h"
#include "files/number_reader.h"

namespace tolescope {

namespace {

constexpr int kReferenceUnderPictureX = 20;
constexpr int kReferenceUnderPictureY = 111;
constexpr int kListingLeft = 15;
constexpr int kListingTop = 118;
constexpr int kListingLinesPerColumn = 49;
constexpr int kDataLabelX = 120;
constexpr int kDataValueX = 145;
constexpr int kDataTitleY = 13;
constexpr int kDataFirstY = 19;
constexpr int kToolsTitleY = 46;
constexpr int kToolsLeft = 120;
constexpr int kToolsTop = 52;
constexpr int kToolsPerColumn = 19;
constexpr int kFrameReferenceX = 77;
constexpr int kFrameReferenceY = 268;
constexpr int kFileNameY = 274;
constexpr int kLinePitch = 3;
constexpr int kColumnStep = 40;
constexpr int kNumberToText = 8;
constexpr int kNumberWidth = 4;

constexpr const char* kReferencePrefix = "    -  Rep : ";
constexpr const char* kFileNamePrefix = "Nom du Fichier :  ";

// Label and header line of each data row, from the top.
struct DataRow {
    const char* Label;
    HeaderLine Line;
    bool Millimetres;  // a header number in hundredths, printed in mm
};
constexpr DataRow kDataRows[] = {
    {"Matière  : ", kMaterialLine, false},
    {"Epaisseur  : ", kThicknessLine, false},
    {"Longueur tôle  : ", kSheetLengthLine, true},
    {"Largeur tôle : ", kSheetWidthLine, true},
    {"Position pince 1  : ", kClamp1Line, true},
    {"Position pince 2  : ", kClamp2Line, true},
};

std::string HeaderUtf8(const ProgramData& data, HeaderLine line) { return Cp1252ToUtf8(HeaderText(data, line)); }

std::string NumberInFour(std::size_t number) {
    std::string text = std::to_string(number);
    if (text.size() < kNumberWidth) text.insert(0, kNumberWidth - text.size(), ' ');
    return text;
}

std::string ToolText(const ToolRecord& tool) {
    return Cp1252ToUtf8(tool.Shape) + " " + FormatFixed(tool.Length, 1, 5) + "  " + FormatFixed(tool.Width, 1, 5) +
           "  " + FormatFixed(tool.Angle, 2, 5);
}

// A numbered column list: `count` entries from (left, top), `perColumn` to a column. Columns
// starting past the paper's right edge are not laid out.
template <typename TextOf>
void LayOutColumns(std::vector<SheetText>& texts, std::size_t count, int left, int top, int perColumn,
                   TextOf&& textOf) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t column = i / static_cast<std::size_t>(perColumn);
        const std::size_t x = static_cast<std::size_t>(left) + column * kColumnStep;
        if (x >= static_cast<std::size_t>(kSheetPageWidthMm)) break;
        const int y = top + static_cast<int>(i % static_cast<std::size_t>(perColumn)) * kLinePitch;
        texts.push_back({static_cast<int>(x), y, NumberInFour(i + 1), 0});
        texts.push_back({static_cast<int>(x) + kNumberToText, y, textOf(i), 0});
    }
}

// The sheet's characters are at least this wide (a monospaced font of the sheet's smallest
// size is wider still), so a listed line is cut to what can start on the paper: a line of
// megabytes would otherwise be laid out whole, for nothing, at great cost of time and memory.
constexpr std::size_t kNarrowestCharacterMm = 1;

std::string ListedLine(std::string_view line, std::size_t column) {
    const std::size_t x = static_cast<std::size_t>(kListingLeft + kNumberToText) + column * kColumnStep;
    const std::size_t page = static_cast<std::size_t>(kSheetPageWidthMm);
    const std::size_t room = x < page ? (page - x) / kNarrowestCharacterMm + 1 : 0;
    // Windows-1252 is one byte a character: cut before converting.
    return Cp1252ToUtf8(line.substr(0, room));
}

QFont SheetFont(double pointSize) {
    QFont font(QString::fromLatin1(kSheetFontFamily));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(pointSize);
    return font;
}

QRect DotsRect(int left, int top, int right, int bottom, int dpiX, int dpiY) {
    const int x1 = PrinterDots(left, dpiX);
    const int y1 = PrinterDots(top, dpiY);
    return QRect(x1, y1, PrinterDots(right, dpiX) - x1, PrinterDots(bottom, dpiY) - y1);
}

}  // namespace

int PrinterDots(int mm, int dotsPerInch) {
    return static_cast<int>(static_cast<long double>(mm) / 25.4L * static_cast<long double>(dotsPerInch));
}

SheetTexts LayOutSheetTexts(const ProgramData& data, std::string_view outputName) {
    SheetTexts sheet;
    std::vector<SheetText>& texts = sheet.Texts;
    const std::string reference = kReferencePrefix + HeaderUtf8(data, kProgramNameLine);
    texts.push_back({kReferenceUnderPictureX, kReferenceUnderPictureY, reference, kSheetSmallReferencePoints});

    LayOutColumns(texts, data.ProgramLines().size(), kListingLeft, kListingTop, kListingLinesPerColumn,
                  [&](std::size_t i) { return ListedLine(data.ProgramLines()[i], i / kListingLinesPerColumn); });

    texts.push_back({kDataLabelX, kDataTitleY, "DONNEES GENERALES", 0});
    int y = kDataFirstY;
    for (const DataRow& row : kDataRows) {
        std::string value = HeaderUtf8(data, row.Line);
        if (row.Millimetres) value = FormatFixed(ReadReal(value).value / 100, 1, 5);
        texts.push_back({kDataLabelX, y, row.Label, 0});
        texts.push_back({kDataValueX, y, std::move(value), 0});
        y += kLinePitch;
    }

    texts.push_back({kDataLabelX, kToolsTitleY, "OUTILS INSTALLES", 0});
    LayOutColumns(texts, data.ToolTable.size(), kToolsLeft, kToolsTop, kToolsPerColumn,
                  [&](std::size_t i) { return ToolText(data.ToolTable[i]); });

    sheet.TextsBeforeFrame = texts.size();
    texts.push_back({kFrameReferenceX, kFrameReferenceY, reference, kSheetFrameReferencePoints});
    texts.push_back({kFrameReferenceX, kFileNameY, kFileNamePrefix + std::string(outputName), 0});
    return sheet;
}

void PaintProgrammingSheet(QPainter& painter, const Bitmap& picture, const SheetTexts& sheet) {
    QPaintDevice& device = *painter.device();
    // Asked once for the whole page.
    const int dpiX = device.logicalDpiX();
    const int dpiY = device.logicalDpiY();

    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(DotsRect(kSheetPictureLeft, kSheetPictureTop, kSheetPictureRight, kSheetPictureBottom, dpiX, dpiY),
                      WrapBitmap(picture));

    // The surface's own pen and brush, as a printer canvas starts: black, one dot; solid white.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    const QFont defaultFont = SheetFont(kSheetDefaultPointSize);

    const auto drawText = [&](const SheetText& text) {
        const QFont font = text.PointSize > 0 ? SheetFont(text.PointSize) : defaultFont;
        painter.setFont(font);  // a reference line's size is put back by the next text
        const QFontMetricsF metrics(font, &device);
        const QPointF baseline(PrinterDots(text.XMm, dpiX), PrinterDots(text.YMm, dpiY) + metrics.ascent());
        painter.drawText(baseline, QString::fromStdString(text.Text));
    };

    const std::vector<SheetText>& texts = sheet.Texts;
    const std::size_t beforeFrame = std::min(sheet.TextsBeforeFrame, texts.size());
    for (std::size_t i = 0; i < beforeFrame; ++i) drawText(texts[i]);
    // Like the printer canvas's Rectangle, the outline covers the first corner's row and column
    // and stops one dot short of the second corner.
    const QRect frame = DotsRect(kSheetFrameLeft, kSheetFrameTop, kSheetFrameRight, kSheetFrameBottom, dpiX, dpiY);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    for (std::size_t i = beforeFrame; i < texts.size(); ++i) drawText(texts[i]);
}

bool PrintProgrammingSheet(QPagedPaintDevice& device, const ProgramData& data, const Bitmap& picture,
                           const QString& outputName) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    PaintProgrammingSheet(painter, picture, LayOutSheetTexts(data, outputName.toStdString()));
    return painter.end();
}

}  // namespace tolescope
