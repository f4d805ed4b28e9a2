// The three save commands.
//
// The loaded file is never rewritten in place: the lines go to a new file beside it, which
// then replaces the old one, so a failure (a full disk, a read-only folder) leaves the file on
// disk as it was. Timer1 runs again after the command, whatever happened.
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include "files/saving.h"
#include "ui/perfoview.h"

namespace tolescope {

namespace {

// The window's message box for the empty-name message, kept out of the drawing's trace.
struct WindowMessages : MessageSink {
    explicit WindowMessages(Tperfoview& window) : Window(window) {}
    void Show(const std::string& text) override { Window.ShowMessageBox(QString::fromStdString(text)); }
    Tperfoview& Window;
};

void SaveToOutputName(Tperfoview& window, const std::vector<std::string>& lines) {
    window.Timer1Stop();
    // File names are the file system's bytes; the current folder is the one the browser shows.
    const std::string name = QFile::encodeName(window.EdFichierSortie->text()).toStdString();
    WindowMessages messages(window);
    window.RunGuarded([&] { SaveProgramFile(".", name, lines, messages); });
    window.Timer1Start();
}

}  // namespace

void Tperfoview::save_progClick() { SaveToOutputName(*this, session.Program.FileLines); }

void Tperfoview::EnregistrerformatEditeurdialogue1Click() { SaveToOutputName(*this, session.Program.FileLines); }

void Tperfoview::EnregistreauformatTRAVEX1Click() { SaveToOutputName(*this, session.Program.ProgramLines); }

}  // namespace tolescope
