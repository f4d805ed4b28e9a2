// The block decoder: program lines to one DecodedBlock per line (decoded_program.h).
//
// Relies on the line cleaner: no spaces, repeated tool calls dropped. A line is read when it
// is empty (a record with every field empty), a comment (a whole line in brackets, also an
// empty record) or begins with a word letter. At the first line it cannot read, decoding ends
// with the message "Ligne N non reconnue : TEXT"; the lines before it keep their records.
// Guarantees its readers that record k has Index k and comes from ProgramLines[k].
#pragma once

#include <array>
#include <string_view>

#include <cstdint>
#include <string>
#include <string_view>

#include "files/message_sink.h"
#include "files/program_data.h"

namespace tolescope {

namespace decoder_detail {
constexpr std::array<bool, 256> MakeWordLetters() {
    std::array<bool, 256> letters{};
    for (const char c : std::string_view("ABCDFGIJKMPQTUVWXY")) letters[static_cast<unsigned char>(c)] = true;
    return letters;
}
inline constexpr std::array<bool, 256> kWordLetters = MakeWordLetters();
}  // namespace decoder_detail

// The letters that start a word; every other character belongs to the word before it.
inline bool IsWordLetter(char c) { return decoder_detail::kWordLetters[static_cast<unsigned char>(c)]; }
// A block that gives a point (X or Y) with no code, or G90 or G91 alone, is a positioning: its
// code becomes ST.
void MarkPositionedBlock(DecodedLineFields& block);
// The decoder's reading of a line word after word from the first, what DecodeLineFields gives:
// the reference for the reading of long lines from their end (long_line_decoder.h).
DecodedLineFields DecodeLineInOrder(std::string_view line);
void DecodeBlocks(ProgramData& data, MessageSink& messages);
// The field texts of one line as the decoder reads them; those of a decoded program's record k
// are DecodeLineTexts(ProgramLines[k]).
DecodedBlockTexts DecodeLineTexts(std::string_view line);
// The same as views into `line`.
DecodedLineFields DecodeLineFields(std::string_view line);
// The same into `fields`, which may hold another line's: only its code, mode and mask are set
// again, as the field views count only where the mask has them. A line of kSharedLineBytes and
// more is shared among `threads` (shared_line.h).
void DecodeLineInto(std::string_view line, DecodedLineFields& fields, std::size_t threads = 1);
// Whether the decoder reads the line: empty, a comment, or beginning with a word letter.
bool IsDecodableLine(std::string_view line);

// The 1-based line of the file that program line k was read from.
std::int64_t FileLineOfProgramLine(const ProgramData& data, std::size_t k);
// The message of a program line the decoder cannot read.
std::string UnreadableLineMessage(const ProgramData& data, std::size_t k);

}  // namespace tolescope
