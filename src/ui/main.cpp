// tolescope: the window. `tolescope [FILE|FOLDER]` opens that folder (and chooses that file).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QRadioButton>

#include "ui/language.h"
#include "ui/perfoview.h"
#include "ui/preferences.h"
#include "ui/start_arguments.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The organisation and name choose the settings file (~/.config/tolescope/tolescope.conf).
    QApplication::setOrganizationName(QStringLiteral("tolescope"));
    QApplication::setApplicationName(QStringLiteral("tolescope"));
    QApplication::setApplicationVersion(QStringLiteral(TOLESCOPE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tolescope.Tolescope"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tolescope/tolescope.png")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Visualiseur de programmes pour poinçonneuses AMADA."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("place"), QStringLiteral("Dossier à ouvrir, ou programme à afficher."),
                                 QStringLiteral("[FILE|FOLDER]"));
    parser.process(application);
    QStringList places = parser.positionalArguments();
    // A file manager may hand several files to the desktop entry's %F: the window shows one.
    if (places.size() > 1) {
        std::fprintf(stderr, "tolescope: one FILE or FOLDER at a time; opening %s\n",
                     QFile::encodeName(places.front()).constData());
        places = places.mid(0, 1);
    }
    tolescope::InstallLanguage(tolescope::preferences::Language());
    // Without a place, the window opens where it was left, when that folder still exists.
    const QString lastFolder = tolescope::preferences::LastFolder();
    if (places.isEmpty() && !lastFolder.isEmpty() && QDir(lastFolder).exists()) QDir::setCurrent(lastFolder);

    // The folder becomes current before the window is made, so that extensions.txt is read
    // from it; a place that cannot be opened is told and the window opens where it is.
    QString failure;
    std::string fileName;
    if (!places.isEmpty()) {
        const tolescope::StartPlaceOutcome start =
            tolescope::ResolveStartPlace(QFile::encodeName(places.front()).toStdString());
        std::error_code error;
        if (start.Place) std::filesystem::current_path(start.Place->Folder, error);
        if (!start.Place || error) {
            failure = QString::fromStdString(start.Place ? start.Place->Folder.string() + " : " + error.message()
                                                         : start.Failure);
        } else {
            fileName = start.Place->FileName;
        }
    }

    tolescope::Tperfoview perfoview;
    perfoview.RestoreLayoutPreferences();
    perfoview.show();
    if (!failure.isEmpty()) perfoview.ShowMessageBox(failure);
    if (!fileName.empty() && !perfoview.ChooseFile(QFile::decodeName(QByteArray::fromStdString(fileName)))) {
        perfoview.ShowMessageBox(QCoreApplication::translate("tolescope::Tperfoview", "%1 : fichier absent de la liste")
                                     .arg(QFile::decodeName(QByteArray::fromStdString(fileName))));
    }
    // A program given at start opens in the view chosen last.
    if (!perfoview.LoadedFileName().isEmpty()) {
        const QString view = tolescope::preferences::ViewChoice();
        QRadioButton* const radio = view == QStringLiteral("editeur") ? perfoview.rb_ed
                                    : view == QStringLiteral("outils")  ? perfoview.rb_tools
                                    : view == QStringLiteral("donnees") ? perfoview.rb_donnees
                                                                        : nullptr;
        if (radio != nullptr) radio->click();
    }
    return QApplication::exec();
}
