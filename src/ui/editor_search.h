// Searching and replacing in the program editor, and going to a line. Every change goes
// through the editor's own cursor, so the editor's undo takes it back (a replace-all in one step).
#pragma once

#include <QString>

class QPlainTextEdit;

namespace tolescope {

struct SearchOptions {
    bool MatchCase = false;
};

// Selects the next occurrence of `text` after the cursor (from the top once the end is passed);
// false, the selection unchanged, when there is none.
bool FindNext(QPlainTextEdit& editor, const QString& text, const SearchOptions& options);
// Replaces the selection when it is an occurrence of `text`, then selects the next one. False
// when nothing was replaced.
bool ReplaceCurrent(QPlainTextEdit& editor, const QString& text, const QString& replacement,
                    const SearchOptions& options);
// Replaces every occurrence; returns how many.
int ReplaceAll(QPlainTextEdit& editor, const QString& text, const QString& replacement, const SearchOptions& options);
// Puts the cursor at the start of line `line` (1-based) and shows it; false when there is no
// such line.
bool GoToLine(QPlainTextEdit& editor, int line);

}  // namespace tolescope
