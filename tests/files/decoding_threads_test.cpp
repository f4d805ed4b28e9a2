// Decoding on threads against the decoder's own loop: the same records word for word, the same
// pooled readings in the same order, the same line stopping it, wherever the parts are cut.
#include "files/decoding_threads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "files/decoder.h"
#include "files/io_error.h"
#include "files/loader.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

// Lines of every kind the decoder meets: records of no words, plain and pooled numbers (an
// exponent, a second point, a blank), every field, codes that change the record's code.
const std::vector<std::string> kLineKinds = {
    "", "(A COMMENT)", "F100", "G90", "G91", "X100.Y50.", "G90X1.Y2.T12", "X1E5Y-1.2.3", "G26I50.J30.K6P12345678Q1C90.",
    "U01", "V01", "W01G26", "B123", "A1234", "M00", "X1.X", "G900X1.", "G28I12345.678J-45.5K12345", "T1234",
    "G98X10.Y10.I100.J50.P2K3Q4", "XYIJPQKTCDUVWMAB", "X9999999Y.5E-3D7C+1", "G68I25.J0K90Q5.",
};

LineList MixedLines(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < count; ++k) lines.push_back(kLineKinds[random() % kLineKinds.size()]);
    return LineList(lines);
}

// The decoder's loop: the list, and the number of lines it decoded.
std::size_t DecodeInOneLoop(const LineList& lines, DecodedBlockList& list) {
    ProgramData data;
    data.FileLines = {"loaded"};
    data.SetOwnProgramLines(lines);
    testing::RecordingSink sink;
    DecodeBlocks(data, sink);
    list = data.DecodedProgram;
    return list.size();
}

void ExpectSameAsOneLoop(const LineList& lines, std::size_t threads, std::size_t leastLines) {
    DecodedBlockList expected;
    const std::size_t expectedStop = DecodeInOneLoop(lines, expected);
    DecodedBlockList list;
    EXPECT_EQ(DecodeOnThreads(lines, threads, list, leastLines), expectedStop);
    EXPECT_TRUE(list == expected);
}

TEST(DecodingThreads, BuildTheListOfTheOneLoopWhereverThePartsAreCut) {
    const LineList lines = MixedLines(1000, 7);
    for (const std::size_t threads : {1u, 2u, 3u, 7u, 64u})
        for (const std::size_t leastLines : {1u, 10u, 333u, 5000u}) {
            SCOPED_TRACE("threads " + std::to_string(threads) + ", least lines " + std::to_string(leastLines));
            ExpectSameAsOneLoop(lines, threads, leastLines);
        }
    ExpectSameAsOneLoop(LineList{}, 4, 1);
    ExpectSameAsOneLoop(LineList{"X1E5"}, 4, 1);
}

TEST(DecodingThreads, StopAtTheFirstLineTheDecoderCannotRead) {
    // 1000 lines in four parts of 250: unreadable lines at the first line, in a part, at the
    // first and last lines of a part, at the last line, and two of them in different parts.
    const std::vector<std::vector<std::size_t>> cases = {{0}, {137}, {250}, {499}, {999}, {620, 260}, {800, 900}};
    for (const std::vector<std::size_t>& unreadable : cases) {
        std::vector<std::string> texts = MixedLines(1000, 11).ToStrings();
        for (const std::size_t k : unreadable) texts[k] = "1X5.";
        SCOPED_TRACE("unreadable line " + std::to_string(unreadable.front()));
        ExpectSameAsOneLoop(LineList(texts), 4, 250);
    }
}

TEST(DecodingThreads, DecodeBlocksUsesThemOnLongProgramsWithTheSameListAndMessage) {
    const std::size_t count = 2 * kLeastLinesPerDecodingThread + 123;
    std::vector<std::string> texts = MixedLines(count, 3).ToStrings();
    texts[count - 100] = "?";
    ASSERT_TRUE(UseDecodingThreads(count, 4));
    std::vector<std::string> messages[2];
    DecodedBlockList lists[2];
    for (const std::size_t threads : {1u, 4u}) {
        ProgramData data;
        data.LoadingThreads = threads;
        data.FileLines = {"loaded"};
        data.SetOwnProgramLines(LineList(texts));
        testing::RecordingSink sink;
        DecodeBlocks(data, sink);
        EXPECT_EQ(data.ProgramBlocks.size(), count);
        lists[threads == 4] = data.DecodedProgram;
        messages[threads == 4] = sink.Messages;
    }
    EXPECT_EQ(lists[1].size(), count - 100);
    EXPECT_TRUE(lists[0] == lists[1]);
    EXPECT_EQ(messages[0], messages[1]);
    ASSERT_EQ(messages[1].size(), 1u);
}

// The examples and the fixtures, loaded as the window loads them, then decoded again in parts.
TEST(DecodingThreads, BuildTheListsOfTheExamplesAndFixtures) {
    std::size_t programs = 0;
    for (const char* root : {TOLESCOPE_EXAMPLES, TOLESCOPE_FIXTURES})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".NC" && extension != ".nc")) continue;
            ProgramData data;
            testing::RecordingSink sink;
            ViewChoices choices;
            try {
                if (!LoadAndDecode(data, sink, entry.path().filename().string(), entry.path().parent_path(), choices))
                    continue;
            } catch (const IoError&) {
                continue;  // a fixture of a folder without its tool file
            }
            DecodedBlockList list;
            EXPECT_EQ(DecodeOnThreads(data.ProgramLines(), 5, list, 3), data.DecodedProgram.size()) << entry.path();
            EXPECT_TRUE(list == data.DecodedProgram) << entry.path();
            ++programs;
        }
    EXPECT_GE(programs, 5u);
}

}  // namespace
}  // namespace tolescope
