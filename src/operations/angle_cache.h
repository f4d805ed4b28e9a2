// The cosine and sine of the angles the operations place hits at, kept for angles met again.
//
// A program punches the same figures over and over (a bolt circle in every part of a layout,
// the same nibbled arc on every part), and each of their angles costs a long double cosine and
// sine, the dearest step of placing a hit. The cache keeps the last few angles by their exact
// value (every bit, so 0 and -0 are two angles): what it gives is what std::cos and std::sin
// give for that very value. The sets are of fixed size and the series of
// SeriesTurn grows to the longest met; nothing in either is ever out of date.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "render/maths.h"

namespace tolescope {

class AngleCache {
public:
    // cos and sin of `radians`, as std::cos(radians) and std::sin(radians).
    Rotation Turn(long double radians) {
        const Key key = KeyOf(radians);
        Set& set = sets_[SetOf(key)];
        for (std::size_t way = 0; way < kWays; ++way) {
            if (set.Filled[way] && set.Angle[way] == key) {
                set.Newest = static_cast<std::uint8_t>(way);
                return set.Value[way];
            }
        }
        // The angle met less lately gives way.
        const std::size_t way = set.Newest == 0 ? 1 : 0;
        set.Filled[way] = true;
        set.Angle[way] = key;
        set.Value[way] = Rotation{std::cos(radians), std::sin(radians)};
        set.Newest = static_cast<std::uint8_t>(way);
        return set.Value[way];
    }

    // Turn(radians) for the `index`-th angle of a series (the hits of a bolt circle or an
    // arc, each angle worked out from its index). A series met again (a macro called in a
    // loop, the same pattern in every part) finds its angles by index, each checked against
    // the exact value: a pattern of thousands of hits would push itself out of the sets. An
    // index holding another series' angle asks the sets.
    Rotation SeriesTurn(long double radians, std::size_t index) {
        if (index >= kSeriesEntries) return Turn(radians);
        if (index >= series_.size()) series_.resize(index + 1);
        SeriesEntry& entry = series_[index];
        const Key key = KeyOf(radians);
        if (!entry.Filled || entry.Angle != key) {
            // Patterns of other angles met in turn (a circle, then an arc) share the indices:
            // their angles are still in the sets.
            entry.Filled = true;
            entry.Angle = key;
            entry.Value = Turn(radians);
        }
        return entry.Value;
    }

private:
    // The bytes that hold the value: an x86 extended real fills ten of its sixteen, the rest
    // being padding of any content, which the key leaves at zero.
    static constexpr std::size_t kValueBytes =
        std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
    using Key = std::array<unsigned char, sizeof(long double)>;
    // Two angles a set, so that two angles a program keeps using in turn rarely push each
    // other out: a few dozen angles (a program's figures) stay in the cache together.
    static constexpr std::size_t kWays = 2;
    static constexpr std::size_t kSets = 64;
    struct Set {
        std::array<Key, kWays> Angle{};
        std::array<Rotation, kWays> Value{};
        std::array<bool, kWays> Filled{};
        std::uint8_t Newest = 0;
    };

    static Key KeyOf(long double radians) {
        static_assert(kValueBytes >= sizeof(std::uint64_t) && kValueBytes <= sizeof(long double));
        Key key{};
        std::memcpy(key.data(), &radians, kValueBytes);
        return key;
    }
    static std::size_t SetOf(const Key& key) {
        std::uint64_t mixed = 0;
        std::memcpy(&mixed, key.data(), sizeof mixed);
        for (std::size_t k = sizeof mixed; k < kValueBytes; ++k) mixed ^= std::uint64_t{key[k]} << (8 * (k % 8));
        return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15ull) >> 58);  // 64 sets
    }

    std::array<Set, kSets> sets_{};

    // Indices beyond this (some 800 kB of entries) take the sets.
    static constexpr std::size_t kSeriesEntries = 16384;
    struct SeriesEntry {
        Key Angle{};
        Rotation Value{};
        bool Filled = false;
    };
    std::vector<SeriesEntry> series_;  // grown to the longest series met
};

}  // namespace tolescope
