// Fichier > Exporter...: the drawing in world millimetres as SVG or DXF (for CAD), or the
// current view as the PNG the paint box shows. Written by the program files' writer, so a
// failure leaves any old file as it was and says why.
#include <string>
#include <string_view>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include "export/dxf_writer.h"
#include "export/export_drawing.h"
#include "export/svg_writer.h"
#include "files/saving.h"
#include "print/bitmap_image.h"
#include "ui/perfoview.h"

namespace tolescope {

namespace {

// The ending of the chosen name alone decides the format: the menu command asks for a path,
// completes the ending if needed, and ExportDrawingTo builds the whole content in memory before
// anything is written. SVG and DXF are made from the drawing list and the tool table, PNG from the
// pixels of the current bitmap.
enum class ExportFormat { Svg, Dxf, Png, Unknown };

ExportFormat FormatOfName(const QString& path) {
    // Only what follows the last dot counts, in any case: "PLAN.DXF" gives dxf, while "plan.v2"
    // gives v2, which is Unknown, and Exporter1Click then adds an ending.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg")) return ExportFormat::Svg;
    if (suffix == QLatin1String("dxf")) return ExportFormat::Dxf;
    if (suffix == QLatin1String("png")) return ExportFormat::Png;
    return ExportFormat::Unknown;
}

}  // namespace

void Tperfoview::CreateExportCommand() {
    Exporter1 = new QAction(tr("Exporter..."), this);
    Exporter1->setObjectName(QStringLiteral("Exporter1"));
    connect(Exporter1, &QAction::triggered, this, [this] { Exporter1Click(); });
    // Inserted before imprime_fiche, so CreateMenu must have run.
    fichiers->insertAction(imprime_fiche, Exporter1);
}

void Tperfoview::Exporter1Click() {
    const QString svg = tr("Dessin SVG (*.svg)");
    const QString dxf = tr("Dessin DXF (*.dxf)");
    const QString png = tr("Vue PNG (*.png)");
    // Goes in as the type offered first and comes back as the one picked: "plan.v2" with the DXF
    // type chosen becomes "plan.v2.dxf".
    QString filter = svg;
    const QString base = QFileInfo(prgm_select->text()).completeBaseName();
    const QString suggested = QDir::current().filePath(base.isEmpty() ? QStringLiteral("dessin") : base);
    QString path = QFileDialog::getSaveFileName(this, tr("Exporter le dessin"), suggested,
                                                svg + QStringLiteral(";;") + dxf + QStringLiteral(";;") + png, &filter);
    if (path.isEmpty()) return;
    // A name without a known ending takes the one of the chosen type.
    if (FormatOfName(path) == ExportFormat::Unknown)
        path += filter == dxf ? QStringLiteral(".dxf") : filter == png ? QStringLiteral(".png") : QStringLiteral(".svg");
    ExportDrawingTo(path);
}

bool Tperfoview::ExportDrawingTo(const QString& path) {
    const ExportFormat format = FormatOfName(path);
    std::string bytes;
    if (format == ExportFormat::Png) {
        QString reason;
        const QByteArray picture = PngBytes(session.Drawing.DrawingBitmap.Pixels(), reason);
        // Empty bytes are the sign of failure here, with the cause left in reason; nothing has
        // been written yet.
        if (picture.isEmpty()) {
            ShowMessageBox(tr("Export impossible : ") + path + QStringLiteral(" : ") + reason);
            return false;
        }
        bytes.assign(picture.constData(), static_cast<std::size_t>(picture.size()));
    } else if (format == ExportFormat::Svg || format == ExportFormat::Dxf) {
        const ExportDrawing drawing = ExportDrawingOf(session.Drawing.List, session.Program.ToolTable);
        bytes = format == ExportFormat::Svg ? SvgDocument(drawing, prgm_select->text().toStdString())
                                            : DxfDocument(drawing);
    } else {
        ShowMessageBox(tr("Export impossible : ") + path + tr(" : choisissez un nom en .svg, .dxf ou .png"));
        return false;
    }
    const std::string file = QFile::encodeName(path).toStdString();
    // The result is RunGuarded's, so a write that fails makes the export return false.
    return RunGuarded([&] { ReplaceFile(file, bytes); });
}

}  // namespace tolescope
