#include "render/hit_shape_cache.h"

#include <cmath>
#include <cstring>

namespace tolescope::drawing_detail {

namespace {

// A slot of the ring's index for `key` and `count`, from the bytes that hold their values (an
// x86 extended real fills ten of its sixteen, the rest being padding of any content). Keys
// equal in value but not in bits (0 and -0) may take two slots: a miss only makes the outline
// afresh, which gives the very values a hit would.
std::size_t OutlineIndexSlot(const std::array<long double, 3>& key, std::size_t count) {
    constexpr std::size_t kValueBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
    std::uint64_t mixed = count;
    for (const long double value : key) {
        std::array<unsigned char, sizeof(long double)> bytes{};
        std::memcpy(bytes.data(), &value, kValueBytes);
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, bytes.data(), sizeof low);
        std::memcpy(&high, bytes.data() + sizeof low, sizeof bytes - sizeof low);
        mixed = (mixed ^ low ^ (high << 48)) * 0x9E3779B97F4A7C15ull;
    }
    return static_cast<std::size_t>(mixed >> 58) % OutlineRing<TurnedOutline>::kIndexSize;
}

}  // namespace

void MakeRoundOutline(RoundOutline& e, std::int32_t r, std::size_t n, bool stamps) {
    e.Radius = r;
    e.Count = n;
    e.Dx.resize(n);
    e.Dy.resize(n);
    const double step = static_cast<double>(kTwoPi / static_cast<long double>(n));  // held as a double
    for (std::size_t i = 0; i < n; ++i) {
        const long double angle = static_cast<long double>(i) * step;
        e.Dx[i] = std::cos(angle) * r;
        e.Dy[i] = std::sin(angle) * r;
    }
    if (stamps) {
        PrepareRoundStamps(e.Stamps, r, e.Dx, e.Dy);
    } else {
        e.Stamps = RoundStamps{};
    }
}

RoundOutline& RoundOutlineFor(HitShapeCache& cache, std::int32_t r, std::size_t n, bool stamps) {
    for (RoundOutline& e : cache.Round.Entries) {
        if (e.Count == n && e.Radius == r) {
            if (stamps && !e.Stamps.Prepared) PrepareRoundStamps(e.Stamps, r, e.Dx, e.Dy);
            return e;
        }
    }
    RoundOutline& e = cache.Round.Replace();
    MakeRoundOutline(e, r, n, stamps);
    return e;
}

TurnedOutline& TurnedOutlineFor(OutlineRing<TurnedOutline>& ring, const std::array<long double, 3>& key,
                                std::size_t count) {
    const auto matches = [&](const TurnedOutline& e) { return e.Valid && e.Key == key && e.Count == count; };
    if (matches(ring.Entries[ring.Last])) return ring.Entries[ring.Last];
    std::uint8_t& slot = ring.Index[OutlineIndexSlot(key, count)];
    if (matches(ring.Entries[slot])) {
        ring.Last = slot;
        return ring.Entries[slot];
    }
    ring.Last = ring.Next;
    slot = static_cast<std::uint8_t>(ring.Next);
    TurnedOutline& e = ring.Replace();
    e.Valid = false;
    e.Key = key;
    e.Count = count;
    e.QuickMade = false;
    e.ExactMade = false;
    return e;
}

}  // namespace tolescope::drawing_detail
