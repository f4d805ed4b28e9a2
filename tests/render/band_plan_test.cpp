// Bands chosen by item counts, each band's candidates, and the thread count.
#include <gtest/gtest.h>

#include <vector>

#include "render/band_plan.h"

namespace tolescope {
namespace {

// Checks the planning of painting work: rows are cut into half-open bands, items are assigned to
// the bands they meet, and a thread count is chosen. This helper holds the rule the band tests
// share: bands are not empty and follow one another without gap or overlap from row 0 to the
// height. It needs a height above 0, since no rows give no bands.
void ExpectConsecutive(const std::vector<RowRange>& bands, std::int32_t height) {
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().Begin, 0);
    EXPECT_EQ(bands.back().End, height);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_LT(bands[i].Begin, bands[i].End) << "band " << i;
        if (i > 0) {
            EXPECT_EQ(bands[i].Begin, bands[i - 1].End) << "band " << i;
        }
    }
}

TEST(BandPlan, BandsHoldAboutTheSameNumberOfItems) {
    // 21 items in the top tenth, 2,700 crowded round the middle rows, a few below.
    std::vector<RowRange> items;
    for (int i = 0; i < 21; ++i) items.push_back({i * 3, i * 3 + 10});
    for (int i = 0; i < 2700; ++i) items.push_back({280 + i % 50, 290 + i % 50});
    for (int i = 0; i < 30; ++i) items.push_back({500 + i, 505 + i});
    const std::vector<RowRange> bands = BandsByItemCounts(items, 610, 4);
    ExpectConsecutive(bands, 610);
    ASSERT_EQ(bands.size(), 4u);
    const auto candidates = CandidatesOfBands(items, bands);
    for (std::size_t b = 0; b < bands.size(); ++b) {
        // The bound is 5502 / 4 + 20 = 1395, about twice an even share, as an item across a border
        // counts in both bands. Bands of equal height would fail: rows 305 to 457 alone meet 1836
        // items.
        EXPECT_LT(candidates[b].size(), 2751u * 2 / 4 + 20) << "band " << b;
    }
}

TEST(BandPlan, FewOrNoItemsStillCoverEveryRow) {
    // 1000 is more than the 610 rows, so the plan must return fewer bands than asked for to keep
    // them from being empty.
    for (const std::size_t count : {1u, 2u, 7u, 16u, 1000u}) {
        ExpectConsecutive(BandsByItemCounts({}, 610, count), 610);
        const std::vector<RowRange> one{{600, 700}};
        ExpectConsecutive(BandsByItemCounts(one, 610, count), 610);
    }
    EXPECT_EQ(BandsByItemCounts({}, 5, 16).size(), 1u);
    EXPECT_TRUE(BandsByItemCounts({}, 0, 4).empty());
}

// Ends are exclusive, so {49, 50} misses the band starting at 50 and {10, 60} misses the one
// ending at 10. The reversed {200, 100} and the item below the last row meet none.
TEST(BandPlan, CandidatesAreTheItemsThatMeetEachBandInOrder) {
    const std::vector<RowRange> items{{0, 5}, {-20, 1000}, {50, 51}, {49, 50}, {200, 100}, {700, 800}, {10, 60}};
    const std::vector<RowRange> bands{{0, 10}, {10, 50}, {50, 610}};
    const auto candidates = CandidatesOfBands(items, bands);
    EXPECT_EQ(candidates[0], (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(candidates[1], (std::vector<std::uint32_t>{1, 3, 6}));
    EXPECT_EQ(candidates[2], (std::vector<std::uint32_t>{1, 2, 6}));
}

// Null means no forced value. A machine count of 0 still gives one thread, a forced count is
// capped at 64, and text that is not wholly a positive number is ignored.
TEST(BandPlan, ThreadsFollowTheMachineUnlessForced) {
    EXPECT_EQ(PaintingThreads(nullptr, 12), 12u);
    EXPECT_EQ(PaintingThreads(nullptr, 0), 1u);
    EXPECT_EQ(PaintingThreads("1", 12), 1u);
    EXPECT_EQ(PaintingThreads("8", 4), 8u);  // forced, for tests and benchmarks
    EXPECT_EQ(PaintingThreads("500", 4), 64u);
    for (const char* bad : {"", "0", "-2", "4x", " 4", "many"}) EXPECT_EQ(PaintingThreads(bad, 6), 6u) << bad;
}

}  // namespace
}  // namespace tolescope
