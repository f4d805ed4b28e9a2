/*
 * Checks the conversions between CP1252 bytes and UTF-8 on fixed pairs, on a full round trip and
 * on text with no CP1252 form.
 */
#include "files/cp1252.h"

#include <gtest/gtest.h>

namespace tolescope {
namespace {

TEST(Cp1252, ConvertsTheAccentedLettersAndTheEuroBothWays) {
    struct Case {
        const char* cp1252;
        const char* utf8;
    };
    const Case cases[] = {
        {"Caract\xe8re", "Caractère"},
        {"\xe0\xe7\xe8\xe9\xea\xfb\xff", "àçèéêûÿ"},
        {"\x80", "€"},
        {"\x8c\x9c\x9f", "ŒœŸ"},
        {"\x96\x97", "–—"},
        {"X100.", "X100."},
        {"\xc9", "É"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

// The range includes the zero byte and the values CP1252 leaves unassigned, such as 0x81, so these
// too must come back unchanged.
TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

// A valid character outside the page gives one mark, broken input one per byte: three for the
// surrogate, with the z kept.
TEST(Cp1252, CharactersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a→b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("😀"), "?");
    EXPECT_EQ(Utf8ToCp1252("\xc3"), "?");          // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xc0\xaf"), "??");     // overlong
    EXPECT_EQ(Utf8ToCp1252("\xed\xa0\x80z"), "???z");  // surrogate
}

}  // namespace
}  // namespace tolescope
