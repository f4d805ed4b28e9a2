/*
 * Keeps the user's choices between sessions, each under its own key in QSettings. A new QSettings
 * is made at every call, so nothing is cached here, and the application and organisation names
 * must be set before the first call. Setters store what they are given; the recent files, language
 * and clamp margin are checked when read.
 */
#include "ui/preferences.h"

#include <QSettings>

namespace tolescope::preferences {

namespace {

// Renaming a key leaves the value saved under the old one unread.
const QString kRecentFiles = QStringLiteral("fichiers/recents");
const QString kLastFolder = QStringLiteral("fichiers/dernierDossier");
const QString kGeometry = QStringLiteral("fenetre/geometrie");
const QString kState = QStringLiteral("fenetre/etat");
const QString kLanguage = QStringLiteral("fenetre/langue");
const QString kViewChoice = QStringLiteral("fenetre/vue");
const QString kClampMargin = QStringLiteral("controle/margePinces");

}  // namespace

QStringList RecentFiles() {
    QStringList files = QSettings().value(kRecentFiles).toStringList();
    files.removeAll(QString());
    // Keeps the first of equal paths, which is the most recent one.
    files.removeDuplicates();
    while (files.size() > kRecentFileCount) files.removeLast();
    return files;
}

void AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    // Removed before being put in front, so a known path moves up: adding c to a, b, c gives c, a,
    // b.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFileCount) files.removeLast();
    QSettings().setValue(kRecentFiles, files);
}

void RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    QSettings().setValue(kRecentFiles, files);
}

QString LastFolder() { return QSettings().value(kLastFolder).toString(); }
void SetLastFolder(const QString& folder) { QSettings().setValue(kLastFolder, folder); }

QByteArray WindowGeometry() { return QSettings().value(kGeometry).toByteArray(); }
void SetWindowGeometry(const QByteArray& geometry) { QSettings().setValue(kGeometry, geometry); }
QByteArray WindowState() { return QSettings().value(kState).toByteArray(); }
void SetWindowState(const QByteArray& state) { QSettings().setValue(kState, state); }

// The name ends the key, so two splitters sharing one would overwrite each other's state.
QByteArray SplitterState(const QString& name) {
    return QSettings().value(QStringLiteral("fenetre/separateurs/") + name).toByteArray();
}
void SetSplitterState(const QString& name, const QByteArray& state) {
    QSettings().setValue(QStringLiteral("fenetre/separateurs/") + name, state);
}

QString Language() {
    const QString language = QSettings().value(kLanguage, QStringLiteral("fr")).toString();
    // Any stored value other than "en" reads as "fr".
    return language == QStringLiteral("en") ? language : QStringLiteral("fr");
}
void SetLanguage(const QString& language) { QSettings().setValue(kLanguage, language); }

double ClampMargin() {
    bool ok = false;
    const double margin = QSettings().value(kClampMargin, 5.0).toDouble(&ok);
    // Text that is not a number, a negative value or NaN gives 5 mm; zero is accepted.
    return ok && margin >= 0 ? margin : 5.0;
}
void SetClampMargin(double millimetres) { QSettings().setValue(kClampMargin, millimetres); }

QString ViewChoice() { return QSettings().value(kViewChoice, QStringLiteral("fichiers")).toString(); }
void SetViewChoice(const QString& view) { QSettings().setValue(kViewChoice, view); }

}  // namespace tolescope::preferences
