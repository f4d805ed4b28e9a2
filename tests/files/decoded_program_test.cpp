// The packed records against the texts they come from: every reading of a record is the number
// reader's reading of the field text, cut to its width, for odd texts, for every short text of a
// few characters, and for every block of the examples and fixtures.
#include "files/decoded_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "files/decoded_block_check.h"
#include "files/decoder.h"
#include "files/io_error.h"
#include "files/loader.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

std::string ReadingsDifference(std::string_view text) {
    FieldReadingPool pool;
    const FieldNumber number = FieldNumber::Read(text, pool);
    if (!SameReading(number.Real(pool), ReadReal(text))) return "real reading of \"" + std::string(text) + "\"";
    if (!SameReading(number.Integer(pool), ReadInteger(text)))
        return "integer reading of \"" + std::string(text) + "\"";
    return {};
}

TEST(FieldNumber, ReadsOddTextsAsTheNumberReaderDoes) {
    const char* texts[] = {
        "", "0", "-0", "+0", "-0.", "0.", ".0", "-.0", ".", "-", "+", "+-1", "-+1", "--1", "1", "-1", "+1",
        "01", "007", "1.", "1.5", "-1.5", "+1.5", ".5", "-.5", "5.", "-5.", "1.2.3", "1..", "..1", "12.34.",
        "1234567", "9999999", "-999999", "999999.", ".999999", "0.00001", "1E5", "1e5", "-1E-5", "1E+5",
        "1E", "1E+", "E5", "e", "1E4000", "9E-4000", "-1E4000", "1.5E300", " 12", "\t12", "12 ", "1 2", "0x10",
        "1,5", "abc", "5.N3", "1.Ee5Hh", "abcdefg", "16777215", "16777216", "99999999", "0.1234567",
        "1.2345678", "00000000000000001", "0000000000000000001.5", "\xe9", "1\xe9",
    };
    for (const char* text : texts) EXPECT_EQ(ReadingsDifference(text), "");
}

TEST(FieldNumber, ReadsEveryShortTextOfNumberCharactersAsTheNumberReaderDoes) {
    const std::string_view alphabet = "019.+-eE x";
    // Every text of up to four of these characters, and longer ones at random.
    std::vector<std::string> texts = {""};
    for (std::size_t length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts)
            if (text.size() == length - 1)
                for (const char c : alphabet) longer.push_back(text + c);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    std::mt19937 random(13);
    for (int k = 0; k < 20000; ++k) {
        std::string text(5 + random() % 3, ' ');
        for (char& c : text) c = alphabet[random() % (alphabet.size() - 2)];  // mostly digits, points, signs
        texts.push_back(text);
    }
    for (const std::string& text : texts) ASSERT_EQ(ReadingsDifference(text), "");
}

// A record of every field, each given `text` (cut to each width as the decoder cuts it).
std::string LineOfEveryField(const std::string& text) {
    std::string line;
    for (const char letter : std::string_view("XYIJPQKTCDUVWMAB")) line += letter + text;
    return line;
}

TEST(DecodedBlockList, RecordsReadAsTheTextsOfTheirLines) {
    std::vector<std::string> lines = {"", "(COMMENT)", "G90X100.Y50.", "G91X-10.5Y.25C90.T12", "G26I50.J30.K6P12345678Q1C7654321D9.",
                                      "U01", "V01", "W01G26", "B123", "A1234", "M00", "X1.X", "G90", "G900X1.",
                                      "G28I12345.678J-45.5K12345", "X1E5Y-1.2.3", "T1234", "G98X10.Y10.I100.J50.P2K3Q4"};
    for (const char* text : {"1", "-0", "1.5", "-.5", "1E5", "1.2.3", "9999999", "12345.6789", "+7", "x"})
        lines.push_back(LineOfEveryField(text));
    ProgramData data;
    data.FileLines = {"loaded"};
    data.SetOwnProgramLines(LineList(lines));
    testing::RecordingSink sink;
    DecodeBlocks(data, sink);
    ASSERT_EQ(data.DecodedProgram.size(), lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(data.DecodedProgram[k].Index(), static_cast<std::int32_t>(k));
        EXPECT_EQ(DecodedBlockDifference(data.DecodedProgram[k], DecodeLineTexts(lines[k])), "") << lines[k];
    }
}

TEST(DecodedBlockList, LinesWithoutWordsShareOneRecord) {
    DecodedBlockList list;
    list.push_back(DecodeLineTexts("X1.Y2."));
    const std::size_t bytes = list.MemoryBytes();
    list.Reserve(3000, 0);
    const std::size_t reserved = list.MemoryBytes();
    for (int k = 0; k < 1000; ++k) {
        list.push_back(DecodeLineTexts(""));
        list.push_back(DecodeLineTexts("(A COMMENT)"));
        list.push_back(DecodeLineTexts("F100"));
    }
    EXPECT_GT(reserved, bytes);
    EXPECT_EQ(list.MemoryBytes(), reserved);  // the line's start words only, reserved above
    EXPECT_EQ(DecodedBlockDifference(list[1], DecodedBlockTexts{}), "");
    EXPECT_EQ(list[2999].Index(), 2999);
}

// The examples and the fixtures, loaded as the window loads them.
TEST(DecodedBlockList, RecordsOfTheExamplesAndFixturesReadAsTheirTexts) {
    std::vector<std::filesystem::path> files;
    for (const char* root : {TOLESCOPE_EXAMPLES, TOLESCOPE_FIXTURES})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".NC" || extension == ".nc")) files.push_back(entry.path());
        }
    ASSERT_GE(files.size(), 5u);
    std::size_t records = 0;
    for (const std::filesystem::path& file : files) {
        ProgramData data;
        testing::RecordingSink sink;
        ViewChoices choices;
        try {
            LoadAndDecode(data, sink, file.filename().string(), file.parent_path(), choices);
        } catch (const IoError&) {
            continue;  // a fixture of a folder without its tool file
        }
        for (std::size_t k = 0; k < data.DecodedProgram.size(); ++k, ++records)
            ASSERT_EQ(DecodedBlockDifference(data.DecodedProgram[k], DecodeLineTexts(data.ProgramLines()[k])), "")
                << file << " line " << k << ": " << data.ProgramLines()[k];
    }
    EXPECT_GT(records, 100u);
}

}  // namespace
}  // namespace tolescope
