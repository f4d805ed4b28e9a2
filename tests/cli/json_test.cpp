// JSON strings of the command-line tool: valid JSON whatever bytes they are given.
#include "cli/json.h"

#include <gtest/gtest.h>

namespace tolescope::cli {
namespace {

// Feeds each row of a byte table to JsonString, compares the quoted result byte for byte and has
// IsValidUtf8 accept that result, with separate checks of IsValidUtf8 and HexBytes at the end.
TEST(JsonString, KeepsUtf8AndReplacesEveryByteThatIsNotPartOfIt) {
    struct Case {
        const char* name;
        std::string in;
        // Includes the enclosing quotes. Each rejected byte becomes its own ef bf bd (U+FFFD), so
        // the cut pair e2 82 gives two of them.
        std::string out;
    };
    const Case cases[] = {
        {"ascii and escapes", "a\"b\\\n\x01", "\"a\\\"b\\\\\\n\\u0001\""},
        {"nothing", "", "\"\""},
        {"plain runs between escapes, DEL kept", "ab\tc d\x7f\r\"", "\"ab\\tc d\x7f\\r\\\"\""},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa7", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x94\xa7\""},
        {"a Windows-1252 byte", "bad\xe9.nc", "\"bad\xef\xbf\xbd.nc\""},
        {"a stray continuation byte", "\x80x", "\"\xef\xbf\xbdx\""},
        {"a cut sequence at the end", "x\xe2\x82", "\"x\xef\xbf\xbd\xef\xbf\xbd\""},
        {"an overlong form", "\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
        {"a surrogate", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonString(c.in), c.out) << c.name;
        EXPECT_TRUE(IsValidUtf8(JsonString(c.in))) << c.name;
    }
    // The loop only expects true, so a checker that accepts everything would pass without this
    // line.
    EXPECT_FALSE(IsValidUtf8("bad\xe9"));
    EXPECT_EQ(HexBytes("a\xe9"), "61e9");
}

}  // namespace
}  // namespace tolescope::cli
