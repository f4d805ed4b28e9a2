// FieldNumber: the number readings of one field text of a decoded block, read once when the
// block is decoded and packed in 32 bits.
//
// A field is read two ways, as ReadReal and as ReadInteger read its text (files/number_reader.h);
// both readings are kept, failure flags and failure values included. Nearly every field text is
// a plain decimal, "[+-]digits[.digits]" with one digit at least: its readings follow from its
// digits as a whole number, its count of decimals, its point and its sign, which fit in 32 bits
// and give back ReadReal's value by the same division its quick path makes. Any other text (an
// exponent, a blank, a failure, more than 24 bits of digits) is read by the number reader and its
// readings kept in a pool, the word then holding the pool's index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "files/number_reader.h"

namespace tolescope {

// Both readings of a field text, as the number reader gives them.
struct FieldReadings {
    RealReading Real;
    IntegerReading Integer;
};

// The readings of the texts that are not plain decimals, kept apart from the records: 16 bytes
// each where long double is the 80-bit extended real, whose padding is left out.
class FieldReadingPool {
public:
    std::uint32_t Add(const FieldReadings& readings);
    FieldReadings operator[](std::uint32_t k) const;
    std::size_t size() const { return entries_.size(); }
    std::size_t MemoryBytes() const { return entries_.capacity() * sizeof(Entry); }
    std::size_t UsedBytes() const { return entries_.size() * sizeof(Entry); }
    void clear() { entries_.clear(); }
    // Adds the readings of `other` after those held, in its order.
    void Append(const FieldReadingPool& other) { entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end()); }
    friend bool operator==(const FieldReadingPool& a, const FieldReadingPool& b);

private:
    static constexpr std::size_t kRealBytes =
        std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
    struct Entry {
        unsigned char Real[kRealBytes];
        bool RealOk;
        bool IntegerOk;
        std::int32_t Integer;
    };
    std::vector<Entry> entries_;
};

class FieldNumber {
public:
    FieldNumber() = default;

    // The readings of `text`, packed; a text that is not a plain decimal goes to `pool`.
    static FieldNumber Read(std::string_view text, FieldReadingPool& pool);
    // The word as it is stored in a record, and back.
    std::uint32_t Bits() const { return bits_; }
    static FieldNumber FromBits(std::uint32_t bits) {
        FieldNumber number;
        number.bits_ = bits;
        return number;
    }

    // Whether the readings are in the pool (the text is not a plain decimal).
    bool Pooled() const { return (bits_ & kPooledBit) != 0; }

    RealReading Real(const FieldReadingPool& pool) const {
        if (Pooled()) return pool[bits_ & kPoolIndexMask].Real;
        const long double magnitude = number_reader_detail::DecimalValue(Whole(), Decimals());
        return {Negative() ? -magnitude : magnitude, true};
    }

    IntegerReading Integer(const FieldReadingPool& pool) const {
        if (Pooled()) return pool[bits_ & kPoolIndexMask].Integer;
        // With a point the integer reading stops there, keeping the digits before it, unsigned.
        if (HasPoint()) return {static_cast<std::int32_t>(Whole() / kWholePowersOfTen[Decimals()]), false};
        const auto whole = static_cast<std::int32_t>(Whole());
        return {Negative() ? -whole : whole, true};
    }

private:
    static constexpr std::uint32_t kWholeBits = 24;
    static constexpr std::uint32_t kWholeMask = (1u << kWholeBits) - 1;
    static constexpr std::uint32_t kDecimalsShift = 24;  // 3 bits: a plain decimal of the widest
                                                         // field (7 bytes) has at most 6 decimals
    static constexpr std::uint32_t kPointBit = 1u << 27;
    static constexpr std::uint32_t kNegativeBit = 1u << 28;
    static constexpr std::uint32_t kPooledBit = 1u << 31;
    static constexpr std::uint32_t kPoolIndexMask = kPooledBit - 1;
    static constexpr std::uint32_t kMostDecimals = 7;
    static constexpr std::uint32_t kWholePowersOfTen[kMostDecimals + 1] = {1, 10, 100, 1000, 10000, 100000,
                                                                          1000000, 10000000};

    std::uint32_t Whole() const { return bits_ & kWholeMask; }
    std::uint32_t Decimals() const { return (bits_ >> kDecimalsShift) & 7u; }
    bool HasPoint() const { return (bits_ & kPointBit) != 0; }
    bool Negative() const { return (bits_ & kNegativeBit) != 0; }

    // The packed word of a plain decimal, false for any other text.
    static bool PackPlainDecimal(std::string_view text, std::uint32_t& bits);

    std::uint32_t bits_ = 0;
};

// Inline: the decoder packs every field of every line.
inline bool FieldNumber::PackPlainDecimal(std::string_view text, std::uint32_t& bits) {
    // Up to sixteen bytes the number reader takes its quick path, whose division is the one made
    // here: longer texts are left to it. Sixteen digits cannot wrap `whole`.
    if (text.empty() || text.size() > number_reader_detail::kQuickDigits) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') negative = text[i++] == '-';
    number_reader_detail::DecimalDigits scanned;
    if (!number_reader_detail::ScanDecimalDigits(text.substr(i), scanned)) return false;
    // Past 24 bits of digits, or without a digit, the text goes to the pool.
    if (scanned.Digits == 0 || scanned.Whole > kWholeMask || scanned.FractionDigits > kMostDecimals) return false;
    bits = static_cast<std::uint32_t>(scanned.Whole) | static_cast<std::uint32_t>(scanned.FractionDigits) << kDecimalsShift;
    if (scanned.HasPoint) bits |= kPointBit;
    if (negative) bits |= kNegativeBit;
    return true;
}

inline FieldNumber FieldNumber::Read(std::string_view text, FieldReadingPool& pool) {
    FieldNumber number;
    if (PackPlainDecimal(text, number.bits_)) return number;
    number.bits_ = kPooledBit | pool.Add({ReadReal(text), ReadInteger(text)});
    return number;
}

}  // namespace tolescope
