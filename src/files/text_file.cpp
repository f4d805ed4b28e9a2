#include "files/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "files/io_error.h"

namespace tolescope {

namespace {

constexpr const char* kNotAnOrdinaryFile = "Not a regular file";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void ThrowSystemError(const std::filesystem::path& file, int error) {
    throw IoError(DisplayName(file), std::strerror(error != 0 ? error : EIO));
}

}  // namespace

std::string DisplayName(const std::filesystem::path& file) {
    std::string name = file.string();
    while (name.size() > 2 && name.compare(0, 2, "./") == 0) name.erase(0, 2);
    return name;
}

std::string ReadFileBytes(const std::filesystem::path& file) { return ReadFileBytesUpTo(file, kLargestTextFile); }

std::string ReadFileBytesUpTo(const std::filesystem::path& file, std::uintmax_t largest) {
    // Only ordinary files are read: a folder gives its own error, and a device or a pipe could
    // block the reading or never end it.
    std::error_code statusError;
    const auto status = std::filesystem::status(file, statusError);
    if (status.type() == std::filesystem::file_type::directory) ThrowSystemError(file, EISDIR);
    if (!statusError && status.type() != std::filesystem::file_type::regular)
        throw IoError(DisplayName(file), kNotAnOrdinaryFile);
    if (!statusError) {
        std::error_code sizeError;
        const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
        if (!sizeError && size > largest) ThrowSystemError(file, EFBIG);
    }

    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) ThrowSystemError(file, errno);

    std::string bytes;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // Not advised for large pages: where the system makes them on demand for advised room
    // (transparent huge pages, "defrag" at "madvise", the usual setting), a fragmented memory
    // has it compact memory at each fault; a file of a gigabyte then took 2 to 3 s more to read.
    if (!ec && size <= largest) bytes.reserve(static_cast<std::size_t>(size));

    char chunk[1 << 16];
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        bytes.append(chunk, got);
        // The size was looked at before the reading; a file still growing (a log, a copy in
        // progress) is held to the same bound while it is read.
        if (bytes.size() > largest) ThrowSystemError(file, EFBIG);
        if (got < sizeof chunk) {
            if (std::ferror(f.get())) ThrowSystemError(file, errno);
            break;
        }
    }
    return bytes;
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachTextLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& file) {
    return SplitTextLines(ReadFileBytes(file));
}

}  // namespace tolescope
