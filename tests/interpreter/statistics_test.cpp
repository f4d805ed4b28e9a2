#include "interpreter/statistics.h"

#include <gtest/gtest.h>

#include "../support/program_runner.h"

namespace tolescope {
namespace {

using testing::RoundTool;
using testing::RunLines;

// The nibbled length is the length of each nibbling run's own path, hit centre to hit centre:
// G69 I40 at a 10 mm pitch from (100, 100) punches 5 hits along 40 mm, whatever runs it.
TEST(Statistics, NibbledLengthCountsEachRunsOwnPath) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::int64_t nibbleHits;
        long double nibbleLength;
    };
    const Case cases[] = {
        {"one line", {"T1", "G72X100.Y100.", "G69I40.J0P0Q10.", "G50"}, 5, 40},
        {"two lines end to end", {"T1", "G72X100.Y100.", "G69I40.J0P0Q10.", "G69I40.J90.P0Q10.", "G50"}, 10, 80},
        // Run where it stands, then called twice in a row: three runs of the same block with
        // nothing drawn between them; the jumps back to (100, 100) are not nibbled.
        {"macro called back to back",
         {"T1", "U01", "G72X100.Y100.", "G69I40.J0P0Q10.", "V01", "W01", "W01", "G50"}, 15, 120},
        // The same block run again by a B jump, from where the first run ended.
        {"block repeated by a label", {"T1", "G72X100.Y100.", "A1G69I40.J0P0Q10.", "B1", "G50"}, 10, 80},
        {"a single hit between two runs", {"T1", "G72X100.Y100.", "G69I40.J0P0Q10.", "X300.Y300.", "G72X100.Y200.",
                                           "G69I40.J0P0Q10.", "G50"}, 10, 80},
    };
    for (const Case& c : cases) {
        Session session;
        RunLines(session, c.lines, {RoundTool(5)});
        const ProgramStatistics stats = CollectStatistics(session);
        ASSERT_EQ(stats.Tools.size(), 1u) << c.name;
        EXPECT_EQ(stats.Tools[0].NibbleHits, c.nibbleHits) << c.name;
        EXPECT_NEAR(static_cast<double>(stats.Tools[0].NibbleLength), static_cast<double>(c.nibbleLength), 1e-9)
            << c.name;
    }
}

}  // namespace
}  // namespace tolescope
