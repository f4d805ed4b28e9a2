// Loading a program file: character check, line cleaning, the two layouts, extensions list,
// default header, tool table, program extraction.
//
// Files are named by bare names relative to `folder`, which stands for the process's current
// folder (the window passes the folder it made current; the command-line tool the program's
// own folder). Platform failures throw IoError after leaving the data as the failed step
// leaves them (see each function).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "files/message_sink.h"
#include "files/program_data.h"

namespace tolescope {

// Whether the window's three view choices (rb_ed, rb_tools, rb_donnees) are to be enabled:
// the load's outcome, applied by the window.
struct ViewChoices {
    bool Enabled = false;
    // Why a file that was read was not loaded (empty otherwise), for the command-line check.
    std::string Refusal;
};

// The most program lines a load takes: the run's block budget could not execute more. Past it
// the load stops with kProgramTooLongMessage, before the lines take memory.
inline constexpr std::size_t kMostProgramLines = 10'000'000;
inline constexpr const char* kProgramTooLongMessage = "Programme trop long : plus de 10 000 000 lignes";

// Characters a line may hold (Windows-1252 codes).
bool IsAllowedCharacter(unsigned char c);
// True (after showing "Caractère inconnu :" and the character) when a character other than the
// last is refused. Given the line's place in its file (1-based), the message goes with it. A
// very long line is searched on `threads` (shared_line.h).
bool CheckLineCharacters(std::string_view line, MessageSink& messages, std::int64_t fileLine = 0,
                         std::size_t threads = 1);
// Zeros-only fractions lose their zeros, spaces go, a tool-call tail equal to LastToolWord is
// dropped (a different one stays and is remembered).
std::string CleanLine(std::string_view line, std::string& LastToolWord);

// extensions.txt of `folder`, the first six characters of each line. Missing or unreadable:
// IoError, with the list left empty.
void LoadExtensionList(ProgramData& data, const std::filesystem::path& folder);
// Whether the lower-cased text after the last "." (the whole name without one) is listed.
bool IsListedExtension(const ProgramData& data, std::string_view selectedFileName);

// Reads, checks and cleans the file into FileLines and finds its layout; success is a
// non-empty FileLines; FoundProgramStart keeps the program start found. The tool data file
// (TOOLDT or TOOLDT., any case) is never read. A G05 line starts the program only when a G92
// line follows it. The file cannot be read: IoError, FileLines empty, choices disabled. A file
// of more lines than kMostProgramLines and the most a header and tool table take is not split
// into lines: kProgramTooLongMessage, FileLines empty.
void LoadProgramFile(ProgramData& data, MessageSink& messages, std::string_view selectedFileName,
                     const std::filesystem::path& folder, ViewChoices& choices);
// Plain layout: the default header, the lines of the folder's TOOLDT (found as TOOLDT or
// TOOLDT., any case; B and D lines dropped; neither checked nor cleaned), then ProgramLines.
// No TOOLDT or an unreadable one: IoError, with FileLines holding the default header.
void BuildDefaultHeader(ProgramData& data, const std::filesystem::path& folder);
// The tools between line 7 and ProgramStart, six lines each, "*0" lines skipped; a tool whose
// lines would run past the last line ends the table before it. ProgramStart then follows the
// last tool.
void ParseToolTable(ProgramData& data);
// Dialog layout: ProgramLines from ProgramStart to the first line beginning "G50" (or the end).
void ExtractProgramLines(ProgramData& data);

// Steps of the window's load sequence that touch the program data only: empty every list and
// LastToolWord, stop on "*.*" or a listed extension, LoadProgramFile, header and tool table,
// DecodeBlocks. Returns true when a program was loaded and decoded (the caller then redraws).
// A program of more than kMostProgramLines lines shows kProgramTooLongMessage and is not
// loaded.
bool LoadAndDecode(ProgramData& data, MessageSink& messages, std::string_view selectedFileName,
                   const std::filesystem::path& folder, ViewChoices& choices);

}  // namespace tolescope
