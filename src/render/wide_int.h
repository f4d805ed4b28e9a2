// 128-bit integers and exact floor/ceiling division, for the few clipping products of
// 33-bit factors that do not fit 64 bits.
#pragma once

#include <cstdint>

namespace tolescope {

__extension__ typedef __int128 Int128;

// floor(a / b) and ceil(a / b) for any sign of b != 0.
template <typename Int>
constexpr Int FloorDiv(Int a, Int b) {
    Int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

template <typename Int>
constexpr Int CeilDiv(Int a, Int b) {
    Int q = a / b;
    if ((a % b != 0) && ((a < 0) == (b < 0))) ++q;
    return q;
}

}  // namespace tolescope
