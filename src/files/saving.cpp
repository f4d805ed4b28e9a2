#include "files/saving.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "files/io_error.h"
#include "files/save_temporary.h"

namespace tolescope {
namespace fs = std::filesystem;

namespace {

ssize_t RealWrite(int fd, const void* bytes, std::size_t count) { return ::write(fd, bytes, count); }
int RealFsync(int fd) { return ::fsync(fd); }
int RealRename(const char* from, const char* to) { return ::rename(from, to); }

constexpr std::size_t kWriteChunk = 64 * 1024;
constexpr int kSymlinkHops = 40;

std::string SystemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

[[noreturn]] void Fail(const fs::path& file, int error) { throw IoError(file.string(), SystemReason(error)); }

// A name that is a symbolic link is saved into the file it points to, so the link survives.
fs::path FollowSymlinks(const fs::path& file) {
    fs::path target = file;
    std::error_code ec;
    for (int hop = 0; hop < kSymlinkHops && fs::is_symlink(target, ec); ++hop) {
        const fs::path link = fs::read_symlink(target, ec);
        if (ec) break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

// What is known of the file about to be replaced.
struct ExistingFile {
    bool Exists = false;
    struct stat Status {};
};

// Refuses what the old in-place write would have refused (a read-only file), and what a rename
// must not replace (a folder, a device).
ExistingFile InspectTarget(const fs::path& shown, const fs::path& target) {
    ExistingFile existing;
    if (target.filename().empty()) Fail(shown, EISDIR);
    if (::stat(target.c_str(), &existing.Status) != 0) {
        if (errno != ENOENT) Fail(shown, errno);
        return existing;
    }
    existing.Exists = true;
    if (S_ISDIR(existing.Status.st_mode)) Fail(shown, EISDIR);
    if (!S_ISREG(existing.Status.st_mode)) throw IoError(shown.string(), "ce n'est pas un fichier ordinaire");
    if (::access(target.c_str(), W_OK) != 0) Fail(shown, errno);
    return existing;
}

// The folder of a save that may not be written is named: the file's name alone would point
// at the file, which may not even exist yet.
[[noreturn]] void FailInFolder(const fs::path& shown, const fs::path& folder, int error) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder.empty() ? fs::path(".") : folder, ec).lexically_normal();
    throw IoError(shown.string(), "impossible d'écrire dans le dossier " + (ec ? folder : absolute).string() +
                                      " (" + SystemReason(error) + ")");
}

void OpenTemporaryBeside(const fs::path& shown, const fs::path& target, bool unnamed, SaveTemporary& temp) {
    if (temp.Open(target.parent_path(), unnamed)) return;
    const int error = errno;
    if (error == EACCES || error == EPERM || error == EROFS) FailInFolder(shown, target.parent_path(), error);
    Fail(shown, error);
}

void KeepOwnershipAndMode(const fs::path& shown, const ExistingFile& existing, int fd) {
    if (!existing.Exists) return;
    const struct stat& old = existing.Status;
    // Only root may give a file away; for anyone else the new file is theirs, as a rewrite of
    // a file they may write would leave it readable by them.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Not allowed: the file becomes the user's own; the mode is still kept.
        }
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) Fail(shown, errno);
}

void WriteAll(const fs::path& shown, const SaveSystemCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = calls.Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(shown, errno);
        }
        if (written == 0) Fail(shown, ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The folder's own entry is flushed too, so that the rename itself survives a power cut. Best
// effort: some file systems refuse to open or flush a folder, and the file is already whole.
void FlushFolder(const fs::path& folder, const SaveSystemCalls& calls) {
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    calls.Fsync(fd);
    ::close(fd);
}

// Runs the whole replacement; `produce` is given a function that appends bytes to the new file.
template <typename Producer>
void Replace(const fs::path& file, const SaveSystemCalls& calls, Producer&& produce) {
    const fs::path target = FollowSymlinks(file);
    const ExistingFile existing = InspectTarget(file, target);
    SaveTemporary temp;
    OpenTemporaryBeside(file, target, calls.UnnamedFiles, temp);
    KeepOwnershipAndMode(file, existing, temp.Fd());
    produce([&](std::string_view bytes) { WriteAll(file, calls, temp.Fd(), bytes); });
    if (calls.Fsync(temp.Fd()) != 0) Fail(file, errno);
    if (!temp.NameAndClose()) Fail(file, errno);
    if (calls.Rename(temp.Path().c_str(), target.c_str()) != 0) Fail(file, errno);
    temp.Committed();
    FlushFolder(target.parent_path(), calls);
}

}  // namespace

SaveSystemCalls SystemSaveCalls() { return SaveSystemCalls{RealWrite, RealFsync, RealRename}; }

void ReplaceFile(const fs::path& file, std::string_view bytes, const SaveSystemCalls& calls) {
    Replace(file, calls, [&](auto&& write) { write(bytes); });
}

void WriteTextFile(const fs::path& file, LineSpan lines, const SaveSystemCalls& calls) {
    Replace(file, calls, [&](auto&& write) {
        std::string chunk;
        chunk.reserve(kWriteChunk + 2);
        for (const std::string_view line : lines) {
            if (chunk.size() + line.size() + 2 > kWriteChunk && !chunk.empty()) {
                write(chunk);
                chunk.clear();
            }
            if (line.size() + 2 > kWriteChunk) {
                write(line);
                write("\r\n");
                continue;
            }
            chunk += line;
            chunk += "\r\n";
        }
        write(chunk);
    });
}

bool SaveProgramFile(const fs::path& folder, std::string_view outputName, LineSpan lines,
                     MessageSink& messages, const SaveSystemCalls& calls) {
    if (outputName.empty()) {
        messages.Show(kEmptyOutputNameMessage);
        return false;
    }
    const fs::path name{std::string(outputName)};
    const fs::path file = name.is_absolute() || folder.empty() ? name : folder / name;
    try {
        WriteTextFile(file, lines, calls);
    } catch (const IoError& error) {
        throw IoError(std::string(outputName), error.Reason());
    }
    return true;
}

}  // namespace tolescope
