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
#include <cstdint>
#include <string_view>

#include "files/decoded_program.h"

namespace tolescope {

// From this length on, DecodeLineInto and DecodeLineFields read a line from its end.
inline constexpr std::size_t kLongLineBytes = 256;

// Decodes `line` (not a comment) into `block`, which holds no field, code or mode yet.
void DecodeLineFromTheEnd(std::string_view line, DecodedLineFields& block);

// The steps of DecodeLineFromTheEnd, for a line read in pieces (shared_line.h). What a piece's
// reading decided: which fields, whether the code and the mode, and whether it holds a W.
struct PieceReading {
    DecodedLineFields Block;
    std::uint32_t Decided = 0;
    bool AnyW = false;
};
// Reads the words of `line` that start in bytes [begin, end) from the last into `reading`,
// which holds nothing yet; `next` is where the word after them starts (the first word letter
// from `end` on, or the line's end).
void ReadPieceFromTheEnd(std::string_view line, std::size_t begin, std::size_t end, std::size_t next,
                         PieceReading& reading);
// Takes into `later` what `earlier`, a piece before it, decided and it did not.
void TakeFromPieceBefore(const PieceReading& earlier, PieceReading& later);
// The line's decoding once every piece was taken: `reading` read them all.
void FinishPieces(const PieceReading& reading, DecodedLineFields& block);

}  // namespace tolescope
