// The decoding of a long line from its last word back.
//
// Every field of a line is the one its last word of that letter gives (an empty value clears
// it), the code that of its last G, U, V, M or B word ("W" when there is none but a W), the mode
// that of its last G90 or G91: read from the end, only the last word of each kind needs
// decoding, the others a look at their letter. A line of a million words then costs about
// what reading its bytes costs. The same fields as the decoder's reading in order
// (DecodeLineInOrder, decoder.h), which stays the reference.
#pragma once

#include <cstddef>
#include <string_view>

#include "files/decoded_program.h"

namespace tolescope {

// From this length on, DecodeLineInto and DecodeLineFields read a line from its end.
inline constexpr std::size_t kLongLineBytes = 256;

// Decodes `line` (not a comment) into `block`, which holds no field, code or mode yet.
void DecodeLineFromTheEnd(std::string_view line, DecodedLineFields& block);

}  // namespace tolescope
