// The block decoder: program lines to one DecodedBlock per line.
//
// Relies on the line cleaner: no spaces, repeated tool calls dropped. Guarantees its readers
// that DecodedProgram has exactly as many records as ProgramLines has lines, or none, and that
// record k has Index k. An empty line gives a record with every field empty.
#pragma once

#include <string_view>

#include "files/program_data.h"

namespace tolescope {

bool IsWordLetter(char c);
void DecodeBlocks(ProgramData& data);

}  // namespace tolescope
