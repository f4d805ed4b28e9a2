// The command line of the window: `tolescope [FILE|FOLDER]`.
//
// A folder is opened in the file browser; a file opens its folder and is then chosen in the
// file list, as a click would choose it. Nothing else is read from the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tolescope {

struct StartPlace {
    std::filesystem::path Folder;  // empty: the process's current folder
    std::string FileName;          // bare name in Folder; empty: none
};

// The place named by `argument`, or the reason it cannot be opened.
struct StartPlaceOutcome {
    std::optional<StartPlace> Place;
    std::string Failure;
};

StartPlaceOutcome ResolveStartPlace(const std::string& argument);

}  // namespace tolescope
