// The editor view's texts: numbered lines, the size summary, the step line, and the
// validation's cleaning of the edited lines. Plain functions on byte strings (Windows-1252),
// so that they can be checked without a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/program_data.h"

namespace tolescope {

// Line k (1-based) as the editor shows it: k, spaces up to 5 characters (none from 5 digits
// on), then the line unchanged.
std::string NumberedLine(std::size_t k, std::string_view line);
// Every program line numbered, joined by '\n' (no line end after the last one).
std::string NumberedProgramText(LineSpan programLines);

// "Le programme comprend N lignes et B octets.", B the sum of the lines' lengths.
std::string ProgramSummary(LineSpan programLines);

// The step mode's text for block p: p + 1, four spaces, the block's program line (its first
// kLongestEditedLine bytes and "…" when longer). Empty when the block or its line does not exist.
std::string StepLine(const ProgramData& data, std::int32_t p);

// The validation's cleaning: each edited line goes through CleanLine (LastToolWord carrying
// from line to line), loses its leading digits (the line number; its spaces went with the
// cleaning), and is dropped when nothing remains.
std::vector<std::string> CleanEditedLines(const std::vector<std::string>& editedLines, std::string& LastToolWord);

// FileLines keeps its first ProgramStart lines (header and tools) and then holds `programLines`;
// whatever followed the old program is gone. ProgramStart does not change.
void ReplaceProgramLines(ProgramData& data, std::vector<std::string> programLines);

}  // namespace tolescope
