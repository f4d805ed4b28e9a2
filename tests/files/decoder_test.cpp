/*
 * Runs small programs through DecodeBlocks and checks the three things it leaves behind: the
 * packed records, the words of each line and the messages sent to the sink. Program builds the
 * input, DecodeBlocks fills the same ProgramData, and TextsOf then decodes the source line again
 * as texts and compares them with the record. Field expectations are therefore stated on texts,
 * while the packed record is held to them by that comparison. The later tests cover comments,
 * lines that cannot be read and a program with nothing loaded.
 */
#include "files/decoder.h"

#include <gtest/gtest.h>

#include <map>

#include "files/cp1252.h"
#include "files/decoded_block_check.h"

#include "files_test_support.h"

namespace tolescope {
namespace {

using Fields = std::map<std::string, std::string>;

// Every non-empty field text under its name.
Fields NonEmptyFields(const DecodedBlockTexts& b) {
    Fields f;
    const auto put = [&](const char* name, std::string_view value) {
        // An empty text makes no entry, so comparing whole maps also catches a field that was
        // filled by mistake, and {} means a record with nothing in it.
        if (!value.empty()) f[name] = std::string(value);
    };
    put("Code", b.Code.View()), put("Mode", b.Mode.View());
    put("X", b.X.View()), put("Y", b.Y.View()), put("I", b.I.View()), put("J", b.J.View());
    put("P", b.P.View()), put("Q", b.Q.View()), put("K", b.K.View()), put("T", b.T.View());
    put("C", b.C.View()), put("D", b.D.View()), put("U", b.U.View()), put("V", b.V.View());
    put("W", b.W.View()), put("M", b.M.View()), put("A", b.A.View()), put("B", b.B.View());
    return f;
}

ProgramData Program(std::vector<std::string> lines) {
    ProgramData data;
    // DecodeBlocks takes empty FileLines as nothing loaded and decodes nothing, so one placeholder
    // line is needed even though the program comes from SetOwnProgramLines.
    data.FileLines = {"loaded"};
    data.SetOwnProgramLines(LineList(lines));
    return data;
}

// The texts of record k of a decoded program, once its record is checked against them.
DecodedBlockTexts TextsOf(const ProgramData& data, std::size_t k) {
    const DecodedBlockTexts texts = DecodeLineTexts(data.ProgramLines()[k]);
    // EXPECT lets the function go on and return the texts after a mismatch. The index k must exist
    // in the records as well as in the lines, so callers check the record count first.
    EXPECT_EQ(DecodedBlockDifference(data.DecodedProgram[k], texts), "") << data.ProgramLines()[k];
    return texts;
}

DecodedBlockTexts DecodeOne(const std::string& line) {
    ProgramData data = Program({line});
    testing::RecordingSink sink;
    DecodeBlocks(data, sink);
    EXPECT_EQ(data.DecodedProgram.size(), 1u) << line;
    // The size check above does not stop the test, so a line that gave no record must not reach
    // index 0; it yields blank texts instead.
    return data.DecodedProgram.empty() ? DecodedBlockTexts{} : TextsOf(data, 0);
}

// A word runs from its letter to the next word letter, and its text is cut to the width of the
// field, sign and point included. A repeated letter keeps its last text, and a letter with no text
// fills nothing, not even Code.
TEST(DecodeBlocks, FillsTheFieldOfEachLetterWithItsWidth) {
    struct Case {
        const char* line;
        Fields fields;
    };
    // X holds seven characters: 1234.567 becomes 1234.56, and -1234.56 becomes -1234.5 because the
    // sign takes a place. Code is ST when a coordinate comes without a code of its own; G90 and
    // G91 set Mode beside it and give way to ST or to another G code. U, V, W, M and B name the
    // code themselves when no G code does, while T or A alone leaves Code empty. W01G26 shows that
    // G26 wins even when it comes after W.
    const Case cases[] = {
        {"G90X100.Y50.", {{"Code", "ST"}, {"Mode", "A"}, {"X", "100."}, {"Y", "50."}}},
        {"G91X10.", {{"Code", "ST"}, {"Mode", "R"}, {"X", "10."}}},
        {"G92X2500.Y1250.", {{"Code", "G92"}, {"X", "2500."}, {"Y", "1250."}}},
        {"X1234.567", {{"Code", "ST"}, {"X", "1234.56"}}},
        {"Y-1234.56", {{"Code", "ST"}, {"Y", "-1234.5"}}},
        {"G28I12345.678J-45.5K12345", {{"Code", "G28"}, {"I", "12345.6"}, {"J", "-45.5"}, {"K", "1234"}}},
        {"G100", {{"Code", "G10"}}},
        {"G26I50.J30.K6P12345678Q1C7654321D9.", {{"Code", "G26"}, {"I", "50."}, {"J", "30."}, {"K", "6"},
                                                {"P", "1234567"}, {"Q", "1"}, {"C", "7654321"}, {"D", "9."}}},
        {"T1234", {{"T", "123"}}},
        {"U01", {{"Code", "U"}, {"U", "01"}}},
        {"U123", {{"Code", "U"}, {"U", "12"}}},
        {"V01", {{"Code", "V"}, {"V", "01"}}},
        {"M123", {{"Code", "M"}, {"M", "12"}}},
        {"B1234", {{"Code", "B"}, {"B", "123"}}},
        {"A1234", {{"A", "123"}}},
        {"G26A30.", {{"Code", "G26"}, {"A", "30."}}},
        {"W01", {{"Code", "W"}, {"W", "01"}}},
        {"G26W012", {{"Code", "G26"}, {"W", "01"}}},
        {"W01G26", {{"Code", "G26"}, {"W", "01"}}},
        {"F100X5.", {{"Code", "ST"}, {"X", "5."}}},
        {"X5.F100", {{"Code", "ST"}, {"X", "5."}}},
        {"X", {}},
        {"XY", {}},
        {"X5.N3", {{"Code", "ST"}, {"X", "5.N3"}}},
        {"X1.X2.", {{"Code", "ST"}, {"X", "2."}}},
        {"G90G91", {{"Code", "G91"}, {"Mode", "R"}}},
        {"G90G26X1.", {{"Code", "G26"}, {"Mode", "A"}, {"X", "1."}}},
        {"X1.G90", {{"Code", "ST"}, {"Mode", "A"}, {"X", "1."}}},
        {"G900X1.", {{"Code", "ST"}, {"X", "1."}}},  // cut to G90, which is no code of its own; no Mode
        {"U01X5.", {{"Code", "U"}, {"U", "01"}, {"X", "5."}}},
        {"G72X10.Y-5.", {{"Code", "G72"}, {"X", "10."}, {"Y", "-5."}}},
        {"M00", {{"Code", "M"}, {"M", "00"}}},
        {"X1.Ee5Hh", {{"Code", "ST"}, {"X", "1.Ee5Hh"}}},
        {"Xabcdefghij", {{"Code", "ST"}, {"X", "abcdefg"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(NonEmptyFields(DecodeOne(c.line)), c.fields) << c.line;
}

// A character outside the table stays in the text of the word before it, as N does in X5.N3, and a
// line cannot start with it. Lower-case letters are outside too.
TEST(DecodeBlocks, EveryLetterOfTheTableStartsAWord) {
    for (const char c : std::string_view("ABCDFGIJKMPQTUVWXY")) EXPECT_TRUE(IsWordLetter(c)) << c;
    for (const char c : std::string_view("EHLNORSZ0123456789+-.*(%abcxyz "))
        EXPECT_FALSE(IsWordLetter(c)) << c;
}

// F100 fills no field of the record but is still kept as a word. The words are asked for with the
// line's own text, so index and line must go together.
TEST(DecodeBlocks, KeepsTheWordsOfEachLine) {
    ProgramData data = Program({"G90X100.Y50.T1", "F100X5.", "", "X5.N3"});
    testing::RecordingSink sink;
    DecodeBlocks(data, sink);
    ASSERT_EQ(data.ProgramBlocks.size(), 4u);
    EXPECT_EQ(data.ProgramBlocks.Words(0, data.ProgramLines()[0]), (t_tab_bloc{"G90", "X100.", "Y50.", "T1"}));
    EXPECT_EQ(data.ProgramBlocks.Words(1, data.ProgramLines()[1]), (t_tab_bloc{"F100", "X5."}));
    EXPECT_TRUE(data.ProgramBlocks.Words(2, data.ProgramLines()[2]).empty());
    EXPECT_EQ(data.ProgramBlocks.Words(3, data.ProgramLines()[3]), (t_tab_bloc{"X5.N3"}));
}

// An empty line still takes a record, which keeps record i on program line i.
TEST(DecodeBlocks, GivesOneRecordPerLineWithItsIndex) {
    ProgramData data = Program({"G92X1000.Y500.", "", "X10.Y10.T1", "G50"});
    testing::RecordingSink sink;
    DecodeBlocks(data, sink);
    ASSERT_EQ(data.DecodedProgram.size(), 4u);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(data.DecodedProgram[i].Index(), i);
    EXPECT_TRUE(NonEmptyFields(TextsOf(data, 1)).empty());  // the empty line
    EXPECT_EQ(data.DecodedProgram[3].Code(), ShortTextKey("G50"));
}

// The text inside the brackets is not read, even when it looks like a block, and decoding goes on
// to the next line without a message. Text after the closing bracket makes the line unreadable
// instead, as the next test shows with (A)X5.
TEST(DecodeBlocks, AWholeLineInBracketsIsACommentAndAnEmptyBlock) {
    for (const char* comment : {"(PERCAGE)", "()", "(X10.Y10.)", "((G26))"}) {
        ProgramData data = Program({"G92X1000.Y500.", comment, "X20.", "G50"});
        testing::RecordingSink sink;
        DecodeBlocks(data, sink);
        ASSERT_EQ(data.DecodedProgram.size(), 4u) << comment;
        EXPECT_TRUE(NonEmptyFields(TextsOf(data, 1)).empty()) << comment;
        EXPECT_EQ(data.DecodedProgram[1].Index(), 1) << comment;
        EXPECT_EQ(TextsOf(data, 2).X, "20.") << comment;
        EXPECT_TRUE(sink.Messages.empty()) << comment;
    }
}

TEST(DecodeBlocks, ALineItCannotReadEndsDecodingWithItsLineAndKeepsTheBlocksBefore) {
    struct Case {
        std::string line;
        bool plain;
        std::string message;
    };
    // A dialog file's program starts at file line 41 here (ProgramStart 40): the bad line is
    // the program's third, file line 43; in a plain file it is line 3. A line of more than
    // kQuotedLineBytes is quoted by its first ones.
    const std::string longest = "1" + std::string(kQuotedLineBytes - 1, 'X');
    // The text called longest has exactly kQuotedLineBytes bytes and is quoted whole; one byte
    // more brings the ellipsis. The byte 0xE9 appears as é because the message is UTF-8.
    const Case cases[] = {
        {longest, true, "Ligne 3 non reconnue : " + longest},
        {longest + "\xe9", true, "Ligne 3 non reconnue : " + longest + "…"},
        {"N30X5.", false, "Ligne 43 non reconnue : N30X5."},
        {"(COMMENTAIRE", false, "Ligne 43 non reconnue : (COMMENTAIRE"},
        {"(A)X5.", false, "Ligne 43 non reconnue : (A)X5."},
        {"%", true, "Ligne 3 non reconnue : %"},
        {"x5.", true, "Ligne 3 non reconnue : x5."},
        {"1X5.", true, "Ligne 3 non reconnue : 1X5."},
        {"EX1.", true, "Ligne 3 non reconnue : EX1."},
        {"*0", true, "Ligne 3 non reconnue : *0"},
        {"\xe9X1.", true, "Ligne 3 non reconnue : éX1."},
    };
    for (const Case& c : cases) {
        ProgramData data = Program({"G92X1000.Y500.", "X10.", "X15.", "X20.", "G50"});
        data.PlainFormat = c.plain;
        data.ProgramStart = 40;
        testing::RecordingSink sink;
        DecodeBlocks(data, sink);  // a decoding before: what it left goes
        // The bad line replaces index 2 in a copy, which is then handed back as the program, so
        // the second decoding starts with the five records of the first still in place.
        LineList changed(data.ProgramLines());
        changed.Set(2, c.line);
        data.SetOwnProgramLines(std::move(changed));
        sink.Messages.clear();
        DecodeBlocks(data, sink);
        EXPECT_EQ(sink.Messages, std::vector<std::string>{c.message}) << c.line;
        // Two records remain, for the lines before the bad one; the three others of the first
        // decoding are gone. ASSERT keeps the next check from reading a missing record.
        ASSERT_EQ(data.DecodedProgram.size(), 2u) << c.line;
        EXPECT_EQ(TextsOf(data, 1).X, "10.") << c.line;
        // Unlike the records, the word list keeps an entry for each of the five lines; those from
        // the bad line on are just empty.
        ASSERT_EQ(data.ProgramBlocks.size(), 5u) << c.line;
        EXPECT_EQ(data.ProgramBlocks.WordCount(1, data.ProgramLines()[1]), 1u) << c.line;  // lines before keep their words
        for (std::size_t k = 2; k < 5; ++k) EXPECT_EQ(data.ProgramBlocks.WordCount(k, data.ProgramLines()[k]), 0u) << c.line;
    }
}

// With no line before the bad one there is no record to keep, and the message counts from 1.
TEST(DecodeBlocks, AnUnreadableFirstLineLeavesNoBlock) {
    ProgramData data = Program({"%", "G92X1000.Y500.", "G50"});
    data.PlainFormat = true;
    testing::RecordingSink sink;
    DecodeBlocks(data, sink);
    EXPECT_TRUE(data.DecodedProgram.empty());
    EXPECT_EQ(sink.Messages, std::vector<std::string>{"Ligne 1 non reconnue : %"});
}

// A program line is present, yet neither list gets an entry: the empty FileLines decide.
TEST(DecodeBlocks, NothingLoadedDecodesNothing) {
    ProgramData data = Program({"X1."});
    data.FileLines.clear();
    testing::RecordingSink sink;
    DecodeBlocks(data, sink);
    EXPECT_TRUE(data.DecodedProgram.empty());
    EXPECT_TRUE(data.ProgramBlocks.empty());
}

}  // namespace
}  // namespace tolescope
