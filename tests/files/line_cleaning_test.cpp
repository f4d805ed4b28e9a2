/*
 * Checks the two steps a program line goes through as text: the test for characters that are not
 * allowed, and the cleaning that removes spaces, zero fractions and repeated tool calls. Cleaning
 * depends on earlier lines through the last tool word, which the caller keeps and each call may
 * update, so lines have to be cleaned in file order. CleanLineAt does the same work into a buffer
 * given by the caller and returns the cleaned length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "files/line_cleaning.h"
#include "files/loader.h"
#include "files_test_support.h"

namespace tolescope {
namespace {

TEST(AllowedCharacters, HoldExactlyTheListedCodes) {
    std::string allowed;
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int c = 0; c < 256; ++c)
        if (IsAllowedCharacter(static_cast<unsigned char>(c))) allowed.push_back(static_cast<char>(c));
    // Code 0 is allowed too. It is added by count, since a string literal would end at it.
    std::string expected(1, '\0');
    expected += " ()*+,-./0123456789;";
    for (int c = 'A'; c <= 'z'; ++c) expected.push_back(static_cast<char>(c));
    expected += "\xe0\xe7\xe8\xe9\xea\xfb\xff";
    EXPECT_EQ(allowed, expected);
}

TEST(CheckLineCharacters, RefusesTheFirstBadCharacterButNeverTestsTheLast) {
    struct Case {
        const char* name;
        std::string line;
        bool refused;
        const char* message;
    };
    // A refused line gives one message, naming its first bad character only. Characters with no
    // visible form appear as two hex digits in angle brackets, the others as UTF-8 text. When
    // adding a case, do not put a hex digit right after a \x escape, which would absorb it.
    const Case cases[] = {
        {"clean block", "G90X100.Y50.T101", false, nullptr},
        {"comment with accents", "(PERCAGE \xe9\xe8\xe0\xe7)", false, nullptr},
        {"percent first", "%O1234", true, "Caractère inconnu :%"},
        {"colon", "N1:X5", true, "Caractère inconnu ::"},
        {"tab shown as its code", "X5\tY5", true, "Caractère inconnu :<09>"},
        {"escape shown as its code", "X5\x1bY5", true, "Caractère inconnu :<1B>"},
        {"delete shown as its code", "X5\x7fY5", true, "Caractère inconnu :<7F>"},
        {"no-break space shown as its code", "X5\xa0Y5", true, "Caractère inconnu :<A0>"},
        {"unused code shown as its code", "X5\x81Y5", true, "Caractère inconnu :<81>"},
        {"euro sign shown as itself", "X5\x80Y5", true, "Caractère inconnu :€"},
        {"upper-case accent", "\xc9X5", true, "Caractère inconnu :É"},
        {"first of two bad", "=#X", true, "Caractère inconnu :="},
        {"lf inside", "G92\nG50", true, "Caractère inconnu :<0A>"},
        {"bad last character", "X100.%", false, nullptr},
        {"one bad character alone", "%", false, nullptr},
        {"empty", "", false, nullptr},
    };
    for (const Case& c : cases) {
        testing::RecordingSink sink;
        EXPECT_EQ(CheckLineCharacters(c.line, sink), c.refused) << c.name;
        // A null message means that none may be shown, and it must not reach the std::string
        // constructor.
        if (c.message)
            EXPECT_EQ(sink.Messages, std::vector<std::string>{c.message}) << c.name;
        else
            EXPECT_TRUE(sink.Messages.empty()) << c.name;
    }
}

TEST(CleanLine, DropsZeroFractionsAndSpaces) {
    struct Case {
        const char* raw;
        const char* clean;
    };
    // Zeros go only when they directly follow a point and no other digit comes after them. X100.05
    // keeps its zero because of the 5, and X100.50 because the 5 stands between point and zero.
    const Case cases[] = {
        {"X100.00", "X100."},
        {"X100.0", "X100."},
        {"X100.000Y5.0", "X100.Y5."},
        {"X100.00Y200.0", "X100.Y200."},
        {"X100.05", "X100.05"},
        {"X100.50", "X100.50"},
        {"X100.500", "X100.500"},
        {"X.0", "X."},
        {"G90 X100.0 Y 50.", "G90X100.Y50."},
        {"X1.0 5", "X1.5"},  // the space after the zeros ends them before it goes
        {"X1.00.0", "X1.."},
        {"X100.", "X100."},
        {"X1000Y0.0", "X1000Y0."},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        // None of these lines has a tool call, so the remembered word must come back unchanged.
        std::string lastToolWord = "T999";
        EXPECT_EQ(CleanLine(c.raw, lastToolWord), c.clean) << c.raw;
        EXPECT_EQ(lastToolWord, "T999") << c.raw;
    }
}

TEST(CleanLine, DropsAToolCallThatRepeatsTheLastOne) {
    struct Step {
        const char* raw;
        const char* clean;
        const char* lastToolWord;
    };
    // The steps form one sequence, each starting from the tool word left by the one before, so
    // their order matters. The whole tail from T is compared: "T102X6." differs from "T102", so it
    // is kept and remembered, and the next line ending in the same tail loses it.
    const Step steps[] = {
        {"X100.Y100.T101", "X100.Y100.T101", "T101"},
        {"X150.Y100.", "X150.Y100.", "T101"},
        {"X200.Y100.T101", "X200.Y100.", "T101"},
        {"T101", "", "T101"},
        {"T102", "T102", "T102"},
        {"X5.T102", "X5.", "T102"},
        {"X5.T102X6.", "X5.T102X6.", "T102X6."},  // the tail runs to the end of the line
        {"G92X1250.0Y1000.0T102X6.", "G92X1250.Y1000.", "T102X6."},
        {"X1.t102", "X1.t102", "T102X6."},  // lower case is no tool call
        {" T 103 ", "T103", "T103"},         // judged after the spaces are gone
    };
    std::string lastToolWord;
    for (const Step& s : steps) {
        EXPECT_EQ(CleanLine(s.raw, lastToolWord), s.clean) << s.raw;
        EXPECT_EQ(lastToolWord, s.lastToolWord) << s.raw;
    }
}

// Long lines have their unchanged runs moved whole: the same text and tool call as the cleaning
// byte by byte, in place and elsewhere, on random lines full of spaces, points and zeros.
TEST(CleanLine, MovesTheRunsOfLongLinesToTheSameText) {
    // The fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(1221);
    const std::string alphabet = "X0.0 Y1.00T12 .0 0..G92";
    for (int k = 0; k < 5'000; ++k) {
        std::string raw;
        // Every fifth line may have up to 1999 characters, the others up to 59, and a length of 0
        // tests the empty line.
        for (std::size_t n = random() % (k % 5 == 0 ? 2'000 : 60); n > 0; --n) raw += alphabet[random() % alphabet.size()];
        // Two rounds in three start with T12 remembered, a word the alphabet can form, so that
        // repeated calls are met as well as first ones.
        std::string plainTool = k % 3 ? "T12" : "";
        std::string movedTool = plainTool;
        std::string plain(raw.size(), '\0');
        // Cleaning only removes characters, so a buffer as long as the raw line is enough, and the
        // returned length cuts it to size.
        plain.resize(CleanLineAt(raw, plain.data(), plainTool, SIZE_MAX));
        // The added space puts the output one byte before the input in the same string, so the
        // write position never overtakes the read position.
        std::string inPlace = " " + raw;  // cleaned one byte back over itself
        inPlace.resize(CleanLineAt(std::string_view(inPlace).substr(1), inPlace.data(), movedTool, 0));
        ASSERT_EQ(inPlace, plain) << raw;
        ASSERT_EQ(movedTool, plainTool) << raw;
    }
}

}  // namespace
}  // namespace tolescope
