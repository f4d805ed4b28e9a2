// How the command-line tool names a program the way the window does: the file's own folder
// stands for the current folder and its bare name for the text of the file-name box.
#pragma once

#include <filesystem>
#include <string>

namespace tolescope::cli {

struct ProgramPath {
    std::filesystem::path Folder;  // the program's folder ("." for a bare name)
    std::string Name;              // its bare name, as the file list would write it
};

inline ProgramPath SplitProgramPath(const std::filesystem::path& file) {
    ProgramPath p;
    p.Folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    p.Name = file.filename().string();
    return p;
}

}  // namespace tolescope::cli
