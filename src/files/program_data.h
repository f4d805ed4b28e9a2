// The loaded program: file lines, program lines, tool table and decoded blocks.
//
// One ProgramData holds everything the program-files layer knows about the file last loaded.
// Lines are byte strings in Windows-1252, never re-encoded; texts for the user are converted
// at the edge (cp1252.h). Lists are replaced whole by the loader and the editors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/fixed_text.h"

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

// One fixed record per program line: the kind of block and one text field per address letter.
// An empty field means the word was not given.
struct DecodedBlock {
    FixedText<3> Code;
    FixedText<1> Mode;
    FixedText<7> X;
    FixedText<7> Y;
    FixedText<7> I;
    FixedText<7> J;
    FixedText<7> P;
    FixedText<7> Q;
    FixedText<4> K;
    FixedText<3> T;
    FixedText<7> C;
    FixedText<7> D;
    FixedText<2> U;
    FixedText<2> V;
    FixedText<2> W;
    FixedText<2> M;
    FixedText<3> A;
    FixedText<3> B;
    std::int32_t Index = 0;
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
    std::vector<std::string> FileLines;     // every cleaned line; empty = no file loaded
    std::vector<std::string> ProgramLines;  // the NC program alone
    std::int32_t ProgramStart = 0;          // index in FileLines of the first program line
    bool PlainFormat = false;               // the file is a bare program (tools from TOOLDT)
    std::string LastToolWord;               // last tool-call tail kept by CleanLine
    std::vector<std::string> ExtensionList; // entries of extensions.txt, at most 6 characters
    std::vector<ToolRecord> ToolTable;
    std::vector<t_tab_bloc> ProgramBlocks;  // words of each program line (decoder's own)
    std::vector<DecodedBlock> DecodedProgram;
};

}  // namespace tolescope
