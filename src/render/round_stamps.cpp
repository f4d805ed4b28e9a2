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

void MakeStamp(RoundStamp& stamp, const std::vector<PixelPoint>& vertices) {
    stamp.Left = stamp.Right = vertices[0].x;
    stamp.Top = stamp.Bottom = vertices[0].y;
    for (const PixelPoint& p : vertices) {
        stamp.Left = std::min(stamp.Left, p.x);
        stamp.Right = std::max(stamp.Right, p.x);
        stamp.Top = std::min(stamp.Top, p.y);
        stamp.Bottom = std::max(stamp.Bottom, p.y);
    }
    constexpr Colour kUntouched = 0, kBrush = 1, kPen = 2;
    Canvas local(stamp.Right - stamp.Left + 1, stamp.Bottom - stamp.Top + 1);
    Bitmap& pixels = local.Pixels();
    for (std::int32_t y = 0; y < local.Height(); ++y) std::fill(pixels.Row(y), pixels.Row(y) + local.Width(), kUntouched);
    std::vector<PixelPoint> moved(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        moved[i] = {vertices[i].x - stamp.Left, vertices[i].y - stamp.Top};
    }
    local.BrushColour = kBrush;
    local.PenColour = kPen;
    local.Polygon(moved);
    stamp.Runs.clear();
    for (std::int32_t y = 0; y < local.Height(); ++y) {
        const Colour* row = pixels.Row(y);
        for (std::int32_t x = 0; x < local.Width();) {
            const Colour role = row[x];
            std::int32_t end = x + 1;
            while (end < local.Width() && row[end] == role) ++end;
            if (role != kUntouched) {
                stamp.Runs.push_back({y + stamp.Top, x + stamp.Left, end - 1 + stamp.Left, role == kPen});
            }
            x = end;
        }
    }
}

}  // namespace

void PrepareRoundStamps(RoundStamps& stamps, std::int32_t r, const std::vector<long double>& dx,
                        const std::vector<long double>& dy) {
    stamps = RoundStamps{};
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
    std::uint32_t pattern = 0;
    for (std::size_t j = 0; j < stamps.Varying.size(); ++j) {
        const std::uint32_t i = stamps.Varying[j];
        const std::int32_t c = i % 2 == 0 ? cx : cy;
        const std::int32_t up = RoundToPixel(stamps.VaryingOffset[j] + c) - c - stamps.Base[i];
        if (up != 0 && up != 1) return false;
        pattern |= static_cast<std::uint32_t>(up) << j;
    }
    const RoundStamp* stamp = nullptr;
    for (const RoundStamp& s : stamps.Stamps) {
        if (s.Pattern == pattern) stamp = &s;
    }
    if (stamp == nullptr) {
        // Made from the outline's second hit on, so that a size drawn once costs no more than before.
        if (++stamps.Uses < 2 || stamps.Stamps.size() == kMaxStamps) return false;
        std::vector<PixelPoint> vertices(stamps.Base.size() / 2);
        for (std::size_t k = 0; k < vertices.size(); ++k) vertices[k] = {stamps.Base[2 * k], stamps.Base[2 * k + 1]};
        for (std::size_t j = 0; j < stamps.Varying.size(); ++j) {
            const std::uint32_t i = stamps.Varying[j];
            const std::int32_t up = static_cast<std::int32_t>((pattern >> j) & 1u);
            (i % 2 == 0 ? vertices[i / 2].x : vertices[i / 2].y) += up;
        }
        RoundStamp& made = stamps.Stamps.emplace_back();
        made.Pattern = pattern;
        MakeStamp(made, vertices);
        stamp = &made;
    }
    if (cx + stamp->Left < 0 || cy + stamp->Top < 0 || cx + stamp->Right >= canvas.Width() ||
        cy + stamp->Bottom >= canvas.Height()) {
        return false;
    }
    Bitmap& pixels = canvas.Pixels();
    const Colour brush = canvas.BrushColour;
    const Colour pen = canvas.PenColour;
    for (const StampRun& run : stamp->Runs) {
        Colour* row = pixels.Row(cy + run.Row) + cx;
        std::fill(row + run.First, row + run.Last + 1, run.Pen ? pen : brush);
    }
    return true;
}

}  // namespace tolescope
