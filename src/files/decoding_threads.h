// Decoding a long program on several threads.
//
// A line's record follows from its text alone, so the lines are cut into consecutive parts, one
// thread each, and every part is read twice: once to count its records' words, then, each part
// knowing where its words begin from the counts of the parts before, once more to write its
// records in place. The list is word for word the one the decoder's own loop builds (decoder.cpp),
// readings pooled in the same order: the tests compare both. The decoding itself costs about
// as much as the system's handing out the list's fresh pages, and both are shared out.
#pragma once

#include <cstddef>

#include "files/decoded_program.h"
#include "files/line_list.h"

namespace tolescope {

// Below this many lines a thread of its own costs more than it saves.
inline constexpr std::size_t kLeastLinesPerDecodingThread = std::size_t{1} << 16;

// Whether DecodeBlocks shares `lines` lines among `threads` threads.
inline bool UseDecodingThreads(std::size_t lines, std::size_t threads) {
    return threads > 1 && lines >= 2 * kLeastLinesPerDecodingThread;
}

// Appends to `list` (holding no record) the records of `lines` up to the first line the decoder
// cannot read, on at most `threads` threads, each of `leastLines` lines at least; returns the
// number of lines decoded.
std::size_t DecodeOnThreads(const LineSpan& lines, std::size_t threads, DecodedBlockList& list,
                            std::size_t leastLines = kLeastLinesPerDecodingThread);

}  // namespace tolescope
