// The example program that uses every pattern, nibbling and shearing code: it loads as the
// window loads it, every one of its operation blocks draws, and every hit lies on the sheet.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../support/program_runner.h"

namespace tolescope {
namespace {

TEST(PatternsExample, EveryOperationBlockDrawsInsideTheSheet) {
    Session session;
    LoadSequenceOutcome outcome;
    RunLoadSequence(session, "PATTERNS.NC", TOLESCOPE_EXAMPLES, outcome);
    ASSERT_TRUE(outcome.Loaded);
    EXPECT_FALSE(session.Program.PlainFormat);
    EXPECT_EQ(session.Program.ToolTable.size(), 6u);
    EXPECT_TRUE(testing::Messages(session).empty());

    std::map<std::int32_t, int> hitsPerBlock;
    for (const TraceRecord& r : testing::HitRecords(session)) {
        ++hitsPerBlock[r.Block];
        EXPECT_TRUE(r.Fill == kWhite || r.Fill == kSilver);  // silver: inside an opening
        EXPECT_GT(r.X, 0);
        EXPECT_LT(r.X, 600);
        EXPECT_GT(r.Y, 15);  // above the clamps
        EXPECT_LT(r.Y, 500);
    }
    std::map<std::string, int> blocksPerCode;
    for (const DecodedBlock block : session.Program.DecodedProgram) {
        const std::string code = DecodeLineTexts(session.Program.ProgramLines()[block.Index()]).Code.Str();
        if (code == "G72" || code == "G92" || code == "G50") continue;
        ++blocksPerCode[code];
        EXPECT_GT(hitsPerBlock[block.Index()], 0) << code << " at block " << block.Index();
    }
    for (const char* code : {"G26", "G28", "G29", "G36", "G37", "G66", "G67", "G68", "G69", "G78", "G79"}) {
        EXPECT_GT(blocksPerCode[code], 0) << code;
    }
}

}  // namespace
}  // namespace tolescope
