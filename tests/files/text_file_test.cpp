/*
 * Checks how raw bytes become lines and how files are read, with the splitter fed from memory and
 * the readers fed from a scratch folder. ReadFileBuffer, which works on several threads, is held
 * to the bytes and error reasons expected of a plain reading. Paths that are missing, too large or
 * no regular file must end in an IoError, and a size bound must hold even where the size reported
 * beforehand is 0.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/io_error.h"
#include "files/text_buffer.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

using Lines = std::vector<std::string>;

// A CR ends a line and takes one LF right after it along; any other LF is an ordinary character.
// In "A\r\n\nB\r\n" the first LF goes with the CR and the second opens the line "\nB". Code 26
// ends the file, and the text before it still counts as a line.
TEST(SplitTextLines, EndsLinesAtCrAndTheFileAtCode26) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // The literals are split after \x1a because a hex escape would take a following A or C as one
    // more digit. The nul case passes its length of 5, since a string built from the bare literal
    // would stop at the nul.
    const Case cases[] = {
        {"cr lf", "A\r\nB\r\n", {"A", "B"}},
        {"cr alone", "A\rB\r", {"A", "B"}},
        {"last line without end", "A\r\nB", {"A", "B"}},
        {"lf alone is a character", "A\nB\r\n", {"A\nB"}},
        {"lf only file is one line", "G92\nG50\n", {"G92\nG50\n"}},
        {"lf after the cr lf starts the next line", "A\r\n\nB\r\n", {"A", "\nB"}},
        {"empty lines", "\r\n\r\nA\r\n", {"", "", "A"}},
        {"empty file", "", {}},
        {"code 26 ends the file", std::string("A\r\nB\x1a" "C\r\nD\r\n"), {"A", "B"}},
        {"code 26 first", std::string("\x1a" "A\r\n"), {}},
        {"nul is kept", std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.name;
}

TEST(ReadTextLines, ReadsAFileAndNamesItWhenItCannot) {
    testing::ScratchFolder folder;
    folder.WriteBytes("A.NC", "G92X10.\r\nG50\r\n");
    EXPECT_EQ(ReadTextLines(folder.Path() / "A.NC"), (Lines{"G92X10.", "G50"}));

    try {
        ReadTextLines(folder.Path() / "MISSING.NC");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.File(), (folder.Path() / "MISSING.NC").string());
        EXPECT_EQ(e.Reason(), "No such file or directory");
    }
    EXPECT_THROW(ReadTextLines(folder.Path()), IoError);  // a folder is no text file
}

TEST(ReadTextLines, RefusesWhatIsNoOrdinaryFileRatherThanBlockOnIt) {
    testing::ScratchFolder folder;
    const auto fifo = folder.Path() / "PIPE.NC";
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a reader
    // that did not guard against it would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    try {
        ReadTextLines(fifo);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Reason(), "Not a regular file");
    }
    // This device never reaches an end, so reading it without a bound would not finish.
    EXPECT_THROW(ReadTextLines("/dev/zero"), IoError);
}

TEST(ReadFileBytes, HoldsItsBoundWhileTheFileIsRead) {
    testing::ScratchFolder folder;
    folder.WriteBytes("A.NC", std::string(100'000, 'X'));
    // The bound is inclusive: a file of exactly 100 000 bytes passes, and one byte less of
    // allowance refuses it.
    EXPECT_EQ(ReadFileBytesUpTo(folder.Path() / "A.NC", 100'000).size(), 100'000u);
    EXPECT_THROW(ReadFileBytesUpTo(folder.Path() / "A.NC", 99'999), IoError);
    // A file whose size says nothing of what a reading gives, as one still growing: the
    // system's files give their text to a reading and a size of 0 beforehand.
    const std::filesystem::path growing = "/proc/self/smaps";
    std::error_code ec;
    if (std::filesystem::file_size(growing, ec) != 0 || ec) GTEST_SKIP() << "no /proc/self/smaps of size 0 here";
    try {
        // The size of 0 passes a check made beforehand, so the bound must be applied to the bytes
        // as they arrive.
        ReadFileBytesUpTo(growing, 1000);
        ADD_FAILURE() << "read past its bound";
    } catch (const IoError& error) {
        EXPECT_EQ(error.Reason(), std::strerror(EFBIG));
    }
}

// The program's own reading, in parts on threads: the same bytes and the same errors as the
// plain reading, however the file is cut, and the bound held while a file grows.
TEST(ReadFileBuffer, ReadsWhatThePlainReadingReadsHoweverTheFileIsCut) {
    testing::ScratchFolder folder;
    std::string bytes;
    // The Y number differs on each line, so parts put together in the wrong order cannot compare
    // equal.
    for (int k = 0; k < 5'000; ++k) bytes += "X" + std::to_string(k * 7919 % 1000) + ".Y" + std::to_string(k) + ".\r\n";
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{9}, bytes.size()}) {
        folder.WriteBytes("A.NC", bytes.substr(0, size));
        // Sixteen threads are more than the files of 0, 1 and 9 bytes have bytes to share out.
        for (const std::size_t threads : {1, 2, 3, 16}) {
            // The last value, 1 048 576, exceeds the whole file, which has at most 13 bytes in
            // each of its 5 000 lines, or 65 000.
            for (const std::size_t least : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
                const TextBuffer read = ReadFileBuffer(folder.Path() / "A.NC", threads, kLargestTextFile, least);
                EXPECT_EQ(ViewOf(read), bytes.substr(0, size)) << size << " bytes, " << threads << " threads, " << least;
            }
        }
    }
    // Turns the outcome into text, so a reading that wrongly succeeds shows up as "no error" in
    // the comparison. It asks for 4 threads and a last argument of 1, so the errors are checked on
    // the threaded reading.
    const auto reason = [](const std::filesystem::path& file, std::uintmax_t largest) {
        try {
            ReadFileBuffer(file, 4, largest, 1);
        } catch (const IoError& e) {
            return e.Reason();
        }
        return std::string("no error");
    };
    folder.WriteBytes("A.NC", std::string(100'000, 'X'));
    EXPECT_EQ(ReadFileBuffer(folder.Path() / "A.NC", 4, 100'000, 1).size(), 100'000u);
    EXPECT_EQ(reason(folder.Path() / "A.NC", 99'999), std::strerror(EFBIG));
    EXPECT_EQ(reason(folder.Path() / "MISSING.NC", kLargestTextFile), std::strerror(ENOENT));
    EXPECT_EQ(reason(folder.Path(), kLargestTextFile), std::strerror(EISDIR));
    const auto fifo = folder.Path() / "PIPE.NC";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(reason(fifo, kLargestTextFile), "Not a regular file");
    // A file whose size says nothing of what a reading gives, as one still growing.
    const std::filesystem::path growing = "/proc/self/smaps";
    std::error_code ec;
    if (std::filesystem::file_size(growing, ec) != 0 || ec) GTEST_SKIP() << "no /proc/self/smaps of size 0 here";
    EXPECT_EQ(reason(growing, 1000), std::strerror(EFBIG));
    // With the default bound the text must come back although the size said 0, so a buffer sized
    // once from that number would not do.
    EXPECT_GT(ReadFileBuffer(growing, 4).size(), 1000u);
}

// Only the leading "./" is dropped; a real folder such as progs stays in the name.
TEST(DisplayName, DropsTheCurrentFolderPrefix) {
    EXPECT_EQ(DisplayName(std::filesystem::path(".") / "PIECE.NC"), "PIECE.NC");
    EXPECT_EQ(DisplayName("progs/PIECE.NC"), "progs/PIECE.NC");
}

}  // namespace
}  // namespace tolescope
