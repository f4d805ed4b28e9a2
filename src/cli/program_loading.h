// Loading a program in the command-line tool the way the window does.
//
// The program's own folder stands for the current folder: its extensions.txt lists the
// extensions never opened (a missing one is an empty list, as the window goes on without it)
// and its TOOLDT gives the tools of a plain-layout program. A file that cannot be read is
// reported on the error stream as "tolescope-cli COMMAND: FILE : reason".
#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

#include "cli/program_path.h"
#include "files/io_error.h"
#include "files/loader.h"

namespace tolescope::cli {

// Reads the folder's extensions.txt into data.ExtensionList; a missing or unreadable one
// leaves the list empty.
void ReadExtensionListQuietly(ProgramData& data, const std::filesystem::path& folder);

// Throws IoError, as opening it would, when `file` does not exist or is a folder: the load
// sequence may otherwise stop before opening it (listed extension, TOOLDT) and say nothing.
void RequireProgramFile(const std::filesystem::path& file);

void ReportIoError(std::ostream& err, std::string_view command, const IoError& error);

struct CliLoad {
    bool Read = false;    // the files could be read (else the error was reported)
    bool Loaded = false;  // LoadAndDecode's answer: a program was loaded and decoded
    ViewChoices Choices;
};

// Extensions list, then the window's load steps up to decoding (LoadAndDecode), no drawing.
CliLoad LoadProgramForCli(ProgramData& data, MessageSink& messages, const std::filesystem::path& file,
                          std::string_view command, std::ostream& err);

}  // namespace tolescope::cli
