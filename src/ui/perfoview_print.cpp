// The programming sheet printout.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QMarginsF>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>

#include "files/saving.h"
#include "ui/perfoview.h"
#include "print/printout.h"

namespace tolescope {

namespace {

// The dialog keeps the user's choices from one printout to the next; its printer lives as
// long as it does.
QPrintDialog* MakePrintDialog(QWidget* parent) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    // The sheet is laid out on A4 portrait; a printer defaulting to Letter would cut its frame.
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    auto* dialog = new QPrintDialog(printer, parent);
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    return dialog;
}

QString PrinterNameForUser(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

// A sheet printed to a PDF file is made in memory and written by the program files' writer:
// Qt's own PDF output would leave an empty or cut file over a good one when the disk fills up,
// and say nothing. Same resolution and paper as the printer, drawn from the paper's corner.
void PrintSheetToPdfFile(Tperfoview& window, const QPrinter& printer) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printer.resolution());
        const QPageLayout paper = printer.pageLayout();
        writer.setPageLayout(QPageLayout(paper.pageSize(), paper.orientation(), QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("tolescope"));
        if (!PrintProgrammingSheet(writer, window.session.Program, window.session.Drawing.DrawingBitmap.Pixels(),
                                   window.EdFichierSortie->text())) {
            window.ShowMessageBox(Tperfoview::tr("Impression impossible : ") + printer.outputFileName());
            return;
        }
    }
    // A file that cannot be written is said with its reason, as a save's.
    const std::string file = QFile::encodeName(printer.outputFileName()).toStdString();
    window.RunGuarded(
        [&] { ReplaceFile(file, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size()))); });
}

}  // namespace

void Tperfoview::imprime_ficheClick() {
    if (!PrintDialog1) PrintDialog1 = MakePrintDialog(this);
    if (PrintDialog1->exec() != QDialog::Accepted) return;
    QPrinter& printer = *PrintDialog1->printer();
    // A PDF has no margin the printer cannot reach: millimetres count from the paper's corner,
    // as on the command-line tool's sheet. A real printer's surface starts where it can print.
    printer.setFullPage(printer.outputFormat() == QPrinter::PdfFormat);
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        PrintSheetToPdfFile(*this, printer);
        return;
    }
    if (!PrintProgrammingSheet(printer, session.Program, session.Drawing.DrawingBitmap.Pixels(),
                               EdFichierSortie->text()))
        ShowMessageBox(tr("Impression impossible : ") + PrinterNameForUser(printer));
}

}  // namespace tolescope
