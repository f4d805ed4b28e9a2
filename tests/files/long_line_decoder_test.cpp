// The reading of long lines from their end gives the fields, code and mode of the reading in
// order, on lines of every length.
#include "files/long_line_decoder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "files/decoder.h"

namespace tolescope {
namespace {

// What a block's decoding says: its code, mode, mask and the text of each field given.
std::string Reading(const DecodedLineFields& f) {
    std::string said = std::string(f.Code) + "|" + (f.Mode ? std::string(1, f.Mode) : "") + "|";
    for (std::size_t k = 0; k < kBlockFieldCount; ++k) {
        if (f.Given & (1u << k)) said += std::to_string(k) + "=" + std::string(f.Fields[k]) + ";";
    }
    return said;
}

std::string FromTheEnd(std::string_view line) {
    DecodedLineFields fields;
    DecodeLineFromTheEnd(line, fields);
    return Reading(fields);
}

TEST(LongLineDecoder, ReadsWhatTheReadingInOrderReads) {
    const char* lines[] = {
        "", "X", "XXXX", "X1.Y2.", "G90X1.", "G91G92X1.", "G92G90", "G90G92", "W1X1.", "G50W1", "W1G50W2",
        "W1", "WW", "U1V2M3B4", "B4U1", "T1T", "TT1", "X1.X", "XX1.", "G9", "G900", "G91", "G90G", "GG90",
        "X12345678901Y1", "F100X1.", "G90G91", "G91X1.G90Y2.", "A1B2C3D4I5J6K7P8Q9", "M", "G", "X-1.5Y+2.0", "1X2.", ".X1",
    };
    for (const char* line : lines) EXPECT_EQ(FromTheEnd(line), Reading(DecodeLineInOrder(line))) << line;

    // Random lines of the dialect's letters, digits and signs, short and long.
    std::mt19937 random(20261221);
    const std::string alphabet = "ABCDFGIJKMPQTUVWXY0123456789.-+GGXXYYWW9";
    for (int k = 0; k < 20'000; ++k) {
        const std::size_t length = random() % (k % 10 == 0 ? 700 : 40);
        std::string line;
        for (std::size_t c = 0; c < length; ++c) line += alphabet[random() % alphabet.size()];
        ASSERT_EQ(FromTheEnd(line), Reading(DecodeLineInOrder(line))) << line;
    }
    // And of the words programs hold, every code and mode word among them.
    const char* words[] = {"G90", "G91", "G92", "G50", "G26", "G9", "X1.", "X", "Y-2.5", "W1", "W", "U01", "U",
                           "V1", "M00", "B2", "B", "T1", "T", "F5", "Q2", "K9999", "I10.J0", "P1", "A90", "C45."};
    for (int k = 0; k < 20'000; ++k) {
        std::string line;
        for (std::size_t w = random() % (k % 10 == 0 ? 120 : 8); w > 0; --w) line += words[random() % std::size(words)];
        ASSERT_EQ(FromTheEnd(line), Reading(DecodeLineInOrder(line))) << line;
    }
}

// The decoder reads lines of kLongLineBytes and more from their end, in every way in.
TEST(LongLineDecoder, TakesTheLongLinesOfTheDecoder) {
    std::string line = "G90";
    while (line.size() < kLongLineBytes) line += "X1.Y2.W3";
    line += "G92";
    EXPECT_EQ(Reading(DecodeLineFields(line)), Reading(DecodeLineInOrder(line)));
    DecodedLineFields reused = DecodeLineFields("X9.Y9.T1");
    DecodeLineInto(line, reused);
    EXPECT_EQ(Reading(reused), Reading(DecodeLineInOrder(line)));
    const std::string comment = "(" + std::string(kLongLineBytes, 'X') + ")";
    EXPECT_EQ(Reading(DecodeLineFields(comment)), "||");
}

}  // namespace
}  // namespace tolescope
