// Checking and cleaning a long file's lines on several threads.
//
// The file's text is cut at line ends into consecutive parts, one thread each. Each thread
// counts its part's lines, so that every part knows the index of its first line; then each
// checks the characters of its lines and cleans them in place, the first from the part's first
// byte on (cleaning only shortens a line), noting where each lies, the lines that start and end
// the program and the first refused character. The one thing a line takes from the lines
// before it, the last tool call the cleaning kept, is worked out at every cut beforehand from
// the nearest line with a tool call before it. The outcome is that of the loader's own loop
// (program_loading.cpp), line for line, message for message: the tests compare both. Only the
// bytes a part's cleaning saved stay between its last line and the next part's first.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "files/line_list.h"
#include "files/message_sink.h"
#include "files/program_data.h"

namespace tolescope {

// What the loader's loop over a file's lines found.
struct LineScan {
    bool Refused = false;         // a line after the first holds a refused character
    std::size_t RefusedLine = 0;  // that line, 1-based
    bool G92Seen = false;
    bool G50Seen = false;
};

// Lines [FirstLine, FirstLine + Lines) of a text, its bytes [Begin, End).
struct LinePart {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t FirstLine = 0;
    std::size_t Lines = 0;
};

// Below this many bytes a thread of its own costs more than it saves.
inline constexpr std::size_t kLeastBytesPerLoadingThread = std::size_t{1} << 20;

// `text` (a file's text part) cut at line ends into at most `threads` parts of `leastBytes`
// bytes at least, their lines counted, one thread each; one part for a short text or one
// thread, none for an empty text.
std::vector<LinePart> CutIntoParts(std::string_view text, std::size_t threads,
                                   std::size_t leastBytes = kLeastBytesPerLoadingThread);
// The number of lines of the parts.
std::size_t LineCount(const std::vector<LinePart>& parts);

// The loader's own loop (program_loading.cpp) over the lines of the text at `buffer`, in order,
// on the calling thread: what CheckAndCleanParts does, one line after the other.
void CheckAndCleanInOrder(char* buffer, std::size_t textLength, LineList& lines, ProgramData& data,
                          MessageSink& messages, LineScan& scan);

// The loader's loop over the lines of `parts` of the text at `buffer`, one thread each: checks
// and cleans every line in place, adds it to `lines` (over that buffer, holding no line yet),
// shows the refused characters' messages, sets data.ProgramStart and data.LastToolWord, and
// stops at the first line after the first that holds a refused character, as the loop does.
void CheckAndCleanParts(char* buffer, const std::vector<LinePart>& parts, LineList& lines, ProgramData& data,
                        MessageSink& messages, LineScan& scan);

}  // namespace tolescope
