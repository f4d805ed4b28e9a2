#include "files/save_temporary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "files/signal_cleanup.h"

namespace tolescope {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tolescope-";
constexpr int kNameAttempts = 100;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

std::string RandomTemporaryName() {
    static thread_local std::mt19937_64 generator = [] {
        std::random_device entropy;
        return std::mt19937_64((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy() ^
                               static_cast<std::uint64_t>(::getpid()));
    }();
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(generator()));
    return std::string(kTemporaryMark) + digits;
}

// Linking an unnamed file goes through its /proc entry (linkat with AT_EMPTY_PATH needs a
// privilege); without /proc the file would never get a name.
bool CanLinkUnnamedFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

}  // namespace

bool IsSaveTemporaryName(std::string_view name) {
    if (name.empty() || name.front() != '.') return false;
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos) return false;
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    if (tail.empty()) return false;
    for (const char c : tail)
        if (!IsHexDigit(c)) return false;
    return true;
}

SaveTemporary::~SaveTemporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
    ForgetOnSignal(cleanupSlot_);
}

bool SaveTemporary::Open(const fs::path& folder, bool unnamed) {
    folder_ = folder.empty() ? fs::path(".") : folder;
    if (unnamed && CanLinkUnnamedFiles()) {
        if (OpenUnnamed(folder_)) return true;
        // EOPNOTSUPP (EISDIR or EINVAL on old kernels): no unnamed files here. Any other
        // refusal (no such folder, no permission, no room) the named file would meet as well.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    }
    return OpenNamed(folder_);
}

bool SaveTemporary::OpenUnnamed(const fs::path& folder) {
#if defined(O_TMPFILE)
    // 0666 lets the umask decide the permissions of a file that did not exist before.
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    unnamed_ = fd_ >= 0;
    return unnamed_;
#else
    static_cast<void>(folder);
    errno = EOPNOTSUPP;
    return false;
#endif
}

bool SaveTemporary::OpenNamed(const fs::path& folder) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        fs::path candidate = folder / RandomTemporaryName();
        // Registered before it exists: a signal between the two calls removes nothing there.
        const int slot = RemoveOnSignal(candidate);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            path_ = std::move(candidate);
            cleanupSlot_ = slot;
            return true;
        }
        const int error = errno;
        ForgetOnSignal(slot);
        errno = error;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

bool SaveTemporary::NameAndClose() {
    if (unnamed_) {
        const std::string procEntry = "/proc/self/fd/" + std::to_string(fd_);
        for (int attempt = 0; path_.empty(); ++attempt) {
            if (attempt == kNameAttempts) {
                errno = EEXIST;
                return false;
            }
            fs::path candidate = folder_ / RandomTemporaryName();
            const int slot = RemoveOnSignal(candidate);
            if (::linkat(AT_FDCWD, procEntry.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                path_ = std::move(candidate);
                cleanupSlot_ = slot;
                break;
            }
            const int error = errno;
            ForgetOnSignal(slot);
            errno = error;
            if (errno != EEXIST) return false;
        }
    }
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

void SaveTemporary::Committed() {
    committed_ = true;
    ForgetOnSignal(cleanupSlot_);
    cleanupSlot_ = -1;
}

}  // namespace tolescope
