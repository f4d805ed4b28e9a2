#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "files/line_list.h"
#include "files/loader.h"
#include "files/program_data.h"
#include "files/text_file.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

using Lines = std::vector<std::string>;
using ::testing::ElementsAre;

// Every change a list takes, made at once on a LineList and on a vector of strings (the
// reference), in a random order: the two must read the same after each step.
TEST(LineList, ReadsAsAListOfStringsThroughEveryChange) {
    std::mt19937 random(18);
    const auto text = [&](std::size_t most) {
        std::string t(std::uniform_int_distribution<std::size_t>(0, most)(random), ' ');
        for (char& c : t) c = static_cast<char>('A' + static_cast<int>(random() % 26));
        return t;
    };
    LineList list;
    Lines reference;
    for (int step = 0; step < 4000; ++step) {
        const auto action = random() % 6;
        if (action <= 1 || reference.empty()) {
            const std::string line = text(step % 500 == 0 ? 3000 : 20);
            list.push_back(line);
            reference.push_back(line);
        } else if (action == 2) {
            const std::size_t k = random() % reference.size();
            const std::string line = text(40);  // shorter, as long, or longer than the old one
            list.Set(k, line);
            reference[k] = line;
        } else if (action == 3) {
            // A line set to another line of the same list, which the change may move.
            const std::size_t k = random() % reference.size(), from = random() % reference.size();
            list.Set(k, list[from]);
            reference[k] = std::string(reference[from]);
        } else if (action == 4) {
            const std::size_t n = random() % (reference.size() + 3);
            list.resize(n);
            reference.resize(n);
        } else {
            list.pop_back();
            reference.pop_back();
        }
        ASSERT_EQ(list.size(), reference.size()) << step;
        ASSERT_EQ(list.ToStrings(), reference) << step;
    }
}

// A line rewritten many times, each time longer: the list holds about its live bytes, not
// every text the line ever had.
TEST(LineList, GathersTheBytesOfReplacedTextsOnceTheyOutweighTheLiveOnes) {
    LineList list{"first", "middle", "last"};
    for (std::size_t n = 1; n <= 400; ++n) {
        list.Set(1, std::string(n * 1000, static_cast<char>('a' + n % 26)));
        ASSERT_EQ(list[1], std::string(n * 1000, static_cast<char>('a' + n % 26)));
    }
    EXPECT_THAT(list.ToStrings(), ElementsAre("first", std::string(400'000, 'a' + 400 % 26), "last"));
    EXPECT_LT(list.MemoryBytes(), std::size_t{8} << 20);  // 80 MB were written in all
}

TEST(LineList, AppendsPrependsAndReadsItsOwnLines) {
    LineList list{"B", "", "C"};
    list.Prepend(LineList{"header", "tool"});
    EXPECT_THAT(list.ToStrings(), ElementsAre("header", "tool", "B", "", "C"));
    list.Append(LineSpan(list, 1, 3));  // a part of itself
    EXPECT_THAT(list.ToStrings(), ElementsAre("header", "tool", "B", "", "C", "tool", "B", ""));
    list.push_back(list[0]);
    EXPECT_EQ(list.back(), "header");
    EXPECT_EQ(LineSpan(list, 2, 2), (Lines{"B", ""}));
    EXPECT_EQ(LineList(LineSpan(list, 5, 3)), (LineList{"tool", "B", ""}));
    EXPECT_TRUE(LineSpan().empty());
}

// The loader's way: lines written into the buffer they were read from.
TEST(LineList, OverBufferTakesTheLinesWrittenInIt) {
    std::string bytes = "AB CD\r\nE\r\n";
    LineList list = LineList::OverBuffer(std::move(bytes));
    char* buffer = list.BufferData();
    buffer[2] = 'C', buffer[3] = 'D', buffer[4] = 'E';
    list.AddStoredLine(0, 4);
    list.AddStoredLine(4, 0);
    list.AddStoredLine(4, 1);
    list.EndStoredLines();
    EXPECT_THAT(list.ToStrings(), ElementsAre("ABCD", "", "E"));
    list.push_back("F");
    EXPECT_THAT(list.ToStrings(), ElementsAre("ABCD", "", "E", "F"));
}

// The program lines read the file lines in place; changing a file line inside them leaves
// them as they were, as a copy would.
TEST(ProgramLines, AreARangeOfTheFileLinesThatKeepsItsTextWhenAFileLineChanges) {
    ProgramData data;
    data.FileLines = {"NOM", "S235", "G92X1.Y1.", "X1.", "G50", "after"};
    data.SetProgramRange(2, 3);
    EXPECT_EQ(data.ProgramLines(), (Lines{"G92X1.Y1.", "X1.", "G50"}));
    EXPECT_FALSE(data.ProgramLinesApart());

    data.SetFileLine(1, "INOX");  // outside: nothing copied
    EXPECT_FALSE(data.ProgramLinesApart());
    data.SetFileLine(3, "X1.");  // the same text: nothing copied
    EXPECT_FALSE(data.ProgramLinesApart());

    data.SetFileLine(3, "X2.");
    EXPECT_TRUE(data.ProgramLinesApart());
    EXPECT_EQ(data.ProgramLines(), (Lines{"G92X1.Y1.", "X1.", "G50"}));
    EXPECT_THAT(data.FileLines.ToStrings(), ElementsAre("NOM", "INOX", "G92X1.Y1.", "X2.", "G50", "after"));

    // A range past the file lines reads what there is.
    data.SetProgramRange(4, 10);
    EXPECT_EQ(data.ProgramLines(), (Lines{"G50", "after"}));
    data.FileLines.clear();
    EXPECT_TRUE(data.ProgramLines().empty());
}

// The loader cleans every line in the buffer it read, one after the other: the lines must be
// those of the plain way, each line split off and cleaned into a string of its own.
TEST(LoadProgramFile, LinesCleanedInPlaceAreThoseCleanedOneByOne) {
    const std::string bytes = std::string("NOM  DE  PIECE TRES LONG\r\nS235\r\n2\r\n") +
                              "100000\r\n50000\r\n5000\r\n45000\r\n"
                              "G92 X1000.000 Y500.0\r\n\r\n X10.0 Y10.0 T1\r\nX20.T1\r\nX20.0100T1\n\r\n"
                              "X 0.000  Y 1.50 T2\r\nX3.T2\r\n\r\nG50\r\n(after the end) 1.000\r";
    testing::ScratchFolder folder;
    folder.WriteBytes("P.NC", bytes);
    ProgramData data;
    testing::RecordingSink sink;
    ViewChoices choices;
    LoadProgramFile(data, sink, "P.NC", folder.Path(), choices);

    std::string lastToolWord;
    Lines expected;
    for (const std::string& line : SplitTextLines(bytes)) expected.push_back(CleanLine(line, lastToolWord));
    expected[0].resize(16);
    EXPECT_EQ(data.FileLines.ToStrings(), expected);
    EXPECT_EQ(data.LastToolWord.View(), lastToolWord);
    EXPECT_TRUE(choices.Enabled);
}

}  // namespace
}  // namespace tolescope
