// The check of a packed record against the field texts it was made from: what the tests and
// fuzz targets compare, the texts read by the number reader being the reference.
#pragma once

#include <string>
#include <string_view>

#include "files/decoded_program.h"

namespace tolescope {

// True when both readings are the same: values (the sign of a zero included) and flags.
bool SameReading(const RealReading& a, const RealReading& b);
bool SameReading(const IntegerReading& a, const IntegerReading& b);

// Empty when `block` reads as `texts` do (code, mode, every field: given or not, its readings
// as ReadReal and ReadInteger give them, its key as ShortTextKey gives it), else the first
// difference.
std::string DecodedBlockDifference(const DecodedBlock& block, const DecodedBlockTexts& texts);

}  // namespace tolescope
