// A run of one colour paints exactly its pixels, for every length the vector stores and their
// overlapping last stores make different, and leaves its neighbours alone.
#include <gtest/gtest.h>

#include <vector>

#include "render/pixel_span.h"

namespace tolescope {
namespace {

TEST(PixelSpan, PaintsExactlyFirstToEndMinusOne) {
    constexpr Colour kOld = 0x00123456, kNew = 0x00ABCDEF;
    for (std::int64_t first = 0; first < 5; ++first) {
        for (std::int64_t end = first - 2; end < first + 70; ++end) {
            std::vector<Colour> row(80, kOld);
            FillPixelSpan(row.data(), first, end, kNew);
            for (std::int64_t x = 0; x < 80; ++x) {
                ASSERT_EQ(row[static_cast<std::size_t>(x)], x >= first && x < end ? kNew : kOld)
                    << "span " << first << " .. " << end << ", pixel " << x;
            }
        }
    }
}

}  // namespace
}  // namespace tolescope
