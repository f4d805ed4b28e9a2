#include "render/hit_shape_cache.h"

#include <cmath>

namespace tolescope::drawing_detail {

namespace {

// Whether `slot` has an entry of its own; the entries are those of its list from now on.
bool KeptByShape(HitShapeCache& cache, const ShapeSlot& slot) {
    if (slot.List == nullptr || slot.Id >= HitShapeCache::kKeptShapes) return false;
    if (cache.List != slot.List || cache.Generation != slot.Generation) {
        cache.List = slot.List;
        cache.Generation = slot.Generation;
        cache.Round.clear();
        cache.Turned.clear();
        cache.KeptVertices = 0;
    }
    if (slot.Id >= cache.Round.size()) {
        cache.Round.resize(slot.Id + 1);
        cache.Turned.resize(slot.Id + 1);
    }
    return true;
}

bool SameSlot(const ShapeSlot& a, const ShapeSlot& b) {
    return a.List == b.List && a.Generation == b.Generation && a.Id == b.Id;
}

// The shared entries are the last shape's without an entry of its own (a round outline is
// that of its radius and vertex count alone, checked at each use).
void TakeSharedEntries(HitShapeCache& cache, const ShapeSlot& slot) {
    if (SameSlot(cache.SharedSlot, slot)) return;
    cache.SharedSlot = slot;
    cache.SharedTurned.Valid = false;
    cache.SharedTurned.Count = SIZE_MAX;
}

// Whether an entry of a shape's own that holds `held` vertices may be made again with `count`
// (HitShapeCache::kMostKeptVertices); when it may, the count is taken. Its old outline goes
// either way: an entry the budget refuses is left empty, not holding a large outline.
template <typename Entry>
bool TakeRoom(HitShapeCache& cache, Entry& entry, std::size_t held, std::size_t count) {
    cache.KeptVertices -= held;
    entry = Entry{};
    if (cache.KeptVertices + count > HitShapeCache::kMostKeptVertices) return false;
    cache.KeptVertices += count;
    return true;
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

RoundOutline& RoundOutlineFor(HitShapeCache& cache, const ShapeSlot& slot, std::int32_t r, std::size_t n, bool stamps) {
    RoundOutline* own = nullptr;
    if (KeptByShape(cache, slot)) {
        RoundOutline& kept = cache.Round[slot.Id];
        if ((kept.Count == n && kept.Radius == r) || TakeRoom(cache, kept, kept.Count, n)) own = &kept;
    }
    if (own == nullptr) TakeSharedEntries(cache, slot);
    RoundOutline& e = own != nullptr ? *own : cache.SharedRound;
    if (e.Count == n && e.Radius == r) {
        if (stamps && !e.Stamps.Prepared) PrepareRoundStamps(e.Stamps, r, e.Dx, e.Dy);
        return e;
    }
    MakeRoundOutline(e, r, n, stamps);
    return e;
}

TurnedOutline& TurnedOutlineFor(HitShapeCache& cache, const ShapeSlot& slot, const std::array<long double, 3>& key,
                                std::size_t count) {
    TurnedOutline* own = nullptr;
    if (KeptByShape(cache, slot)) {
        TurnedOutline& kept = cache.Turned[slot.Id];
        // The key is checked too: the slot only chooses the entry, so that no entry can serve
        // another shape whatever lists come and go.
        if (kept.Valid && kept.Count == count && kept.Key == key) return kept;
        if (TakeRoom(cache, kept, kept.Count, count)) own = &kept;
    }
    if (own == nullptr) TakeSharedEntries(cache, slot);
    TurnedOutline& e = own != nullptr ? *own : cache.SharedTurned;
    if (e.Valid && e.Count == count && e.Key == key) return e;
    e.Valid = false;
    e.Key = key;
    e.Count = count;
    e.QuickMade = false;
    e.ExactMade = false;
    return e;
}

}  // namespace tolescope::drawing_detail
