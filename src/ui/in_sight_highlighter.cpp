#include "ui/in_sight_highlighter.h"

#include <algorithm>
#include <array>

#include <QEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/program_highlighter.h"

namespace tolescope {

namespace {

using Kind = ProgramHighlighter::Kind;

// A block's state once it has its colours; any other state (a new block has -1) waits.
constexpr int kColoured = 1;

const QTextCharFormat& FormatOf(Kind kind) {
    static const std::array<QTextCharFormat, 7> formats = [] {
        std::array<QTextCharFormat, 7> made;
        for (std::size_t k = 0; k < made.size(); ++k)
            made[k] = ProgramHighlighter::FormatOf(static_cast<Kind>(k));
        return made;
    }();
    return formats[static_cast<std::size_t>(kind)];
}

}  // namespace

QList<QTextLayout::FormatRange> ColouredRanges(const QString& line) {
    QList<QTextLayout::FormatRange> ranges;
    Kind previous = Kind::LineNumber;
    ForEachColouredWord(line, [&](qsizetype start, qsizetype length, Kind kind) {
        // Words of one kind side by side have one format over them: one range.
        if (!ranges.isEmpty() && kind == previous &&
            ranges.back().start + ranges.back().length == start) {
            ranges.back().length += static_cast<int>(length);
            return;
        }
        ranges.push_back({static_cast<int>(start), static_cast<int>(length), FormatOf(kind)});
        previous = kind;
    });
    return ranges;
}

InSightHighlighter::InSightHighlighter(QPlainTextEdit& editor) : QObject(&editor), editor_(editor) {
    connect(editor.document(), &QTextDocument::contentsChange, this,
            &InSightHighlighter::ContentsChanged);
    viewport_ = editor.viewport();
    viewport_->installEventFilter(this);
    ContentsChanged(0, 0, editor.document()->characterCount());
}

bool InSightHighlighter::IsColoured(const QTextBlock& block) {
    return block.userState() == kColoured;
}

bool InSightHighlighter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched == viewport_) ColourLinesInSight();
    return QObject::eventFilter(watched, event);
}

// The blocks the change touched, as the reference finds them: from the one holding `from` to
// the one just past the added text (or past the join when text was removed).
void InSightHighlighter::ContentsChanged(int from, int removed, int added) {
    if (colouring_) return;
    const QScopedValueRollback<bool> own(colouring_, true);
    const QTextDocument& document = *editor_.document();
    QTextBlock block = document.findBlock(from);
    if (!block.isValid()) return;
    QTextBlock last = document.findBlock(from + added + (removed > 0 ? 1 : 0));
    if (!last.isValid()) last = document.lastBlock();
    const bool atOnce = last.blockNumber() - block.blockNumber() < kLinesColouredAtOnce;
    for (; block.isValid(); block = block.next()) {
        if (atOnce)
            Colour(block);
        else
            block.setUserState(-1);
        if (block == last) break;
    }
    if (!atOnce) editor_.viewport()->update();
}

void InSightHighlighter::ColourLinesInSight() {
    if (colouring_) return;
    QTextDocument& document = *editor_.document();
    const int top = editor_.cursorForPosition(QPoint(0, 0)).blockNumber();
    const int bottom =
        editor_.cursorForPosition(QPoint(0, editor_.viewport()->height())).blockNumber();
    const int screen = bottom - top + 1;
    const QTextBlock last =
        document.findBlockByNumber(std::min(bottom + screen, document.blockCount() - 1));
    // One edit for all of them: the layout hears of them once.
    QTextCursor edit(&document);
    bool editing = false;
    const QScopedValueRollback<bool> own(colouring_, true);
    for (QTextBlock block = document.findBlockByNumber(std::max(0, top - screen)); block.isValid();
         block = block.next()) {
        if (!IsColoured(block)) {
            if (!editing) edit.beginEditBlock();
            editing = true;
            Colour(block);
        }
        if (block == last) break;
    }
    if (editing) edit.endEditBlock();
}

// The reference's formats of one block: the input method's formats within the text being
// composed stay, the colours of the block's text are laid around that text.
void InSightHighlighter::Colour(const QTextBlock& block) {
    QTextLayout& layout = *block.layout();
    QList<QTextLayout::FormatRange> ranges = layout.formats();
    const int composedAt = layout.preeditAreaPosition();
    const int composedLength = static_cast<int>(layout.preeditAreaText().length());
    bool changed = false;
    if (composedLength != 0) {
        changed = ranges.removeIf([&](const QTextLayout::FormatRange& range) {
            return range.start < composedAt ||
                   range.start + range.length > composedAt + composedLength;
        }) > 0;
    } else if (!ranges.isEmpty()) {
        ranges.clear();
        changed = true;
    }
    for (QTextLayout::FormatRange range : ColouredRanges(block.text())) {
        if (composedLength != 0) {
            if (range.start >= composedAt)
                range.start += composedLength;
            else if (range.start + range.length >= composedAt)
                range.length += composedLength;
        }
        ranges.push_back(range);
        changed = true;
    }
    if (changed) {
        layout.setFormats(ranges);
        editor_.document()->markContentsDirty(block.position(), block.length());
    }
    QTextBlock(block).setUserState(kColoured);
}

}  // namespace tolescope
