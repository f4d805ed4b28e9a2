/*
 * Checks how the tool table and the program are found in the lines of a file, and how a program
 * without a header gets one. ParseToolTable reads tools of six lines from behind the seven header
 * lines and sets ProgramStart just after the last tool. ExtractProgramLines then takes the program
 * from there, so it has to run second. BuildDefaultHeader puts default header lines and the lines
 * of the tool data file in front of a program's own lines, and the result is parsed like a loaded
 * file.
 */
#include <gtest/gtest.h>

#include "files/decoder.h"
#include "files/io_error.h"
#include "files/loader.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

using Lines = std::vector<std::string>;
using testing::RecordingSink;
using testing::ScratchFolder;

// Seven lines, so whatever a test adds behind them starts at index 7.
const Lines kHeader = {"PIECE", "S235", "2", "125000", "100000", "5000", "45000"};

// The first list is taken by value, so the shared constants stay unchanged and calls can be
// nested.
Lines With(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The order of a tool's lines is shape, length, width, angle, fourth value, used mark.
const Lines kRoundTool = {"RO", "10.", "10.", "0", "0", "X"};
const Lines kRectTool = {"RE", "20.", "5.", "90.", "1.5", "N"};

// A dialog-layout file as LoadProgramFile leaves it: ProgramStart on the G92 line.
ProgramData DialogFile(const Lines& lines) {
    ProgramData data;
    data.FileLines = lines;
    // The loop does not stop at a match, so the last line beginning with G92 counts. Without one,
    // ProgramStart keeps its default.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("G92", 0) == 0) data.ProgramStart = static_cast<std::int32_t>(i);
    return data;
}

// The doubles are compared exactly, which works because the expected values, such as 1.5 and 90,
// have exact binary forms.
void ExpectTool(const ToolRecord& tool, const char* shape, double length, double width, double angle,
                double fourth, const char* used) {
    EXPECT_EQ(tool.Shape, shape);
    EXPECT_EQ(tool.Length, length);
    EXPECT_EQ(tool.Width, width);
    EXPECT_EQ(tool.Angle, angle);
    EXPECT_EQ(tool.Fourth, fourth);
    EXPECT_EQ(tool.Used, used);
}

TEST(ParseToolTable, ReadsSixLinesPerTool) {
    ProgramData data = DialogFile(With(With(With(kHeader, kRoundTool), kRectTool), {"G92X1250.Y1000.", "G50"}));
    ParseToolTable(data);
    ASSERT_EQ(data.ToolTable.size(), 2u);
    ExpectTool(data.ToolTable[0], "RO", 10, 10, 0, 0, "X");
    ExpectTool(data.ToolTable[1], "RE", 20, 5, 90, 1.5, "N");
    // Seven header lines and two tools of six put the program at 7 + 12 = 19.
    EXPECT_EQ(data.ProgramStart, 19);
}

TEST(ParseToolTable, TakesTheFirstCharactersAndTheNumberReadersValues) {
    // Shape keeps two characters and the used mark one. An empty number line reads as 0, and an
    // exponent is understood: "2e1" gives 20.
    ProgramData data = DialogFile(With(kHeader, {"OBLONG", "1.2.3", "", "-45", "2e1", "USED", "G92", "G50"}));
    ParseToolTable(data);
    ASSERT_EQ(data.ToolTable.size(), 1u);
    ExpectTool(data.ToolTable[0], "OB", 12, 0, -45, 20, "U");
}

TEST(ParseToolTable, StarZeroLinesAreSkippedOneByOne) {
    ProgramData plain = DialogFile(With(With(With(kHeader, kRoundTool), kRectTool), {"G92", "G50"}));
    // "*01" is skipped as well as "*0", so only the beginning of the line matters. The two extra
    // lines move the program from 19 to 21.
    ProgramData marked =
        DialogFile(With(With(With(With(With(kHeader, {"*0"}), kRoundTool), {"*01"}), kRectTool), {"G92", "G50"}));
    ParseToolTable(plain);
    ParseToolTable(marked);
    ASSERT_EQ(marked.ToolTable.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_EQ(marked.ToolTable[t].Shape, plain.ToolTable[t].Shape);
        EXPECT_EQ(marked.ToolTable[t].Length, plain.ToolTable[t].Length);
    }
    EXPECT_EQ(marked.ProgramStart, 21);
}

TEST(ParseToolTable, ProgramStartRules) {
    struct Case {
        const char* name;
        Lines lines;
        std::size_t tools;
        std::int32_t programStart;
        Lines program;
    };
    const Case cases[] = {
        {"no tool lines", With(kHeader, {"G92X1.Y1.", "X5.", "G50"}), 0, 7, {"G92X1.Y1.", "X5.", "G50"}},
        {"G92 before line 8: the header is still the top seven",
         {"N", "M", "E", "G92X1.Y1.", "4", "5", "6", "X7.", "G50", "X9."}, 0, 7, {"X7.", "G50"}},
        {"13 tool lines make a third tool of the program's first five lines",
         With(With(With(kHeader, kRoundTool), kRoundTool),
              {"SQ", "G92X1.Y1.", "X1.", "X2.", "X3.", "X4.", "X5.", "G50"}),
         3, 25, {"X5.", "G50"}},
        {"a tool that would run past the end stops the table before it",
         With(With(kHeader, kRoundTool), {"RO", "G92X1.Y1.", "G50"}), 1, 13, {"RO", "G92X1.Y1.", "G50"}},
        {"the program ends at the first line beginning G50",
         With(kHeader, {"G92X1.Y1.", "X1.", "G50X0", "X2.", "G50"}), 0, 7, {"G92X1.Y1.", "X1.", "G50X0"}},
        {"without G50 the program runs to the last line",
         {"N", "M", "E", "G50", "4", "5", "6", "G92X1.Y1.", "X1."}, 0, 7, {"G92X1.Y1.", "X1."}},
        {"a file shorter than its header", {"N", "G92X1.Y1.", "G50"}, 0, 7, {}},
    };
    for (const Case& c : cases) {
        ProgramData data = DialogFile(c.lines);
        ParseToolTable(data);
        ExtractProgramLines(data);
        EXPECT_EQ(data.ToolTable.size(), c.tools) << c.name;
        EXPECT_EQ(data.ProgramStart, c.programStart) << c.name;
        EXPECT_EQ(data.ProgramLines(), c.program) << c.name;
    }
}

TEST(ParseToolTable, NothingLoadedGivesNoTools) {
    ProgramData data;
    // Leftovers of an earlier load: with no file lines, the old tools and program lines must go.
    data.ToolTable.resize(3);
    data.ProgramStart = 20;
    data.SetOwnProgramLines({"X1."});
    ParseToolTable(data);
    ExtractProgramLines(data);
    EXPECT_TRUE(data.ToolTable.empty());
    EXPECT_TRUE(data.ProgramLines().empty());
}

TEST(BuildDefaultHeader, TakesTheToolLinesFromToolDataDroppingTheMarkers) {
    ScratchFolder folder;
    // "B" and "D" surround the tools and do not reach the file lines. The single space is a real
    // used mark and must survive, or the second tool would lack its sixth line.
    folder.WriteLines("TOOLDT.", {"B", "RO", "10.00", "10.0", "0", "0", "X", "RE", "20.", "5.", "0", "0", " ", "D"});
    ProgramData data;
    data.SetOwnProgramLines({"G92X600.Y600.", "X10.Y10.T1", "G50"});
    BuildDefaultHeader(data, folder.Path());
    ParseToolTable(data);
    // The tool data lines are neither checked nor cleaned: 10.00 stays as written.
    EXPECT_EQ(data.FileLines, (Lines{"Non Connu", "S235", "2", "60000", "60000", "5000", "45000", "RO", "10.00",
                                     "10.0", "0", "0", "X", "RE", "20.", "5.", "0", "0", " ", "G92X600.Y600.",
                                     "X10.Y10.T1", "G50"}));
    EXPECT_EQ(data.ProgramStart, 19);
    ASSERT_EQ(data.ToolTable.size(), 2u);
    ExpectTool(data.ToolTable[0], "RO", 10, 10, 0, 0, "X");
    ExpectTool(data.ToolTable[1], "RE", 20, 5, 0, 0, " ");
}

TEST(BuildDefaultHeader, FindsTheToolDataFileUnderEitherNameInAnyCase) {
    for (const char* name : {"TOOLDT.", "TOOLDT", "tooldt", "ToolDt."}) {
        // Each spelling gets a folder of its own, so no other file can be found in its place.
        ScratchFolder folder;
        folder.WriteLines(name, {"SQ", "8.", "8.", "45.", "0", "X"});
        ProgramData data;
        data.SetOwnProgramLines({"G92X600.Y600.", "G50"});
        BuildDefaultHeader(data, folder.Path());
        ParseToolTable(data);
        ASSERT_EQ(data.ToolTable.size(), 1u) << name;
        EXPECT_EQ(data.ToolTable[0].Shape, "SQ") << name;
    }
    ScratchFolder both;  // the exact name wins over other spellings
    both.WriteLines("tooldt", {"RO", "1", "1", "0", "0", "X"});
    // The shapes differ so that the result tells which file was read. No program lines are set
    // here, so the tool's last line is also the last line of the file.
    both.WriteLines("TOOLDT.", {"OB", "1", "1", "0", "0", "X"});
    ProgramData data;
    BuildDefaultHeader(data, both.Path());
    ParseToolTable(data);
    ASSERT_EQ(data.ToolTable.size(), 1u);
    EXPECT_EQ(data.ToolTable[0].Shape, "OB");
}

TEST(BuildDefaultHeader, WithoutToolDataThrowsAfterWritingTheDefaultHeader) {
    ScratchFolder folder;
    folder.WriteLines("TOOLDT.BAK", {"RO"});  // not the tool data file
    ProgramData data;
    data.SetOwnProgramLines({"G92X600.Y600.", "G50"});
    try {
        BuildDefaultHeader(data, folder.Path());
        FAIL() << "no error";
    } catch (const IoError& e) {
        // Only the name is looked for, because the reported file may carry a folder path.
        EXPECT_NE(e.File().find("TOOLDT"), std::string::npos);
        EXPECT_EQ(e.Reason(), "No such file or directory");
    }
    // The seven default lines are already in place when the error is thrown, but the program's own
    // lines have not been added behind them.
    EXPECT_EQ(data.FileLines, (Lines{"Non Connu", "S235", "2", "60000", "60000", "5000", "45000"}));
}

}  // namespace
}  // namespace tolescope
