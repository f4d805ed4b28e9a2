// The three save commands.
//
// The loaded file is never rewritten in place: the lines go to a new file beside it, which
// then replaces the old one, so a failure (a full disk, a read-only folder) leaves the file on
// disk as it was. Timer1 runs again after the command, whatever happened. Before writing, a
// save asks when it would replace another existing file, and when the plain layout would lose
// the program's own tool table (read back, a bare program takes the tools of its folder's
// TOOLDT).
#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStatusBar>
#include <QTimer>

#include "files/saving.h"
#include "ui/perfoview.h"
#include "ui/save_checks.h"

namespace tolescope {

namespace {

// The window's message box for the empty-name message, kept out of the drawing's trace.
struct WindowMessages : MessageSink {
    explicit WindowMessages(Tperfoview& window) : Window(window) {}
    void Show(const std::string& text) override { Window.ShowMessageBox(QString::fromStdString(text)); }
    Tperfoview& Window;
};

std::int64_t SavedSize(LineSpan lines) {
    std::int64_t bytes = 0;
    for (const std::string_view line : lines) bytes += static_cast<std::int64_t>(line.size()) + 2;
    return bytes;
}

bool SameFile(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString(), error);
}

}  // namespace

bool Tperfoview::SaveProgram(const QString& outputName, bool plainLayout) {
    Timer1Stop();
    const QString path = outputName.isEmpty() ? QString() : QDir::current().absoluteFilePath(outputName);
    const QString shownName = QFileInfo(outputName).fileName();

    if (!path.isEmpty() && QFileInfo::exists(path) && !SameFile(path, document_.LoadedPath)) {
        Question replace{tr("Le fichier %1 existe déjà. Le remplacer ?").arg(shownName),
                         {tr("Remplacer"), tr("Annuler")}};
        replace.DefaultAnswer = 1;
        replace.EscapeAnswer = 1;
        replace.ProceedAnswer = 0;
        if (Ask(replace) != 0) {
            Timer1Start();
            return false;
        }
    }
    if (plainLayout && !path.isEmpty()) {
        const std::filesystem::path folder = QFile::encodeName(QFileInfo(path).absolutePath()).toStdString();
        if (!PlainLayoutKeepsTools(session.Program, folder)) {
            Question layout{tr("Au format TRAVEX, %1 ne garde pas sa table d'outils : relu, il prendra les "
                               "outils du fichier TOOLDT de son dossier.\nL'enregistrer au format dialogue ?")
                                .arg(shownName),
                            {tr("Format dialogue"), tr("Format TRAVEX quand même"), tr("Annuler")}};
            layout.DefaultAnswer = 0;
            layout.EscapeAnswer = 2;
            layout.ProceedAnswer = 1;
            const int answer = Ask(layout);
            if (answer == 2) {
                Timer1Start();
                return false;
            }
            plainLayout = answer == 1;
        }
    }

    const LineSpan lines = plainLayout ? session.Program.ProgramLines() : LineSpan(session.Program.FileLines);
    // File names are the file system's bytes; the current folder is the one the browser shows.
    const std::string name = QFile::encodeName(outputName).toStdString();
    WindowMessages messages(*this);
    bool written = false;
    RunGuarded([&] { written = SaveProgramFile(".", name, lines, messages); });
    if (written) {
        const QString layoutName = plainLayout ? tr("format TRAVEX") : tr("format dialogue");
        statusBar()->showMessage(
            tr("%1 enregistré (%2, %3 octets)").arg(shownName, layoutName).arg(SavedSize(lines)));
        if (SameFile(path, document_.LoadedPath)) document_.KnownStamp = StampOfFile(document_.LoadedPath);
        MarkSaved();
    }
    Timer1Start();
    return written;
}

void Tperfoview::save_progClick() { SaveProgram(EdFichierSortie->text(), false); }

void Tperfoview::EnregistrerformatEditeurdialogue1Click() { SaveProgram(EdFichierSortie->text(), false); }

void Tperfoview::EnregistreauformatTRAVEX1Click() { SaveProgram(EdFichierSortie->text(), true); }

}  // namespace tolescope
