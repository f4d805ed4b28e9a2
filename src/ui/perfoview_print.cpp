// The programming sheet printout.
#include <QPrintDialog>
#include <QPrinter>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>

#include "ui/perfoview.h"
#include "ui/printout.h"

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

}  // namespace

void Tperfoview::imprime_ficheClick() {
    if (!PrintDialog1) PrintDialog1 = MakePrintDialog(this);
    if (PrintDialog1->exec() != QDialog::Accepted) return;
    QPrinter& printer = *PrintDialog1->printer();
    // A PDF has no margin the printer cannot reach: millimetres count from the paper's corner,
    // as on the command-line tool's sheet. A real printer's surface starts where it can print.
    printer.setFullPage(printer.outputFormat() == QPrinter::PdfFormat);
    if (!PrintProgrammingSheet(printer, session, EdFichierSortie->text()))
        ShowMessageBox(QStringLiteral("Impression impossible : ") + PrinterNameForUser(printer));
}

}  // namespace tolescope
