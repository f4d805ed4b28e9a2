/*
 * Paints the numbered lines of a program directly from its data, over the editor that cannot take
 * it. ShowLines measures the program once and sets the scroll ranges; each paint then turns the
 * scroll bar values into a first line and a horizontal shift, and converts only the rows that fit.
 * The vertical bar counts lines, the horizontal one pixels. An event filter on the editor keeps
 * the view at its size and in its font.
 */
#include "ui/program_lines_view.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "files/cp1252.h"
#include "ui/editor_text.h"

namespace tolescope {

namespace {

// No character of the editor's font is narrower: a line is cut to what can reach the view's
// right edge before it is converted and drawn.
constexpr int kNarrowestCharacterPixels = 2;
// Pixels left free beside the text: paintEvent starts the text this far in, and the scroll width
// counts it on both sides.
constexpr int kTextMargin = 4;

// A line's characters up to `reach`, never more than kLongestEditedLine, and "…" for those
// that are not shown at all.
QString ShownText(std::size_t k, std::string_view line, std::size_t reach) {
    // The cut comes before numbering and conversion, so the cost of a row depends on the view's
    // width and not on the line's length.
    const std::string_view shown = line.substr(0, std::min(reach, kLongestEditedLine));
    QString text = QString::fromStdString(Cp1252ToUtf8(NumberedLine(k, shown)));
    // For a line of 12,000 characters, a reach of 10,000 adds nothing yet, while 10,001 adds the
    // mark.
    if (line.size() > kLongestEditedLine && reach > kLongestEditedLine) text += QStringLiteral("…");
    return text;
}

}  // namespace

bool FitsTheEditor(LineSpan lines) {
    // The count is tested first, so that a very long list is refused without walking its lines.
    if (lines.size() > kLargestEditedProgram) return false;
    return std::all_of(lines.begin(), lines.end(),
                       [](std::string_view line) { return line.size() <= kLongestEditedLine; });
}

ProgramLinesView::ProgramLinesView(QPlainTextEdit* editor) : QAbstractScrollArea(editor) {
    setObjectName(QStringLiteral("editeur_lecture_seule"));
    setFont(editor->font());
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(editor->rect());
    // The geometry and font set above are only a first copy; the filter follows later changes of
    // the editor.
    editor->installEventFilter(this);
    hide();
}

void ProgramLinesView::ShowLines(const ProgramData* program) {
    program_ = program;
    longest_ = 0;
    if (program_ != nullptr) {
        const LineSpan lines = program_->ProgramLines();
        for (const std::string_view line : lines) longest_ = std::max(longest_, line.size());
        // A longest line of 12,000 counts as 10,001, the extra one being the "…". The number
        // prefix of the last line is added, as it belongs to the text drawn.
        longest_ = std::min(longest_, kLongestEditedLine + 1) + NumberedLine(lines.size(), "").size();
    }
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    UpdateScrollRanges();
    viewport()->update();
}

// At least 1, because UpdateScrollRanges divides by it.
int ProgramLinesView::LineHeight() const { return std::max(1, QFontMetrics(font()).lineSpacing()); }

void ProgramLinesView::UpdateScrollRanges() {
    const std::size_t count = program_ != nullptr ? program_->ProgramLines().size() : 0;
    const int visible = std::max(1, viewport()->height() / LineHeight());
    // The sizes are unsigned, so the test must come before the subtraction. With 1,000 lines and
    // 40 visible the bar ends at 960, where the last 40 lines fill the view.
    const std::size_t past = count > static_cast<std::size_t>(visible) ? count - static_cast<std::size_t>(visible) : 0;
    verticalScrollBar()->setRange(0, static_cast<int>(std::min<std::size_t>(past, INT32_MAX)));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
    const QFontMetrics metrics(font());
    // An estimate from the average character width, computed in 64 bits so that a long line cannot
    // overflow an int before the cap below.
    const long long width = static_cast<long long>(longest_) * metrics.averageCharWidth() + 2 * kTextMargin;
    const long long beyond = std::max<long long>(0, width - viewport()->width());
    horizontalScrollBar()->setRange(0, static_cast<int>(std::min<long long>(beyond, INT32_MAX)));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(metrics.averageCharWidth());
}

void ProgramLinesView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    if (program_ == nullptr) return;
    const LineSpan lines = program_->ProgramLines();
    painter.setPen(palette().text().color());
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const int height = LineHeight();
    const int shift = horizontalScrollBar()->value();
    // With a shift of 100 and a viewport 800 wide, 900 / 2 + 1 = 451 characters are enough to
    // reach the right edge.
    const std::size_t reach = static_cast<std::size_t>((shift + viewport()->width()) / kNarrowestCharacterPixels + 1);
    const std::size_t first = static_cast<std::size_t>(verticalScrollBar()->value());
    const std::size_t count = lines.size();
    // A row is drawn as soon as its top is inside the viewport, so the last one may be cut by the
    // bottom edge.
    for (std::size_t k = first, row = 0; k < count && static_cast<int>(row) * height < viewport()->height(); ++k, ++row) {
        const int baseline = static_cast<int>(row) * height + metrics.ascent();
        // `k` is an index from 0, while the numbers shown start at 1.
        painter.drawText(kTextMargin - shift, baseline, ShownText(k + 1, lines[k], reach));
    }
}

void ProgramLinesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

bool ProgramLinesView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(static_cast<QWidget*>(watched)->rect());
    if (watched == parent() && event->type() == QEvent::FontChange) setFont(static_cast<QWidget*>(watched)->font());
    // The event is only observed: the base class's answer is returned, and the editor still
    // handles its own resize.
    return QAbstractScrollArea::eventFilter(watched, event);
}

ProgramLinesView& ProgramLinesViewOf(QPlainTextEdit& editor) {
    // The editor's children serve as the record of the view, so a second call finds the first
    // one's. The editor is also its parent and deletes it.
    if (auto* view = editor.findChild<ProgramLinesView*>(QString(), Qt::FindDirectChildrenOnly)) return *view;
    return *new ProgramLinesView(&editor);
}

}  // namespace tolescope
