// tolescope-cli sheet FILE -o OUT.pdf: the programming sheet of FILE, drawn by the printout
// code the window prints with on a one-page A4 PDF, the output-name box standing as FILE's own name (the
// editor view fills it so). OUT is written whole or not at all.
#include <optional>
#include <string>
#include <string_view>

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "cli/commands.h"
#include "cli/program_loading.h"
#include "cli/program_path.h"
#include "files/io_error.h"
#include "files/saving.h"
#include "interpreter/session.h"
#include "print/printout.h"

namespace tolescope::cli {

namespace {

// The printer resolution of Qt's PDF output, so that the window's print-to-PDF and this
// command turn millimetres into the same dots.
constexpr int kSheetPdfDotsPerInch = 1200;

// Fonts need a GUI application; without a display the offscreen platform serves. Made once
// and kept for the process, as Qt wants one application object for its whole life.
void EnsureGuiApplication() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tolescope-cli";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // NOLINT: lives until the process ends
}

// The sheet as PDF bytes; empty when the writer could not begin.
QByteArray SheetPdf(const ProgramData& data, const Bitmap& picture, const QString& outputName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kSheetPdfDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("tolescope"));
        writer.setTitle(QStringLiteral("Fiche de programmation ") + outputName);
        if (!PrintProgrammingSheet(writer, data, picture, outputName)) return {};
    }
    return bytes;
}

class SheetCommand : public Command {
public:
    void Declare(CommandLine& line) override {
        line.File(run_.File, "the program file");
        line.Output(output_, "OUT.pdf", "the PDF to write (replaced whole or not at all)");
        run_.Messages = MessageRoute::ErrorStreamFile;
    }

    int Run(const CommandIo& io) override {
        EnsureGuiApplication();
        Session session;
        if (!LoadAndDraw(session, run_, io)) return ReportRefused(run_, io);
        const QString ownName = QString::fromStdString(SplitProgramPath(run_.File).Name);
        const QByteArray pdf = SheetPdf(session.Program, session.Drawing.DrawingBitmap.Pixels(), ownName);
        if (pdf.isEmpty()) throw IoError(output_, "la page PDF n'a pas pu être dessinée");
        ReplaceFile(output_, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        return 0;
    }

private:
    ProgramRun run_;
    std::string output_;
};

}  // namespace

CommandInfo SheetCommandInfo() {
    return {"sheet", "the programming sheet, one A4 page of PDF",
            "Loads FILE as the window does (its folder standing for the current folder: extensions.txt,\n"
            "TOOLDT), draws it, and writes the programming sheet the window prints as a one-page A4 PDF:\n"
            "the drawing, the numbered listing, the general data, the tools and the file name.\n"
            "Messages shown while loading go to the error stream.",
            "Exit 0 when OUT was written, 1 when FILE was refused (nothing written), 2 on bad usage or a\n"
            "file that cannot be read or written.",
            [] { return std::unique_ptr<Command>(new SheetCommand); }};
}

}  // namespace tolescope::cli
