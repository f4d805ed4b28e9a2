// The loaded program: file lines, program lines, tool table and decoded blocks.
//
// One ProgramData holds everything the program-files layer knows about the file last loaded.
// Lines are byte strings in Windows-1252, never re-encoded; texts for the user are converted
// at the edge (cp1252.h). Lists are replaced whole by the loader and the editors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/decoded_program.h"
#include "files/line_list.h"
#include "files/tool_call_tail.h"

namespace tolescope {

// One tool of the table: six lines of the file, in this field order.
struct ToolRecord {
    std::string Shape;  // at most 2 characters: "RO", "RE", "SQ", "OB", ...
    double Length = 0;
    double Width = 0;
    double Angle = 0;
    double Fourth = 0;
    std::string Used;  // at most 1 character
};

// The words of one program line, in order.
using t_tab_bloc = std::vector<std::string>;

// The words of every program line. A line's words follow from its text alone (each word letter
// after the first character starts a new word), so they are held as the number of lines the
// decoder split and worked out on demand: a million-line program would otherwise cost a
// vector and several strings per line. Only the decoder fills and reads it. Lines after the
// one that stopped the decoder, and empty lines, have no words.
class ProgramBlockList {
public:
    // Number of elements (one per program line once the decoder ran).
    std::size_t size() const { return lineCount_; }
    bool empty() const { return lineCount_ == 0; }
    void clear() { lineCount_ = splitCount_ = 0; }
    // The words of line k, `programLine` being that line's text (ProgramLines[k]).
    t_tab_bloc Words(std::size_t k, std::string_view programLine) const;
    std::size_t WordCount(std::size_t k, std::string_view programLine) const;

    // The decoder's side: n empty elements, of which the first `split` lines were split.
    void Reset(std::size_t lineCount, std::size_t split = 0) {
        lineCount_ = lineCount;
        splitCount_ = split < lineCount ? split : lineCount;
    }

private:
    std::size_t lineCount_ = 0;
    std::size_t splitCount_ = 0;
};

// Header lines FileLines[0..6].
enum HeaderLine : std::size_t {
    kProgramNameLine = 0,
    kMaterialLine = 1,
    kThicknessLine = 2,
    kSheetLengthLine = 3,  // hundredths of a millimetre
    kSheetWidthLine = 4,   // hundredths of a millimetre
    kClamp1Line = 5,       // hundredths of a millimetre
    kClamp2Line = 6,       // hundredths of a millimetre
    kHeaderLineCount = 7,
};

struct ProgramData {
    LineList FileLines;                     // every cleaned line; empty = no file loaded
    std::int32_t ProgramStart = 0;          // index in FileLines of the first program line
    // Where the load found the program's first line (the G92 line or the G05 before it), before
    // the tool table moved ProgramStart past the header and tools; -1 before a load.
    std::int32_t FoundProgramStart = -1;
    bool PlainFormat = false;               // the file is a bare program (tools from TOOLDT)
    ToolCallTail LastToolWord;              // last tool-call tail kept by CleanLine
    std::vector<std::string> ExtensionList; // entries of extensions.txt, at most 6 characters
    std::vector<ToolRecord> ToolTable;
    ProgramBlockList ProgramBlocks;         // words of each program line (decoder's own)
    DecodedBlockList DecodedProgram;        // one record per decoded program line
    // Threads the loader and the decoder may share a long file's lines among
    // (loading_threads.h, decoding_threads.h); 1: their own loops, on the calling thread.
    std::size_t LoadingThreads = 1;

    // The NC program alone. Its lines are FileLines [first, first + count), except while a plain
    // program has no header and tools in front (its tool data could not be read): it then
    // holds lines of its own.
    LineSpan ProgramLines() const;
    void SetProgramRange(std::size_t first, std::size_t count);
    void SetOwnProgramLines(LineList lines);
    void ClearProgramLines() { SetProgramRange(0, 0); }
    // Whether ProgramLines holds lines of its own rather than reading FileLines.
    bool ProgramLinesApart() const { return ownProgram_; }
    // ProgramLines takes a copy of its lines, so that FileLines can change under it.
    void KeepProgramLinesApart();
    // FileLines[k] takes `text`; ProgramLines keeps its text even where it reads that line.
    void SetFileLine(std::size_t k, std::string_view text);

private:
    std::size_t programFirst_ = 0;
    std::size_t programCount_ = 0;
    bool ownProgram_ = false;
    LineList ownProgramLines_;
};

// Header line k, or an empty text when the file has fewer lines (a dialog-layout file may be
// shorter than its seven header lines).
inline std::string_view HeaderText(const ProgramData& data, HeaderLine k) {
    return k < data.FileLines.size() ? std::string_view(data.FileLines[k]) : std::string_view();
}

}  // namespace tolescope
