#include "files/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "files/io_error.h"

namespace tolescope {

namespace {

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

std::string ReadFileBytes(const std::filesystem::path& file) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) ThrowSystemError(file, errno);

    std::string bytes;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size < (std::uintmax_t{1} << 32)) bytes.reserve(static_cast<std::size_t>(size));

    char chunk[1 << 16];
    for (;;) {
        errno = 0;
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        bytes.append(chunk, got);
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
