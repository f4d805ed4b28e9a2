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
};

bool IsAllowedCharacter(unsigned char c);
// True (after showing "Caractère inconnu :" and the character) when a character other than the
// last is refused.
bool CheckLineCharacters(std::string_view line, MessageSink& messages);
std::string CleanLine(std::string_view line, std::string& LastToolWord);

void LoadExtensionList(ProgramData& data, const std::filesystem::path& folder);
bool IsListedExtension(const ProgramData& data, std::string_view selectedFileName);

void LoadProgramFile(ProgramData& data, MessageSink& messages, std::string_view selectedFileName,
                     const std::filesystem::path& folder, ViewChoices& choices);
void BuildDefaultHeader(ProgramData& data, const std::filesystem::path& folder);
void ParseToolTable(ProgramData& data);
void ExtractProgramLines(ProgramData& data);

// Steps of the window's load sequence that touch the program data only: empty every list and
// LastToolWord, stop on "*.*" or a listed extension, LoadProgramFile, header and tool table,
// DecodeBlocks. Returns true when a program was loaded and decoded (the caller then redraws).
bool LoadAndDecode(ProgramData& data, MessageSink& messages, std::string_view selectedFileName,
                   const std::filesystem::path& folder, ViewChoices& choices);

}  // namespace tolescope
