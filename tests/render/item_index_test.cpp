// The item index against its contract, item by item: a query gives, in drawing order, every
// item whose box meets the rectangle, and leaves out only hits drawn again alike later with no
// message between. Lists of random hits, many drawn again at the same places (crowded cells),
// with messages among them, a huge tool and a few non-finite centres.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "render/item_index.h"

namespace tolescope {
namespace {

DisplayList RandomList(std::mt19937& random, std::size_t count) {
    DisplayList list;
    DisplayItem sheet;
    sheet.Op = ItemOp::Sheet;
    sheet.Ref = list.ShapeId(ItemShape{ItemOp::Sheet, 600, 600, 50, 550});
    list.Add(sheet);
    const std::vector<ItemShape> shapes{{ItemOp::Round, 10}, {ItemOp::Rect, 30, 10, 15}, {ItemOp::Obround, 25, 8, 30},
                                        {ItemOp::Round, 2500}};
    std::vector<std::uint32_t> ids;
    for (const ItemShape& shape : shapes) ids.push_back(list.ShapeId(shape));
    const std::uint8_t fills[] = {list.ColourId(kWhite), list.ColourId(kYellow)};
    std::uniform_int_distribution<int> place(0, 8);
    std::uniform_int_distribution<int> pick(0, 999);
    for (std::size_t i = 0; i < count; ++i) {
        const int what = pick(random);
        if (what < 8) {
            list.AddMessage(static_cast<std::int32_t>(i), "message");
            continue;
        }
        DisplayItem item;
        item.Block = static_cast<std::int32_t>(i);
        const std::size_t shape = what < 12 ? 3 : static_cast<std::size_t>(what % 3);
        item.Op = shapes[shape].Op;
        item.Ref = ids[shape];
        item.Fill = fills[what % 7 == 0];
        // Few places, so that most hits are drawn again alike; some off the grid's range.
        item.X = what < 14 ? std::numeric_limits<long double>::quiet_NaN() : place(random) * 15.0L + 200;
        item.Y = what % 97 == 0 ? 1e200L : place(random) * 15.0L + 200.25L;
        list.Add(item);
    }
    return list;
}

bool MessageBetween(const DisplayList& list, std::size_t a, std::size_t b) {
    for (const std::uint32_t m : list.MessageItems) {
        if (m > a && m < b) return true;
    }
    return false;
}

// True when item k is drawn again alike later in [k + 1, end), with no message in between.
bool DrawnAgainLater(const DisplayList& list, std::size_t k, std::size_t end) {
    const DisplayItem& a = list.Items[k];
    if (!IsHitOp(a.Op)) return false;
    for (std::size_t j = k + 1; j < end; ++j) {
        const DisplayItem& b = list.Items[j];
        if (b.Op == a.Op && b.Ref == a.Ref && b.Fill == a.Fill && static_cast<long double>(b.X) == a.X &&
            static_cast<long double>(b.Y) == a.Y) {
            return !MessageBetween(list, k, j);
        }
    }
    return false;
}

TEST(ItemIndex, QueryGivesEveryItemMeetingTheRectangleButHitsDrawnAgainAlike) {
    std::mt19937 random(2027);
    for (const std::size_t count : {50u, 3000u}) {
        const DisplayList list = RandomList(random, count);
        for (const std::size_t first : {std::size_t{0}, list.Items.size() / 3}) {
            SCOPED_TRACE("items " + std::to_string(count) + " from " + std::to_string(first));
            const std::size_t end = list.Items.size();
            ItemIndex index;
            index.Build(list, first, end);
            ASSERT_TRUE(index.Matches(list, first, end));
            std::size_t leftOut = 0;
            std::uniform_real_distribution<double> corner(-200, 700);
            std::uniform_real_distribution<double> side(0, 300);
            for (int q = 0; q < 60; ++q) {
                const double x = corner(random), y = corner(random);
                const WorldRect rect{x, y, x + side(random), y + side(random)};
                std::vector<std::uint32_t> got;
                index.Query(rect, got);
                std::size_t at = 0;
                for (std::size_t k = first; k < end; ++k) {
                    WorldRect box;
                    const bool meets = ItemBox(list, list.Items[k], box) && BoxMeets(box, rect);
                    const bool given = at < got.size() && got[at] == k;
                    if (given) ++at;
                    if (given) {
                        EXPECT_TRUE(meets) << "item " << k << " given but its box misses the rectangle";
                    } else if (meets) {
                        ++leftOut;
                        EXPECT_TRUE(DrawnAgainLater(list, k, end)) << "item " << k << " left out";
                    }
                }
                EXPECT_EQ(at, got.size()) << "items given out of order or out of range";
            }
            // The crowded cells of the long list do leave hits out.
            if (count > 1000) {
                EXPECT_GT(leftOut, 0u);
            }
        }
    }
}

// Built on threads, the index answers every query as the plain build, non-finite centres,
// huge tools, messages and crowded cells included (the programs' lists: item_index_threads_test).
TEST(ItemIndex, ThreadedBuildAnswersAsThePlainOne) {
    std::mt19937 random(2029);
    for (const std::size_t count : {0u, 50u, 3000u, 20000u}) {
        const DisplayList list = RandomList(random, count);
        const std::size_t end = list.Items.size();
        for (const std::size_t first : {std::size_t{0}, end / 3, end}) {
            ItemIndex plain;
            plain.Build(list, first, end);
            for (const std::size_t threads : {1u, 2u, 5u, 16u}) {
                SCOPED_TRACE("items " + std::to_string(count) + " from " + std::to_string(first) + " on " +
                             std::to_string(threads) + " threads");
                ItemIndex threaded;
                threaded.BuildOnThreads(list, first, end, threads);
                std::uniform_real_distribution<double> corner(-200, 700);
                std::uniform_real_distribution<double> side(0, 300);
                std::vector<std::uint32_t> expected, got;
                for (int q = 0; q < 30; ++q) {
                    const double x = corner(random), y = corner(random);
                    const WorldRect rect{x, y, x + side(random), y + side(random)};
                    plain.Query(rect, expected);
                    threaded.Query(rect, got);
                    ASSERT_EQ(got, expected) << "rectangle " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tolescope
