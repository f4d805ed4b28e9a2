// The last tool-call tail the line cleaning kept (ProgramData::LastToolWord).
//
// A load leaves its last tail as the program's state, and that tail runs to the end of its line:
// a line of a gigabyte may be one tool call's tail whole. A long tail is therefore kept in the
// loaded lines' own bytes (LineList::Share) rather than copied beside them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/line_list.h"

namespace tolescope {

class ToolCallTail {
public:
    ToolCallTail() = default;
    ToolCallTail(std::string_view text) : own_(text) {}  // NOLINT: a tail is a text
    ToolCallTail& operator=(std::string_view text);

    std::string_view View() const { return shared_.Owner ? shared_.Text : std::string_view(own_); }
    operator std::string_view() const { return View(); }  // NOLINT: read as the text it is
    bool empty() const { return View().empty(); }
    void clear() { *this = std::string_view(); }

    // Takes `tail`, the last tail of the lines of `lines` (or this tail's own text, unchanged):
    // shared with the lines when long, a copy otherwise.
    void KeepFrom(std::string_view tail, const LineList& lines);

    friend bool operator==(const ToolCallTail& a, std::string_view b) { return a.View() == b; }

private:
    std::string own_;
    SharedText shared_;
};

// Tails shorter than this are copied: a copy of them costs less than the buffer a shared tail
// may keep alive after its lines are gone.
inline constexpr std::size_t kSharedToolTailBytes = std::size_t{1} << 20;

}  // namespace tolescope
