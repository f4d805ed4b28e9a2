#include "files/field_number.h"

#include <cstring>

namespace tolescope {

std::uint32_t FieldReadingPool::Add(const FieldReadings& readings) {
    Entry entry{};
    std::memcpy(entry.Real, &readings.Real.value, kRealBytes);
    entry.RealOk = readings.Real.ok;
    entry.IntegerOk = readings.Integer.ok;
    entry.Integer = readings.Integer.value;
    entries_.push_back(entry);
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

FieldReadings FieldReadingPool::operator[](std::uint32_t k) const {
    const Entry& entry = entries_[k];
    FieldReadings readings;
    readings.Real.value = 0;
    std::memcpy(&readings.Real.value, entry.Real, kRealBytes);
    readings.Real.ok = entry.RealOk;
    readings.Integer.value = entry.Integer;
    readings.Integer.ok = entry.IntegerOk;
    return readings;
}

bool FieldNumber::PackPlainDecimal(std::string_view text, std::uint32_t& bits) {
    // Up to sixteen bytes the number reader takes its quick path, whose division is the one made
    // here: longer texts are left to it. Sixteen digits cannot wrap `whole`.
    if (text.empty() || text.size() > number_reader_detail::kQuickDigits) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') negative = text[i++] == '-';
    std::uint64_t whole = 0;
    std::size_t digits = 0;
    std::size_t point = text.size();  // none met yet
    for (; i < text.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
        if (digit < 10) {
            whole = whole * 10 + digit;
            ++digits;
        } else if (text[i] == '.' && point == text.size()) {
            point = i;
        } else {
            return false;
        }
    }
    const std::size_t decimals = point == text.size() ? 0 : text.size() - point - 1;
    // Past 24 bits of digits, or without a digit, the text goes to the pool.
    if (digits == 0 || whole > kWholeMask || decimals > kMostDecimals) return false;
    bits = static_cast<std::uint32_t>(whole) | static_cast<std::uint32_t>(decimals) << kDecimalsShift;
    if (point != text.size()) bits |= kPointBit;
    if (negative) bits |= kNegativeBit;
    return true;
}

FieldNumber FieldNumber::Read(std::string_view text, FieldReadingPool& pool) {
    FieldNumber number;
    if (PackPlainDecimal(text, number.bits_)) return number;
    number.bits_ = kPooledBit | pool.Add({ReadReal(text), ReadInteger(text)});
    return number;
}

}  // namespace tolescope
