/*
 * Keeps the program either as a range of FileLines or as its own list, ownProgram_ telling which;
 * changing a line inside the range switches to the list first.
 */
#include "files/program_data.h"

#include <algorithm>

namespace tolescope {

LineSpan ProgramData::ProgramLines() const {
    if (ownProgram_) return ownProgramLines_;
    const std::size_t first = std::min(programFirst_, FileLines.size());
    // A range of 10 lines from 5 over 8 file lines gives 3.
    return LineSpan(FileLines, first, std::min(programCount_, FileLines.size() - first));
}

void ProgramData::SetProgramRange(std::size_t first, std::size_t count) {
    ownProgram_ = false;
    ownProgramLines_.clear();
    programFirst_ = first;
    programCount_ = count;
}

void ProgramData::SetOwnProgramLines(LineList lines) {
    ownProgramLines_ = std::move(lines);
    ownProgram_ = true;
    programFirst_ = programCount_ = 0;
}

void ProgramData::KeepProgramLinesApart() {
    if (!ownProgram_) SetOwnProgramLines(LineList(ProgramLines()));
}

void ProgramData::SetFileLine(std::size_t k, std::string_view text) {
    // The first test keeps the unsigned subtraction from wrapping.
    if (!ownProgram_ && k >= programFirst_ && k - programFirst_ < programCount_ && FileLines[k] != text)
        KeepProgramLinesApart();
    FileLines.Set(k, text);
}

}  // namespace tolescope
