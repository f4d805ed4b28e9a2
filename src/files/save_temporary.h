// The new file a save writes before it takes the old one's name.
//
// Where the file system has them (Linux's O_TMPFILE), the bytes go to a file without a name
// in the target's folder: a save killed at any moment leaves nothing behind. Only once the
// file is whole is it given a name, and that name at once replaces the target's. Elsewhere
// the file is named from the start. Either name is short and fixed (".tolescope-" and sixteen
// hexadecimal digits), so that it fits wherever the target's own name fits, and while a named
// temporary exists an interrupt, a termination or a hang-up removes it before the process
// ends as it would have.
#pragma once

#include <filesystem>
#include <string_view>

namespace tolescope {

// Whether a file name is one of the temporaries a save makes (also the longer form of former
// versions, ".NAME.tolescope-DIGITS"): folder listings leave them out.
bool IsSaveTemporaryName(std::string_view name);

class SaveTemporary {
public:
    SaveTemporary() = default;
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;
    // Closes the file and removes whatever name it was given, unless it was committed.
    ~SaveTemporary();

    // Opens a new empty file in `folder`, unnamed when `unnamed` and the system allows; false
    // with errno set when the system refuses.
    bool Open(const std::filesystem::path& folder, bool unnamed = true);
    int Fd() const { return fd_; }
    // Gives the whole file its temporary name (an unnamed file is linked into the folder) and
    // closes it; false with errno set on failure.
    bool NameAndClose();
    // The temporary's name, once it has one.
    const std::filesystem::path& Path() const { return path_; }
    // The name now belongs to the target: nothing to remove any more.
    void Committed();

private:
    bool OpenUnnamed(const std::filesystem::path& folder);
    bool OpenNamed(const std::filesystem::path& folder);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    int fd_ = -1;
    bool unnamed_ = false;
    bool committed_ = false;
    int cleanupSlot_ = -1;
};

}  // namespace tolescope
