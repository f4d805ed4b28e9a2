// tolescope-cli sheet FILE -o OUT.pdf: the programming sheet of FILE, drawn by the window's
// own printout code on a one-page A4 PDF, the output-name box standing as FILE's own name (the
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

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/program_loading.h"
#include "cli/program_path.h"
#include "cli/session_loading.h"
#include "files/io_error.h"
#include "files/saving.h"
#include "interpreter/session.h"
#include "ui/printout.h"

namespace tolescope::cli {

namespace {

constexpr const char* kSheetUsage =
    "usage: tolescope-cli sheet FILE -o OUT.pdf\n"
    "\n"
    "Loads FILE as the window does (its folder standing for the current folder: extensions.txt,\n"
    "TOOLDT), draws it, and writes the programming sheet the window prints as a one-page A4 PDF:\n"
    "the drawing, the numbered listing, the general data, the tools and the file name.\n"
    "Messages shown while loading go to the error stream.\n"
    "Exit 0 when OUT was written, 1 when FILE was refused (nothing written), 2 on bad usage or a\n"
    "file that cannot be read or written.\n";

// The printer resolution of Qt's PDF output, so that the window's print-to-PDF and this
// command turn millimetres into the same dots.
constexpr int kSheetPdfDotsPerInch = 1200;

struct SheetArgs {
    std::string File;
    std::string Output;
    bool Help = false;
};

std::optional<std::string> ParseSheetArgs(const Args& args, SheetArgs& parsed) {
    FileAndOptions options;
    if (auto problem = ParseFileAndOptions(args, {"--output"}, options)) return problem;
    parsed.Help = options.Help;
    if (parsed.Help) return std::nullopt;
    parsed.File = options.File;
    if (!options.Values.contains("--output")) return "-o OUT.pdf is needed";
    parsed.Output = options.Values["--output"];
    if (parsed.Output.empty()) return kEmptyOutputNameMessage;
    return std::nullopt;
}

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
QByteArray SheetPdf(const Session& session, const QString& outputName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kSheetPdfDotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("tolescope"));
        writer.setTitle(QStringLiteral("Fiche de programmation ") + outputName);
        if (!PrintProgrammingSheet(writer, session, outputName)) return {};
    }
    return bytes;
}

}  // namespace

int Sheet(const Args& args, std::ostream& out, std::ostream& err) {
    SheetArgs parsed;
    if (const auto problem = ParseSheetArgs(args, parsed)) {
        err << "tolescope-cli sheet: " << *problem << "\n\n" << kSheetUsage;
        return 2;
    }
    if (parsed.Help) {
        out << kSheetUsage;
        return 0;
    }

    EnsureGuiApplication();
    Session session;
    // Only the picture and the lines count here: no record of a million drawing calls.
    session.OnMessage = [&](const std::string& text) { err << "tolescope-cli sheet: " << parsed.File << ": " << text << "\n"; };
    try {
        RequireProgramFile(parsed.File);
        if (!LoadProgramAsWindow(session, parsed.File).Loaded) {
            err << "tolescope-cli sheet: " << parsed.File << ": the program was refused; nothing written\n";
            return 1;
        }
        const QString ownName = QString::fromStdString(SplitProgramPath(parsed.File).Name);
        const QByteArray pdf = SheetPdf(session, ownName);
        if (pdf.isEmpty()) throw IoError(parsed.Output, "la page PDF n'a pas pu être dessinée");
        ReplaceFile(parsed.Output, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    } catch (const IoError& error) {
        ReportIoError(err, "sheet", error);
        return 2;
    }
    return 0;
}

}  // namespace tolescope::cli
