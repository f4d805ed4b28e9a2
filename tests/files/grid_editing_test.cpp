/*
 * Checks the text that passes between a loaded program and two editing grids, one for the tool
 * table and one for the seven header lines. In one direction, tool records and header lines become
 * aligned cell texts. In the other, edited cells go back into the file lines, and tool cells into
 * the tool records as well, so both must stay in step. Where a test sets PlainFormat before
 * applying a grid, it expects the apply call to clear it.
 */
#include "files/grid_editing.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files/cp1252.h"
#include "files/loader.h"

namespace tolescope {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(ToolGridTexts, NumbersAndSizesAreRightAligned) {
    // Numbers are padded to two characters and longer ones are left whole.
    EXPECT_EQ(ToolNumberText(1), " 1");
    EXPECT_EQ(ToolNumberText(12), "12");
    EXPECT_EQ(ToolNumberText(123), "123");

    // The fourth value, 7, has no cell: a row holds only shape, length, width, angle and the used
    // mark. Sizes get one decimal and are padded to four characters, so 3 becomes " 3.0".
    const ToolRecord tool{"OB", 12.5, 3, 90, 7, "X"};
    EXPECT_EQ(ToolGridRowOf(tool), (ToolGridRow{"OB", "12.5", " 3.0", "90.0", "X"}));
    // Never cut; an exact half goes to the even neighbour; 0.35 is held just under a half.
    const ToolRecord wide{"RE", 1234.56, 0.25, 0.35, 0, ""};
    EXPECT_EQ(ToolGridRowOf(wide), (ToolGridRow{"RE", "1234.6", " 0.2", " 0.3", ""}));
}

TEST(ToolGridTexts, TitlesAndDataLabels) {
    EXPECT_THAT(kToolGridTitles, ElementsAre("", "Type", "Long.", "Larg.", "Angle", "Utilise"));
    // The labels are held in UTF-8, where an accented letter takes two bytes, so their width is
    // measured after conversion to CP1252, where it takes one.
    for (std::string_view label : kDataGridLabels) EXPECT_EQ(Utf8ToCp1252(label).size(), 15u) << label;
    EXPECT_EQ(kDataGridLabels[1], "Matière       :");
    EXPECT_EQ(kDataGridLabels[4], "Largeur tôle  :");
}

// A dialog-layout file: header, tool 1, a "*0" line, tool 2, the program.
ProgramData TwoToolProgram() {
    ProgramData data;
    data.FileLines = {"PIECE", "S235", "2", "100000", "50000", "5000", "45000",
                      "RO", "10.", "10.", "0", "4", "A",
                      "*0 SECOND",
                      "RE", "20.", "5.", "0", "9", "B",
                      "G92X1000.Y500.", "X100.Y100.T1", "G50"};
    data.ProgramStart = 20;
    data.PlainFormat = true;
    // The table is parsed first because parsing can move ProgramStart, from which the program
    // lines are then taken.
    ParseToolTable(data);
    ExtractProgramLines(data);
    return data;
}

TEST(ToolValidation, WritesCellsAsTypedOnTheToolsOwnLinesPastTheStarLine) {
    ProgramData data = TwoToolProgram();
    ASSERT_EQ(data.ToolTable.size(), 2u);
    ASSERT_EQ(data.ProgramStart, 20);

    std::vector<ToolGridRow> rows = ToolGridRows(data.ToolTable);
    rows[0] = {"RND", " 12.50", "1.2.3", "", "XY"};
    rows[1] = {"SQ", "abc", "8", "45.", "C"};
    ApplyToolGrid(data, rows);

    // The record holds what the reader makes of a cell, while the file line keeps the cell as
    // typed: "RND" is stored as "RN" and "XY" as "X", and both "" and "abc" read as 0.
    const ToolRecord& first = data.ToolTable[0];
    EXPECT_EQ(first.Shape, "RN");
    EXPECT_DOUBLE_EQ(first.Length, 12.5);
    EXPECT_DOUBLE_EQ(first.Width, 12);  // what the number reader gives for "1.2.3"
    EXPECT_DOUBLE_EQ(first.Angle, 0);
    EXPECT_DOUBLE_EQ(first.Fourth, 4);
    EXPECT_EQ(first.Used, "X");
    const ToolRecord& second = data.ToolTable[1];
    EXPECT_EQ(second.Shape, "SQ");
    EXPECT_DOUBLE_EQ(second.Length, 0);
    EXPECT_DOUBLE_EQ(second.Width, 8);
    EXPECT_DOUBLE_EQ(second.Angle, 45);
    EXPECT_DOUBLE_EQ(second.Fourth, 9);

    EXPECT_THAT(data.FileLines, ElementsAreArray(std::vector<std::string>{
                                    "PIECE", "S235", "2", "100000", "50000", "5000", "45000",
                                    "RND", " 12.50", "1.2.3", "", "4", "XY",
                                    "*0 SECOND",
                                    "SQ", "abc", "8", "45.", "9", "C",
                                    "G92X1000.Y500.", "X100.Y100.T1", "G50"}));
    EXPECT_FALSE(data.PlainFormat);
    EXPECT_EQ(data.ProgramStart, 20);

    // The rewritten lines parse back to the same table.
    ProgramData reparsed = data;
    ParseToolTable(reparsed);
    ASSERT_EQ(reparsed.ToolTable.size(), 2u);
    EXPECT_EQ(reparsed.ToolTable[0].Shape, "RN");
    EXPECT_DOUBLE_EQ(reparsed.ToolTable[1].Angle, 45);
}

TEST(ToolValidation, AnEmptyTableHasNoRowsAndTouchesNoLine) {
    ProgramData data;
    data.FileLines = {"P", "S235", "2", "60000", "60000", "5000", "45000", "G92X10.Y10.", "G50"};
    data.ProgramStart = 7;
    data.PlainFormat = true;
    ParseToolTable(data);
    EXPECT_TRUE(ToolGridRows(data.ToolTable).empty());
    const std::vector<std::string> before = data.FileLines.ToStrings();
    ApplyToolGrid(data, {});
    EXPECT_EQ(data.FileLines, before);
    // Applying clears the flag even when there was no row to write.
    EXPECT_FALSE(data.PlainFormat);
}

TEST(ToolValidation, ALastToolRunningPastTheFileWritesOnlyTheLinesThatExist) {
    ProgramData data;
    data.FileLines = {"P", "S235", "2", "60000", "60000", "5000", "45000", "RO", "5", "5"};
    data.ProgramStart = 10;
    data.ToolTable = {ToolRecord{"RO", 5, 5, 0, 0, ""}};
    ApplyToolGrid(data, {ToolGridRow{"OB", "6", "7", "8", "Z"}});
    EXPECT_THAT(data.FileLines, ElementsAre("P", "S235", "2", "60000", "60000", "5000", "45000", "OB", "6", "7"));
    EXPECT_EQ(data.ToolTable[0].Used, "Z");
}

TEST(DataGridTexts, HeaderNumbersShowInMillimetresWithTwoDecimals) {
    // The first three lines are shown as they are. The other four are hundredths, padded to six
    // characters: "5" gives "  0.05", and a longer result is not cut.
    const std::vector<std::string> lines{"PIECE", "Mati\xe8re", "1.5", "60000", " 4999", "5", "123456789"};
    EXPECT_THAT(DataGridCellsOf(lines),
                ElementsAre("PIECE", "Mati\xe8re", "1.5", "600.00", " 49.99", "  0.05", "1234567.89"));
    EXPECT_THAT(DataGridCellsOf({"ONLY", "TWO"}), ElementsAre("ONLY", "TWO", "", "", "", "", ""));
}

TEST(DataValidation, NumbersTimesHundredAreTruncatedAndRightAlignedInSix) {
    struct Case {
        const char* cell;
        const char* line;
    };
    // Truncation is toward zero: 49.999 gives 4999.9 and then 4999, and -0.009 gives -0.9 and then
    // 0. "1.2.3" reads as 12, hence 1200.
    const Case cases[] = {
        {"600", " 60000"},     {"49.999", "  4999"},  {"-0.5", "   -50"},   {"-0.009", "     0"},
        {"", "     0"},        {"abc", "     0"},     {"1.2.3", "  1200"},  {"  7.5", "   750"},
        {"1234567", "123456700"}, {"2.5E2", " 25000"},
    };
    for (const Case& c : cases) EXPECT_EQ(HeaderNumberText(c.cell), c.line) << "cell '" << c.cell << "'";
    // A number too large to write gives an empty text, which ApplyDataGrid takes as a reason to
    // keep the old line, as "1e300" shows in the next test.
    EXPECT_EQ(HeaderNumberText("1e300"), "");
    EXPECT_EQ(HeaderNumberText("1e9999"), "");
}

TEST(DataValidation, WritesTheSevenHeaderLinesAndLeavesTheRest) {
    ProgramData data;
    data.FileLines = {"Non Connu", "S235", "2", "60000", "60000", "5000", "45000", "RO", "G92X1.Y1.", "G50"};
    data.PlainFormat = true;
    ApplyDataGrid(data, {"UN NOM DE PLUS DE SEIZE", "Inox \xe9tir\xe9", " 1.5 ", "1250", "49.999", "1e300", "0"});
    EXPECT_THAT(data.FileLines, ElementsAre("UN NOM DE PLUS DE SEIZE", "Inox \xe9tir\xe9", " 1.5 ", "125000",
                                            "  4999", "5000", "     0", "RO", "G92X1.Y1.", "G50"));
    EXPECT_FALSE(data.PlainFormat);

    ProgramData none;
    ApplyDataGrid(none, {"A", "B", "C", "1", "2", "3", "4"});
    EXPECT_TRUE(none.FileLines.empty());

    // With no file lines nothing is written, but a file of three lines is overwritten and extended
    // to seven.
    ProgramData shortFile;
    shortFile.FileLines = {"P", "G92X1.Y1.", "G50"};
    ApplyDataGrid(shortFile, {"A", "B", "C", "1", "2", "3", "4"});
    EXPECT_THAT(shortFile.FileLines, ElementsAre("A", "B", "C", "   100", "   200", "   300", "   400"));
}

}  // namespace
}  // namespace tolescope
