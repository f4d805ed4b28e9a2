/*
 * Stores the two readings of a field text as one compact entry and rebuilds them from its index,
 * so that a record's 32-bit word need hold only that index.
 */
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
    // The copy below fills only the first kRealBytes of the value, so the variable is given a
    // value first.
    readings.Real.value = 0;
    std::memcpy(&readings.Real.value, entry.Real, kRealBytes);
    readings.Real.ok = entry.RealOk;
    readings.Integer.value = entry.Integer;
    readings.Integer.ok = entry.IntegerOk;
    return readings;
}

bool operator==(const FieldReadingPool& a, const FieldReadingPool& b) {
    if (a.size() != b.size()) return false;
    for (std::uint32_t k = 0; k < a.size(); ++k) {
        const FieldReadings x = a[k];
        const FieldReadings y = b[k];
        // Values are compared by their bytes, so a NaN equals an identical NaN while 0 and -0
        // differ.
        if (std::memcmp(&x.Real.value, &y.Real.value, FieldReadingPool::kRealBytes) != 0 || x.Real.ok != y.Real.ok ||
            x.Integer.value != y.Integer.value || x.Integer.ok != y.Integer.ok)
            return false;
    }
    return true;
}

}  // namespace tolescope
