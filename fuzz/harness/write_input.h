// fuzz_write's input: how the write layer fails, then a whole program file, written the way
// the command-line tool's writers write their outputs, onto a folder where an older output
// already lies.
//
// Five bytes first: the output (0 the file's lines as convert --layout dialog writes them,
// 1 the program lines as --layout plain, 2 the whole file's bytes at once as the picture and
// the sheet are written), the write that fails (its number from 0; 250 the flush, 251 the
// rename, above: none), the error it gives, the most bytes one write takes (a disk filling up
// takes fewer than asked), and whether the writer may use an unnamed temporary. The rest is
// the program file.
//
// Checked: a write that fails throws IoError naming the output, and leaves the older output
// byte for byte and nothing beside it; a write that does not fail leaves exactly the bytes
// asked for, and nothing beside them either.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "files/io_error.h"
#include "files/loader.h"
#include "files/saving.h"
#include "files/text_file.h"
#include "interpreter/session.h"

namespace tolescope::fuzz {

inline constexpr std::size_t kWriteHeaderBytes = 5;
inline constexpr std::uint8_t kFailingFlush = 250;
inline constexpr std::uint8_t kFailingRename = 251;
inline constexpr std::string_view kOlderOutput = "an older output, to be kept whole\r\n";

// The plan of one input; the fake calls below read it (they are plain function pointers).
struct WriteFaults {
    int FailingWrite = -1;  // -1: none
    bool FailingFlush = false;
    bool FailingRename = false;
    int Error = ENOSPC;
    std::size_t MostPerWrite = 0;
    int WritesDone = 0;
};
inline WriteFaults gWriteFaults;

inline ssize_t FaultyWrite(int fd, const void* bytes, std::size_t count) {
    if (gWriteFaults.WritesDone++ == gWriteFaults.FailingWrite) {
        errno = gWriteFaults.Error;
        return -1;
    }
    return ::write(fd, bytes, std::min(count, gWriteFaults.MostPerWrite));
}
inline int FaultyFsync(int fd) {
    if (gWriteFaults.FailingFlush) {
        errno = gWriteFaults.Error;
        return -1;
    }
    return ::fsync(fd);
}
inline int FaultyRename(const char* from, const char* to) {
    if (gWriteFaults.FailingRename) {
        errno = gWriteFaults.Error;
        return -1;
    }
    return ::rename(from, to);
}

inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

struct NoMessages : MessageSink {
    void Show(const std::string&) override {}
};

// The lines an output of kind 0 or 1 writes: those of the load when the file loads (as
// convert writes them), else the file's own lines.
inline std::vector<std::string> OutputLines(std::string_view file, bool plain, const std::filesystem::path& folder) {
    {
        std::ofstream(folder / "PIECE.NC", std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    ProgramData data;
    NoMessages messages;
    ViewChoices choices;
    bool loaded = false;
    try {
        loaded = LoadAndDecode(data, messages, "PIECE.NC", folder, choices);
    } catch (const IoError&) {
    }
    std::filesystem::remove(folder / "PIECE.NC");
    if (!loaded) return SplitTextLines(file);
    return plain ? data.ProgramLines().ToStrings() : data.FileLines.ToStrings();
}

inline std::string JoinedWithCrLf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes.append(line).append("\r\n");
    return bytes;
}

// Empty when every promise holds, else what broke.
inline std::string CheckWriteInput(std::string_view input, const std::filesystem::path& folder) {
    if (input.size() < kWriteHeaderBytes) return {};
    const auto header = [&](std::size_t k) { return static_cast<std::uint8_t>(input[k]); };
    const int kind = header(0) % 3;
    constexpr int kErrors[] = {ENOSPC, EIO, EDQUOT, EFBIG, EROFS};
    gWriteFaults = WriteFaults{};
    gWriteFaults.FailingWrite = header(1) < kFailingFlush ? header(1) : -1;
    gWriteFaults.FailingFlush = header(1) == kFailingFlush;
    gWriteFaults.FailingRename = header(1) == kFailingRename;
    gWriteFaults.Error = kErrors[header(2) % std::size(kErrors)];
    gWriteFaults.MostPerWrite = std::size_t{header(3)} * 257 + 1;
    const SaveSystemCalls calls{FaultyWrite, FaultyFsync, FaultyRename, (header(4) & 1) != 0};
    const std::string_view file = input.substr(kWriteHeaderBytes);

    const std::filesystem::path work = folder / "work";
    const std::filesystem::path out = folder / "out";
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    std::filesystem::remove_all(out, ignored);
    std::filesystem::create_directories(work);
    std::filesystem::create_directories(out);
    const std::filesystem::path output = out / "OUTPUT";
    std::ofstream(output, std::ios::binary) << kOlderOutput;

    std::string expected;
    bool failed = false;
    try {
        if (kind == 2) {
            expected = std::string(file);
            ReplaceFile(output, file, calls);
        } else {
            const std::vector<std::string> lines = OutputLines(file, kind == 1, work);
            expected = JoinedWithCrLf(lines);
            WriteTextFile(output, lines, calls);
        }
    } catch (const IoError& error) {
        failed = true;
        if (error.File() != output.string()) return "write: the error names " + error.File();
    }
    const bool faultReached = gWriteFaults.FailingFlush || gWriteFaults.FailingRename ||
                              (gWriteFaults.FailingWrite >= 0 && gWriteFaults.FailingWrite < gWriteFaults.WritesDone);
    if (failed != faultReached) return failed ? "write: failed with no fault" : "write: a failed write was not reported";
    const std::vector<std::string> names = FolderNames(out);
    if (names != std::vector<std::string>{"OUTPUT"}) return "write: " + std::to_string(names.size()) + " files left in the folder";
    const std::string now = ReadWhole(output);
    if (failed && now != kOlderOutput) return "write: a failed write changed the older output";
    if (!failed && now != expected) return "write: the output is not the bytes asked for";
    return {};
}

}  // namespace tolescope::fuzz
