/*
 * Finds, replaces and jumps to lines by moving the editor's cursor. The selection is the only
 * state kept between calls: FindNext leaves the occurrence selected, and ReplaceCurrent checks
 * that selection before it writes over it. ReplaceAll works on cursors of its own and leaves the
 * choice of selection alone.
 */
#include "ui/editor_search.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tolescope {

namespace {

QTextDocument::FindFlags FlagsOf(const SearchOptions& options) {
    return options.MatchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
}

bool IsOccurrence(const QTextCursor& cursor, const QString& text, const SearchOptions& options) {
    return cursor.hasSelection() &&
           QString::compare(cursor.selectedText(), text, options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

}  // namespace

bool FindNext(QPlainTextEdit& editor, const QString& text, const SearchOptions& options) {
    if (text.isEmpty()) return false;
    const QTextDocument& document = *editor.document();
    QTextCursor found = document.find(text, editor.textCursor(), FlagsOf(options));
    // Second pass from position 0. It may come back to the occurrence already selected, when that
    // is the only one.
    if (found.isNull()) found = document.find(text, 0, FlagsOf(options));
    if (found.isNull()) return false;
    editor.setTextCursor(found);
    editor.ensureCursorVisible();
    return true;
}

bool ReplaceCurrent(QPlainTextEdit& editor, const QString& text, const QString& replacement,
                    const SearchOptions& options) {
    QTextCursor cursor = editor.textCursor();
    // When the selection is something else, the next occurrence is looked for and replaced in the
    // same call. An empty text stops here, as it never equals a selection.
    if (!IsOccurrence(cursor, text, options)) {
        FindNext(editor, text, options);
        cursor = editor.textCursor();
        if (!IsOccurrence(cursor, text, options)) return false;
    }
    cursor.insertText(replacement);
    // The cursor now stands after the inserted text, so the search that follows does not start
    // inside the replacement.
    editor.setTextCursor(cursor);
    FindNext(editor, text, options);
    return true;
}

int ReplaceAll(QPlainTextEdit& editor, const QString& text, const QString& replacement, const SearchOptions& options) {
    if (text.isEmpty()) return 0;
    QTextDocument& document = *editor.document();
    QTextCursor edit(&document);
    edit.beginEditBlock();
    int count = 0;
    QTextCursor found = document.find(text, 0, FlagsOf(options));
    while (!found.isNull()) {
        found.insertText(replacement);
        ++count;
        // The search resumes after the replacement: "a" replaced by "aa" ends, since the new
        // letters are not searched again.
        found = document.find(text, found, FlagsOf(options));
    }
    edit.endEditBlock();
    return count;
}

bool GoToLine(QPlainTextEdit& editor, int line) {
    const QTextBlock block = editor.document()->findBlockByNumber(line - 1);
    if (line < 1 || !block.isValid()) return false;
    editor.setTextCursor(QTextCursor(block));
    editor.centerCursor();
    return true;
}

}  // namespace tolescope
