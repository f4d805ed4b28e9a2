// One line shared among threads against the one-thread forms: the same refused character, the
// same cleaned text, the same decoding, wherever the pieces are cut; and the
// loader and the decoder giving the same program with a very long line on one thread and on four.
#include "files/shared_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "files/decoder.h"
#include "files/line_cleaning.h"
#include "files/loader.h"
#include "files/long_line_decoder.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

// Random lines of `alphabet`, short and long, one in seven made of one repeated character.
std::vector<std::string> RandomLines(const std::string& alphabet, unsigned seed, int count) {
    std::mt19937 random(seed);
    std::vector<std::string> lines;
    for (int k = 0; k < count; ++k) {
        const std::size_t length = random() % (k % 4 == 0 ? 3'000 : 60);
        std::string line;
        if (k % 7 == 0) {
            line.assign(length, alphabet[random() % alphabet.size()]);
        } else {
            for (std::size_t c = 0; c < length; ++c) line += alphabet[random() % alphabet.size()];
        }
        lines.push_back(line);
    }
    return lines;
}

constexpr std::size_t kPieceCounts[] = {1, 2, 3, 7, 16};

TEST(SharedLine, FindsTheFirstRefusedCharacterButNeverTestsTheLast) {
    for (const std::string& line : RandomLines("XY1.0 ......................#%", 5, 500))
        for (const std::size_t pieces : kPieceCounts)
            ASSERT_EQ(FindRefusedCharacterInPieces(line, pieces), FindRefusedCharacter(line)) << pieces << " " << line;
    // A refused character at the end of a piece is tested; at the end of the line it is not.
    const std::string line = std::string(99, 'X') + "#" + std::string(99, 'X') + "%";
    for (const std::size_t pieces : kPieceCounts) EXPECT_EQ(FindRefusedCharacterInPieces(line, pieces), 99u) << pieces;
    EXPECT_EQ(FindRefusedCharacterInPieces(std::string(100, 'X') + "%", 2), std::string_view::npos);
}

TEST(SharedLine, CleansAsTheOneThreadCleaning) {
    // Spaces, points and zeros that the pieces' cuts fall among, long runs of digits and zeros
    // (that cannot be cut).
    std::vector<std::string> lines = RandomLines("X0.0 Y1.00T12 .0 0..G9200000", 9, 500);
    lines.push_back(std::string(500, '0'));
    lines.push_back("X1." + std::string(500, '0'));
    lines.push_back("T12" + std::string(500, ' ') + "X1.0");
    lines.push_back(std::string(500, '1'));
    lines.push_back("X1." + std::string(500, '0') + "5");
    lines.push_back("X12" + std::string(500, '3') + ".0" + std::string(300, '7') + ".00");
    for (const std::string& raw : lines)
        for (const std::size_t pieces : kPieceCounts) {
            std::string plain(raw.size(), '\0');
            plain.resize(DropSpacesAndZeroFractions(raw, plain.data(), SIZE_MAX));
            std::string shared = " " + raw;  // cleaned one byte back over itself
            shared.resize(DropSpacesAndZeroFractionsInPieces(std::string_view(shared).substr(1), shared.data(), pieces));
            ASSERT_EQ(shared, plain) << pieces << " " << raw;
        }
}

// What a block's decoding says: its code, mode, mask and the text of each field given.
std::string Reading(const DecodedLineFields& f) {
    std::string said = std::string(f.Code) + "|" + (f.Mode ? std::string(1, f.Mode) : "") + "|";
    for (std::size_t k = 0; k < kBlockFieldCount; ++k)
        if (f.Given & (1u << k)) said += std::to_string(k) + "=" + std::string(f.Fields[k]) + ";";
    return said;
}

TEST(SharedLine, DecodesAsTheReadingInOrder) {
    std::vector<std::string> lines = RandomLines("ABCDFGIJKMPQTUVWXY0123456789.-+GGXXYYWW9", 3, 500);
    // And lines of the words programs hold: a code, a mode or a W only in the first pieces.
    const char* words[] = {"G90", "G91", "G92", "G50", "G9", "X1.", "X", "Y-2.5", "W1", "W", "U01", "U", "V1",
                           "M00", "B2", "B", "T1", "T", "F5", "Q2", "K9999", "I10.J0", "P1", "A90", "C45."};
    std::mt19937 random(11);
    for (int k = 0; k < 500; ++k) {
        std::string line;
        for (std::size_t w = random() % (k % 4 == 0 ? 200 : 10); w > 0; --w) line += words[random() % std::size(words)];
        lines.push_back(line);
    }
    for (const char* first : {"G91", "W1", "U2", "G90W1", "1"}) lines.push_back(first + std::string(600, 'X') + "Y1.");
    // Words longer than the pieces.
    lines.push_back("X" + std::string(2'000, '1') + "G90" + std::string(2'000, '2') + "Y3.");
    lines.push_back("G91Y" + std::string(3'000, '4') + "W");
    lines.push_back(std::string(3'000, '5') + "X1.");
    for (const std::string& line : lines)
        for (const std::size_t pieces : kPieceCounts) {
            DecodedLineFields shared;
            DecodeLineInPieces(line, shared, pieces);
            ASSERT_EQ(Reading(shared), Reading(DecodeLineInOrder(line))) << pieces << " " << line;
        }
}

// A plain program whose middle line is longer than kSharedLineBytes, with spaces, zeros-only
// fractions, a tool call and every kind of word, loaded and decoded on one thread and on four.
TEST(SharedLine, LoaderAndDecoderShareAVeryLongLineWithTheSameProgram) {
    std::string line = "G90";
    while (line.size() < kSharedLineBytes + 1'000) line += "X1.00 Y2.0 W3U4 G91T5 M6B7.000 ";
    line += "T12Y9.";
    testing::ScratchFolder folder;
    folder.WriteBytes("LONG.NC", "G92X600.Y600.\r\nT12\r\n" + line + "\r\n" + line + "\r\nG50\r\n");
    std::vector<std::string> lines[2];
    std::string lastTool[2];
    DecodedBlockList decoded[2];
    for (const std::size_t threads : {1u, 4u}) {
        ProgramData data;
        data.LoadingThreads = threads;
        testing::RecordingSink sink;
        ViewChoices choices;
        LoadProgramFile(data, sink, "LONG.NC", folder.Path(), choices);
        ASSERT_TRUE(choices.Enabled) << choices.Refusal;
        DecodeBlocks(data, sink);
        EXPECT_TRUE(sink.Messages.empty());
        lines[threads == 4] = data.FileLines.ToStrings();
        lastTool[threads == 4] = data.LastToolWord.View();
        decoded[threads == 4] = data.DecodedProgram;
    }
    ASSERT_EQ(lines[0].size(), 5u);
    EXPECT_TRUE(lines[0] == lines[1]);
    EXPECT_EQ(lastTool[0], lastTool[1]);
    // The second long line repeats the first one's tool call: it ends before it.
    EXPECT_LT(lines[0][3].size(), 100u);
    EXPECT_EQ(decoded[0].size(), 5u);
    EXPECT_TRUE(decoded[0] == decoded[1]);
}

}  // namespace
}  // namespace tolescope
