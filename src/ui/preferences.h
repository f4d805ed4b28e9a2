// The window's preferences, kept across runs in the user's settings (QSettings: the
// application's organisation and name choose the file).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tolescope::preferences {

inline constexpr int kRecentFileCount = 10;

// The last programs opened, newest first, at most kRecentFileCount absolute paths.
QStringList RecentFiles();
// Puts `path` first among the recent files (once).
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

// The folder the browser showed last; empty at first start.
QString LastFolder();
void SetLastFolder(const QString& folder);

// The window's geometry and state (docks, splitters) as Qt saves them.
QByteArray WindowGeometry();
void SetWindowGeometry(const QByteArray& geometry);
QByteArray WindowState();
void SetWindowState(const QByteArray& state);

// The state of the window's splitter named `name` (QSplitter::saveState).
QByteArray SplitterState(const QString& name);
void SetSplitterState(const QString& name, const QByteArray& state);

// The language of the window: "fr" (the default) or "en".
QString Language();
void SetLanguage(const QString& language);

// The margin around the clamps, in millimetres, that the checks keep free (5 by default).
double ClampMargin();
void SetClampMargin(double millimetres);

// The view shown in the left column: "fichiers", "editeur", "outils" or "donnees".
QString ViewChoice();
void SetViewChoice(const QString& view);

}  // namespace tolescope::preferences
