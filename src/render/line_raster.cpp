#include "render/line_raster.h"

#include <algorithm>
#include <cstdlib>

#include "render/pixel_span.h"
#include "render/wide_int.h"

namespace tolescope {

namespace {

// A line in the frame of its major axis: step t = 0 .. count - 1 lies at major coordinate
// major0 + majorStep * t and minor coordinate minor0 + floor((2 t minorDelta + count) / 2 count),
// the exact minor coordinate rounded half up.
struct AxisLine {
    std::int64_t major0;
    std::int64_t majorStep;  // +1 or -1
    std::int64_t count;      // |major delta| > 0
    std::int64_t minor0;
    std::int64_t minorDelta;  // |minorDelta| <= count
    std::int64_t majorLow;    // the visible coordinates along each axis: low .. high - 1
    std::int64_t majorHigh;
    std::int64_t minorLow;
    std::int64_t minorHigh;
};

struct StepRange {
    std::int64_t first = 0;
    std::int64_t last = -1;
    bool Empty() const { return first > last; }
};

StepRange MajorVisibleSteps(const AxisLine& l) {
    StepRange s{0, l.count - 1};
    if (l.majorStep > 0) {
        s.first = std::max(s.first, l.majorLow - l.major0);
        s.last = std::min(s.last, l.majorHigh - 1 - l.major0);
    } else {
        s.first = std::max(s.first, l.major0 - (l.majorHigh - 1));
        s.last = std::min(s.last, l.major0 - l.majorLow);
    }
    return s;
}

// Narrows `s` to the steps whose minor coordinate lies in minorLow .. minorHigh - 1. Wide must
// hold products of a minor offset and the count.
template <typename Wide>
void NarrowToMinorRange(const AxisLine& l, StepRange& s) {
    const std::int64_t lowOffset = l.minorLow - l.minor0;
    const std::int64_t highOffset = l.minorHigh - 1 - l.minor0;
    if (l.minorDelta == 0) {
        if (lowOffset > 0 || highOffset < 0) s = StepRange{};
        return;
    }
    // floor((2 t d + n) / 2n) >= k  <=>  2 t d >= (2k - 1) n
    // floor((2 t d + n) / 2n) <= k  <=>  2 t d <= (2k + 1) n - 1
    const Wide n = l.count;
    const Wide twiceDelta = Wide{2} * l.minorDelta;
    const Wide lowBound = (Wide{2} * lowOffset - 1) * n;
    const Wide highBound = (Wide{2} * highOffset + 1) * n - 1;
    Wide first = s.first;
    Wide last = s.last;
    if (l.minorDelta > 0) {
        first = std::max(first, CeilDiv(lowBound, twiceDelta));
        last = std::min(last, FloorDiv(highBound, twiceDelta));
    } else {
        last = std::min(last, FloorDiv(lowBound, twiceDelta));
        first = std::max(first, CeilDiv(highBound, twiceDelta));
    }
    if (first > last) {
        s = StepRange{};
        return;
    }
    s.first = static_cast<std::int64_t>(first);
    s.last = static_cast<std::int64_t>(last);
}

template <typename Wide>
void StartOfStep(const AxisLine& l, std::int64_t t, std::int64_t& minor, std::int64_t& remainder) {
    const Wide twiceCount = Wide{2} * l.count;
    const Wide numerator = Wide{2} * t * l.minorDelta + l.count;
    const Wide quotient = FloorDiv(numerator, twiceCount);
    minor = l.minor0 + static_cast<std::int64_t>(quotient);
    remainder = static_cast<std::int64_t>(numerator - quotient * twiceCount);
}

// One pixel per step, walked as an offset into the pixels: the major step moves it by one
// column or one row, and a carry of the remainder by one along the other axis. The carry is
// a mask rather than a branch, which a line near a diagonal would mispredict every few steps.
template <bool XMajor, bool MinorUp>
void WalkSteps(Bitmap& bitmap, Colour colour, const AxisLine& l, const StepRange& s, std::int64_t minor,
               std::int64_t remainder) {
    const std::int64_t width = bitmap.Width();
    const std::int64_t twiceCount = 2 * l.count;
    const std::int64_t twiceDelta = 2 * l.minorDelta;
    const std::int64_t major = l.major0 + l.majorStep * s.first;
    const std::int64_t majorStride = XMajor ? l.majorStep : l.majorStep * width;
    const std::int64_t minorStride = XMajor ? width : 1;
    Colour* pixels = bitmap.Data();
    std::int64_t offset = XMajor ? minor * width + major : major * width + minor;
    for (std::int64_t steps = s.last - s.first + 1; steps > 0; --steps) {
        pixels[offset] = colour;
        offset += majorStride;
        remainder += twiceDelta;
        if constexpr (MinorUp) {
            const std::int64_t carry = -static_cast<std::int64_t>(remainder >= twiceCount);
            remainder -= twiceCount & carry;
            offset += minorStride & carry;
        } else {
            const std::int64_t borrow = -static_cast<std::int64_t>(remainder < 0);
            remainder += twiceCount & borrow;
            offset -= minorStride & borrow;
        }
    }
}

template <bool XMajor>
void DrawAxisLine(Bitmap& bitmap, Colour colour, const AxisLine& l, bool wholly_inside, bool small) {
    StepRange s{0, l.count - 1};
    std::int64_t minor = l.minor0;
    std::int64_t remainder = l.count;
    if (!wholly_inside) {
        s = MajorVisibleSteps(l);
        if (s.Empty()) return;
        if (small) {
            NarrowToMinorRange<std::int64_t>(l, s);
        } else {
            NarrowToMinorRange<Int128>(l, s);
        }
        if (s.Empty()) return;
        if (small) {
            StartOfStep<std::int64_t>(l, s.first, minor, remainder);
        } else {
            StartOfStep<Int128>(l, s.first, minor, remainder);
        }
    }
    if (XMajor && l.minorDelta == 0) {
        // A horizontal run: one span of one row.
        const std::int64_t a = l.major0 + l.majorStep * s.first;
        const std::int64_t b = l.major0 + l.majorStep * s.last;
        Colour* row = bitmap.Row(static_cast<std::int32_t>(minor));
        FillPixelSpan(row, std::min(a, b), std::max(a, b) + 1, colour);
        return;
    }
    if (l.minorDelta >= 0) {
        WalkSteps<XMajor, true>(bitmap, colour, l, s, minor, remainder);
    } else {
        WalkSteps<XMajor, false>(bitmap, colour, l, s, minor, remainder);
    }
}

bool Inside(const Bitmap& b, RowRange rows, std::int64_t x, std::int64_t y) {
    return x >= 0 && y >= rows.Begin && x < b.Width() && y < rows.End;
}

// Products of offsets and counts stay below 2^62 when every coordinate is below this.
constexpr std::int64_t kSmallCoordinate = std::int64_t{1} << 28;

bool Small(std::int64_t v) { return v > -kSmallCoordinate && v < kSmallCoordinate; }

}  // namespace

void DrawLineWithoutEnd(Bitmap& bitmap, RowRange rows, Colour colour, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                        std::int64_t y1) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    rows = {std::max(rows.Begin, 0), std::min(rows.End, bitmap.Height())};
    if (bitmap.Width() <= 0 || rows.Begin >= rows.End) return;
    const bool whollyInside = Inside(bitmap, rows, x0, y0) && Inside(bitmap, rows, x1, y1);
    const bool small = Small(x0) && Small(y0) && Small(x1) && Small(y1);
    if (std::llabs(dx) >= std::llabs(dy)) {
        const AxisLine l{x0, dx > 0 ? 1 : -1, std::llabs(dx), y0, dy, 0, bitmap.Width(), rows.Begin, rows.End};
        DrawAxisLine<true>(bitmap, colour, l, whollyInside, small);
    } else {
        const AxisLine l{y0, dy > 0 ? 1 : -1, std::llabs(dy), x0, dx, rows.Begin, rows.End, 0, bitmap.Width()};
        DrawAxisLine<false>(bitmap, colour, l, whollyInside, small);
    }
}

}  // namespace tolescope
