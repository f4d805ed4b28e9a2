// One line of many megabytes, its check, cleaning and decoding shared among threads.
//
// The loader and the decoder share their work out by lines; a program can be one line of a
// gigabyte. Such a line is cut into pieces, one thread each:
// - its refused character is the first one any piece finds;
// - the cleaning's rules reach across no byte that is no digit, nor across a digit after one
//   that is neither a zero nor a point, so pieces cut there are cleaned each in place, then
//   moved together (the tool-call rule, which looks at the whole line, is the caller's);
// - each piece is read from its end (long_line_decoder.h), its last word running on to the
//   first word letter of the pieces after it, and the line's fields, code and mode are those
//   of the last piece that gives them.
// Each gives what the one-thread form gives (line_cleaning.h, DecodeLineFromTheEnd); with one
// piece it is that form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/decoded_program.h"

namespace tolescope {

// From this length on, with more than one thread, a line is shared among the threads.
inline constexpr std::size_t kSharedLineBytes = std::size_t{8} << 20;

inline bool ShareLine(std::size_t length, std::size_t threads) {
    return threads > 1 && length >= kSharedLineBytes;
}

// The loader's and the decoder's forms: the line shared among `threads` when ShareLine says so,
// the one-thread form otherwise.
std::size_t FindRefusedCharacterOnThreads(std::string_view line, std::size_t threads);
std::size_t DropSpacesAndZeroFractionsOnThreads(std::string_view raw, char* out, std::size_t threads);
void DecodeLineOnThreads(std::string_view line, DecodedLineFields& block, std::size_t threads);

// Where the pieces of `line` begin (0 first): at most `pieces`, the k-th at the first place i
// from line.size() * k / pieces on that `cutsBefore(line, i)` accepts, when there is one before
// the next such mark; searched on the threads.
std::vector<std::size_t> CutLineBefore(std::string_view line, std::size_t pieces,
                                       bool (*cutsBefore)(std::string_view, std::size_t));

// FindRefusedCharacter (line_cleaning.h) on `pieces` threads.
std::size_t FindRefusedCharacterInPieces(std::string_view line, std::size_t pieces);
// DropSpacesAndZeroFractions (line_cleaning.h) on `pieces` threads: `out` is at or before
// raw.data(), and the raw text is written over.
std::size_t DropSpacesAndZeroFractionsInPieces(std::string_view raw, char* out, std::size_t pieces);
// DecodeLineFromTheEnd (long_line_decoder.h) on `pieces` threads.
void DecodeLineInPieces(std::string_view line, DecodedLineFields& block, std::size_t pieces);

}  // namespace tolescope
