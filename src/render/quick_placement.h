// World-to-pixel placement in doubles that gives exactly the pixels of ViewMapping's extended
// path (PixelX, PixelY), or says that it cannot, in which case the caller takes the extended
// path. Contract: for an outline point o' given in doubles at most Slack from the exact point
// o, of magnitude at most Reach, at a centre c, the quick value P lies within Bound of the
// extended value V; when no whole number lies within Bound of P, Trunc(P) is the extended
// pixel, and when P lies farther than Bound past +-2^31 the extended pixel is the pixel
// range's end on that side (for figures whose magnitudes keep every sum a finite double). P
// near a whole number, 2^30 <= |P| <= 2^31 + Bound, anything not finite and a scale that is
// not a moderate normal double take the extended path. The bound and why it holds:
// docs/rendering-exactness.md (quick placement).
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/maths.h"
#include "render/pixel_point.h"
#include "render/pixel_math.h"
#include "render/view_mapping.h"

namespace tolescope {

inline constexpr double kQuickRelativeBound = 0x1p-47;

// The view's values as doubles, worked out once per view.
struct QuickView {
    double Scale = 0;
    double AbsScale = 0;
    double OriginX = 0;
    double RowBase = 0;      // double(H / S) + Oy, rounded
    double ColumnReach = 0;  // |Ox|
    double RowReach = 0;     // |H / S| + |Oy|
    bool Usable = false;
};

inline QuickView QuickViewOf(const ViewMapping& view) {
    QuickView quick;
    quick.Scale = ToDouble(view.Scale);
    quick.AbsScale = std::fabs(quick.Scale);
    quick.OriginX = static_cast<double>(view.OriginX);  // a double to begin with: exact
    const double originY = static_cast<double>(view.OriginY);
    const double heightOverScale = ToDouble(view.HeightOverScale);
    quick.RowBase = heightOverScale + originY;
    quick.ColumnReach = std::fabs(quick.OriginX);
    quick.RowReach = std::fabs(heightOverScale) + std::fabs(originY);
    quick.Usable = quick.AbsScale >= 0x1p-900 && quick.AbsScale <= 0x1p900 && std::isfinite(quick.RowReach);
    return quick;
}

// One figure at its centre: P = (o' + ColumnBase) * Scale and (RowBase - o') * Scale, exact
// within ColumnBound and RowBound for every outline point of magnitude at most `reach` given
// at most `slack` from its exact value.
struct QuickPlacement {
    double Scale = 0;
    double ColumnBase = 0;
    double RowBase = 0;
    double ColumnBound = std::numeric_limits<double>::infinity();
    double RowBound = std::numeric_limits<double>::infinity();
    // Every sum o + c of the figure a finite double (its reach and the centre below 2^1000):
    // the extended pixel of a value far past the pixel range is that range's end.
    bool ColumnSaturates = false;
    bool RowSaturates = false;
};

inline QuickPlacement QuickPlacementAt(const QuickView& view, const WorldPoint& centre, double reach, double slack) {
    QuickPlacement place;
    if (!view.Usable) return place;  // infinite bounds: every pixel takes the extended path
    const double cx = ToDouble(centre.X);
    const double cy = ToDouble(centre.Y);
    place.Scale = view.Scale;
    place.ColumnBase = cx - view.OriginX;
    place.RowBase = view.RowBase - cy;
    const double columnReach = reach + std::fabs(cx) + view.ColumnReach + 1;
    const double rowReach = reach + std::fabs(cy) + view.RowReach + 1;
    place.ColumnBound = view.AbsScale * (kQuickRelativeBound * columnReach + 2 * slack);
    place.RowBound = view.AbsScale * (kQuickRelativeBound * rowReach + 2 * slack);
    place.ColumnSaturates = columnReach + slack < 0x1p1000;
    place.RowSaturates = rowReach + slack < 0x1p1000;
    return place;
}

inline constexpr double kLargestDouble = std::numeric_limits<double>::max();

// Trunc(p) in `pixel`, and true, when every value within `bound` of p truncates to it; with
// `saturates`, also the range's end when every value within `bound` of p lies past it.
inline bool QuickTrunc(double p, double bound, bool saturates, std::int32_t& pixel) {
    const double magnitude = std::fabs(p);
    if (magnitude < 0x1p30) {
        const std::int32_t whole = static_cast<std::int32_t>(p);
        const double fraction = std::fabs(p - static_cast<double>(whole));
        pixel = whole;
        return fraction > bound && fraction + bound < 1;
    }
    if (!saturates || !(magnitude <= kLargestDouble)) return false;  // also NaN
    if (p - bound > 0x1p31) {
        pixel = kMaxPixel;
        return true;
    }
    if (p + bound < -0x1p31) {
        pixel = kMinPixel;
        return true;
    }
    return false;
}

inline bool QuickColumn(const QuickPlacement& place, double outlineX, std::int32_t& pixel) {
    return QuickTrunc((outlineX + place.ColumnBase) * place.Scale, place.ColumnBound, place.ColumnSaturates, pixel);
}

inline bool QuickRow(const QuickPlacement& place, double outlineY, std::int32_t& pixel) {
    return QuickTrunc((place.RowBase - outlineY) * place.Scale, place.RowBound, place.RowSaturates, pixel);
}

// QuickColumn and QuickRow of n points into `pixels`, without a branch per point, for values
// within the pixel range: true when every pixel is settled, else the caller settles each point
// again (the pixels of unsettled ones are meaningless), past the range's ends too. The same
// operations as QuickTrunc on the same values, a column and a row side by side (SSE2).
inline bool QuickPlaceAll(const QuickPlacement& place, const double* x, const double* y, std::size_t n,
                          PixelPoint* pixels) {
#if defined(__SSE2__)
    const __m128d base = _mm_set_pd(place.RowBase, place.ColumnBase);
    const __m128d negateRow = _mm_set_pd(-0.0, 0.0);
    const __m128d scale = _mm_set1_pd(place.Scale);
    const __m128d bound = _mm_set_pd(place.RowBound, place.ColumnBound);
    const __m128d limit = _mm_set1_pd(0x1p30);
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
    int settled = 3;
    for (std::size_t i = 0; i < n; ++i) {
        const __m128d point = _mm_xor_pd(_mm_set_pd(y[i], x[i]), negateRow);
        const __m128d p = _mm_mul_pd(_mm_add_pd(point, base), scale);
        const __m128d inRange = _mm_cmplt_pd(_mm_and_pd(p, magnitude), limit);  // false for NaN
        const __m128d safe = _mm_and_pd(p, inRange);
        const __m128i whole = _mm_cvttpd_epi32(safe);
        const __m128d fraction = _mm_and_pd(_mm_sub_pd(safe, _mm_cvtepi32_pd(whole)), magnitude);
        const __m128d clear = _mm_and_pd(_mm_cmpgt_pd(fraction, bound), _mm_cmplt_pd(_mm_add_pd(fraction, bound), one));
        settled &= _mm_movemask_pd(_mm_and_pd(inRange, clear));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels + i), whole);
    }
    return settled == 3;
#else
    bool settled = true;
    for (std::size_t i = 0; i < n; ++i) {
        settled &= QuickTrunc((x[i] + place.ColumnBase) * place.Scale, place.ColumnBound, false, pixels[i].x) &
                   QuickTrunc((place.RowBase - y[i]) * place.Scale, place.RowBound, false, pixels[i].y);
    }
    return settled;
#endif
}

}  // namespace tolescope
