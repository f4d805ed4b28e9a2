#include "render/round_stamps.h"

#include <algorithm>
#include <cmath>

#include "render/pixel_math.h"

namespace tolescope {

namespace {

constexpr long double kHalfMargin = 0x1p-24L;
constexpr std::int32_t kOffsetLimit = 1 << 29;
// Stamps for the usual hit sizes only: a few rows of runs, quicker to paint than a polygon.
constexpr std::int32_t kStampRadiusLimit = 64;
constexpr std::size_t kMaxVarying = 16;
constexpr std::size_t kMaxStamps = 8;

bool NearHalf(long double d) { return std::fabs(d - std::floor(d) - 0.5L) <= kHalfMargin; }

// The stamp of the polygon whose coordinates close to a half are rounded up where `pattern`
// has a bit.
void MakeRoundStamp(RoundStamp& stamp, const RoundStamps& stamps, std::uint32_t pattern, std::int32_t rowStride) {
    std::vector<PixelPoint> vertices(stamps.Base.size() / 2);
    for (std::size_t k = 0; k < vertices.size(); ++k) vertices[k] = {stamps.Base[2 * k], stamps.Base[2 * k + 1]};
    for (std::size_t j = 0; j < stamps.Varying.size(); ++j) {
        const std::uint32_t i = stamps.Varying[j];
        const std::int32_t up = static_cast<std::int32_t>((pattern >> j) & 1u);
        (i % 2 == 0 ? vertices[i / 2].x : vertices[i / 2].y) += up;
    }
    stamp.Pattern = pattern;
    PolygonScratch scratch;
    MakePixelStamp(stamp.Pixels, vertices, {0, 0}, rowStride, scratch);
}

}  // namespace

void PrepareRoundStamps(RoundStamps& stamps, std::int32_t r, const std::vector<long double>& dx,
                        const std::vector<long double>& dy) {
    stamps = RoundStamps{};
    stamps.Prepared = true;
    if (r < 0 || r > kStampRadiusLimit || dx.empty() || dx.size() != dy.size()) return;
    stamps.Base.resize(2 * dx.size());
    for (std::size_t i = 0; i < 2 * dx.size(); ++i) {
        const long double d = i % 2 == 0 ? dx[i / 2] : dy[i / 2];
        if (NearHalf(d)) {
            if (stamps.Varying.size() == kMaxVarying) return;
            stamps.Varying.push_back(static_cast<std::uint32_t>(i));
            stamps.VaryingOffset.push_back(d);
            stamps.Base[i] = static_cast<std::int32_t>(std::floor(d));
        } else {
            stamps.Base[i] = RoundToPixel(d);
        }
    }
    stamps.Usable = true;
}

bool PaintRoundStamp(Canvas& canvas, RoundStamps& stamps, std::int32_t cx, std::int32_t cy) {
    if (!stamps.Usable) return false;
    if (cx <= -kOffsetLimit || cx >= kOffsetLimit || cy <= -kOffsetLimit || cy >= kOffsetLimit) return false;
    // RoundToPixel(offset + c) - c - base, kept in the extended type: the sum is far inside the
    // 32-bit range, where RoundToPixel is NearestWhole, and the difference of two whole numbers
    // below 2^31 is exact; comparing it spares the conversion to an integer through memory.
    std::uint32_t pattern = 0;
    for (std::size_t j = 0; j < stamps.Varying.size(); ++j) {
        const std::uint32_t i = stamps.Varying[j];
        const std::int32_t c = i % 2 == 0 ? cx : cy;
        const long double up = pixel_math_detail::NearestWhole(stamps.VaryingOffset[j] + c) -
                               static_cast<long double>(std::int64_t{c} + stamps.Base[i]);
        if (up == 1) {
            pattern |= 1u << j;
        } else if (up != 0) {
            return false;
        }
    }
    RoundStamp* stamp = nullptr;
    for (RoundStamp& s : stamps.Stamps) {
        if (s.Pattern == pattern) stamp = &s;
    }
    if (stamp == nullptr) {
        // Made from the outline's second hit on, so that a size drawn once costs no more than before.
        if (++stamps.Uses < 2 || stamps.Stamps.size() == kMaxStamps) return false;
        stamp = &stamps.Stamps.emplace_back();
        MakeRoundStamp(*stamp, stamps, pattern, canvas.Width());
    } else if (stamp->Pixels.RowStride != canvas.Width()) {
        MakeRoundStamp(*stamp, stamps, pattern, canvas.Width());  // a bitmap of another width
    }
    const PixelStamp& pixels = stamp->Pixels;
    if (cx + pixels.Left < 0 || cx + pixels.Right >= canvas.Width()) return false;
    const RowRange band = canvas.Band();
    if (cy + pixels.Bottom < band.Begin || cy + pixels.Top >= band.End) return true;  // nothing on the band
    PaintPixelStamp(canvas.Pixels(), pixels, cx, cy, band, canvas.BrushColour, canvas.PenColour);
    return true;
}

}  // namespace tolescope
