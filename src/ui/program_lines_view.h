// A read-only view of a program too long for the editor: it lays out only the lines in sight,
// each cut to what can show.
//
// Qt's text document builds every line of its text before showing one (a million lines take
// four seconds, ten million close to a minute and gigabytes), so a program past
// kLargestEditedProgram lines is not put into the editor: this view covers the editor and
// draws the numbered lines, as the editor would show them, straight from the program's list
// at every paint. Scrolling, paging and the wheel move through it; it cannot be edited.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <QAbstractScrollArea>

#include "files/program_data.h"

class QPlainTextEdit;

namespace tolescope {

// Above this many lines the editor view shows the program read-only (ProgramLinesView).
inline constexpr std::size_t kLargestEditedProgram = 200'000;
// And with a line longer than this: the editor lays out every character of a line, however
// little of it shows (a line of 100 MB would take it minutes). This view shows as many
// characters of a line at most, then "…".
inline constexpr std::size_t kLongestEditedLine = 10'000;

// Whether the editor takes the program: at most kLargestEditedProgram lines, none longer than
// kLongestEditedLine.
bool FitsTheEditor(LineSpan lines);

class ProgramLinesView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Made over `editor`, of its size and font, and hidden with it.
    explicit ProgramLinesView(QPlainTextEdit* editor);
    // The program lines of `program` to show (none for null), read again at every paint; the
    // data must outlive the view or be set again.
    void ShowLines(const ProgramData* program);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateScrollRanges();
    int LineHeight() const;

    const ProgramData* program_ = nullptr;
    std::size_t longest_ = 0;  // characters of the longest numbered line as shown
};

// The editor's cover for `editor`, made on first use.
ProgramLinesView& ProgramLinesViewOf(QPlainTextEdit& editor);

}  // namespace tolescope
