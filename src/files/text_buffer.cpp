#include "files/text_buffer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "files/io_error.h"
#include "files/part_threads.h"

namespace tolescope {

namespace {

[[noreturn]] void ThrowSystemError(const std::filesystem::path& file, int error) {
    throw IoError(DisplayName(file), std::strerror(error != 0 ? error : EIO));
}

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

// Reads bytes [offset, offset + length) into `into`; the bytes got (fewer at the file's end),
// or -1 with errno set.
std::int64_t ReadAt(int fd, char* into, std::size_t length, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < length) {
        const ssize_t r = ::pread(fd, into + got, length - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<std::int64_t>(got);
}

// The parts of [0, size) for the threads: at least leastBytes each, at most `threads` of them.
std::size_t PartCount(std::size_t size, std::size_t threads, std::size_t leastBytes) {
    return std::clamp<std::size_t>(size / std::max<std::size_t>(leastBytes, 1), 1, std::max<std::size_t>(threads, 1));
}

}  // namespace

TextBuffer ReadFileBuffer(const std::filesystem::path& file, std::size_t threads, std::uintmax_t largest,
                          std::size_t leastBytesPerThread) {
    // Only ordinary files are read: a folder gives its own error, and a device or a pipe could
    // block the reading or never end it.
    std::error_code statusError;
    const auto status = std::filesystem::status(file, statusError);
    if (status.type() == std::filesystem::file_type::directory) ThrowSystemError(file, EISDIR);
    if (!statusError && status.type() != std::filesystem::file_type::regular)
        throw IoError(DisplayName(file), "Not a regular file");

    errno = 0;
    const OpenFile open(file);
    if (open.Fd() < 0) ThrowSystemError(file, errno);
    struct stat info {};
    if (::fstat(open.Fd(), &info) != 0) ThrowSystemError(file, errno);
    const auto size = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
    if (size > largest) ThrowSystemError(file, EFBIG);

    constexpr std::size_t kChunk = std::size_t{1} << 16;
    TextBuffer bytes;
    // Room for a chunk more: the last reading, which finds the end, then needs no new room. Not
    // advised for large pages: where the system makes them on demand for advised room
    // (transparent huge pages, "defrag" at "madvise", the usual setting), a fragmented memory
    // has it compact memory at each fault; a file of a gigabyte then took 2 to 3 s more to read.
    bytes.reserve(static_cast<std::size_t>(size) + kChunk);
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t parts = PartCount(bytes.size(), threads, leastBytesPerThread);
    const std::size_t step = (bytes.size() + parts - 1) / parts;
    std::vector<std::int64_t> got(parts, 0);
    std::vector<int> errors(parts, 0);
    RunParts(parts, [&](std::size_t p) {
        const std::size_t begin = std::min(p * step, bytes.size());
        const std::size_t length = std::min(step, bytes.size() - begin);
        got[p] = ReadAt(open.Fd(), bytes.data() + begin, length, begin);
        if (got[p] < 0) errors[p] = errno;
    });
    // The bytes in order up to the first part that came short: the file is shorter now.
    std::size_t read = 0;
    for (std::size_t p = 0; p < parts; ++p) {
        if (got[p] < 0) ThrowSystemError(file, errors[p]);
        read += static_cast<std::size_t>(got[p]);
        const std::size_t length = std::min(step, bytes.size() - std::min(p * step, bytes.size()));
        if (static_cast<std::size_t>(got[p]) < length) break;
    }
    bytes.resize(read);

    // A file still growing (a log, a copy in progress) is held to the same bound while it is
    // read.
    for (;;) {
        const std::size_t at = bytes.size();
        bytes.resize(at + kChunk);
        const std::int64_t more = ReadAt(open.Fd(), bytes.data() + at, kChunk, at);
        if (more < 0) ThrowSystemError(file, errno);
        bytes.resize(at + static_cast<std::size_t>(more));
        if (bytes.size() > largest) ThrowSystemError(file, EFBIG);
        if (static_cast<std::size_t>(more) < kChunk) break;
    }
    return bytes;
}

}  // namespace tolescope
