#include "files/loading_threads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/line_cleaning.h"
#include "files/part_threads.h"
#include "files/shared_line.h"
#include "files/text_file.h"

namespace tolescope {

namespace {

constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

bool Begins(std::string_view line, const char (&code)[4]) {
    return line.size() >= 3 && line[0] == code[0] && line[1] == code[1] && line[2] == code[2];
}

std::size_t CountCarriageReturns(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += c == '\r' ? 1 : 0;
    return count;
}

// Where the line after the line end at `cr` starts (an LF right after the CR is part of it).
std::size_t AfterLineEnd(std::string_view text, std::size_t cr) {
    return cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
}

// Whether a line follows the last line end of a text ending at its end.
bool EndsInUnendedLine(std::string_view text) {
    const std::size_t lastCr = text.rfind('\r');
    if (lastCr == std::string_view::npos) return !text.empty();
    return AfterLineEnd(text, lastCr) < text.size();
}

// The line ends of each part, counted in pieces of at most `most` bytes, one thread each: a
// part can be one line of a gigabyte.
std::vector<std::size_t> CountPartsLineEnds(std::string_view text, const std::vector<LinePart>& parts,
                                            std::size_t most) {
    struct Piece {
        std::size_t Part, Begin, End, Count;
    };
    std::vector<Piece> pieces;
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (std::size_t b = parts[p].Begin; b < parts[p].End; b += most)
            pieces.push_back({p, b, std::min(parts[p].End, b + most), 0});
    RunParts(pieces.size(), [&](std::size_t k) {
        pieces[k].Count = CountCarriageReturns(text.substr(pieces[k].Begin, pieces[k].End - pieces[k].Begin));
    });
    std::vector<std::size_t> counts(parts.size(), 0);
    for (const Piece& piece : pieces) counts[piece.Part] += piece.Count;
    return counts;
}

// What one part's thread found, its lines' places set in the list.
struct PartScan {
    // The cleaning's last tool-call tail, a view into the cleaned text (the loader's
    // LastToolWord for the first part). A later part cannot know the tail it starts with before
    // the parts ahead of it are cleaned: its first line with a tool call keeps its tail, which
    // the lines after it are compared with, and whether that tail repeats the one before is
    // settled afterwards. Cleaned lines stay where they are written, so no tail is copied.
    bool ToolWordKnown = false;
    std::string_view ToolWord;
    std::size_t FirstToolLine = kNoLine;  // that first line, its place and its tail
    std::size_t FirstToolLineOffset = 0;
    std::string_view FirstToolTail;
    bool FirstLineRefused = false;  // line 0 holds a refused character (shown, not refusing)
    char FirstLineCharacter = 0;
    std::size_t Refused = kNoLine;  // the part's first line after line 0 with a refused character
    char RefusedCharacter = 0;
    std::int64_t LastG92 = -1;            // the part's last G92 line
    std::int64_t G05BeforeLastG92 = -1;   // its last G05 line before that one
    std::int64_t LastG05 = -1;
    bool G50Seen = false;
};

// The tool-call rule on a line of the part, cleaned at `offset`; returns the length it keeps.
std::size_t TakeToolCall(std::string_view cleaned, std::size_t i, std::size_t offset, PartScan& scan) {
    if (scan.ToolWordKnown) return KeepNewToolCall(cleaned, scan.ToolWord);
    const std::size_t tool = cleaned.find('T');
    if (tool == std::string_view::npos) return cleaned.size();
    scan.ToolWordKnown = true;
    scan.ToolWord = scan.FirstToolTail = cleaned.substr(tool);
    scan.FirstToolLine = i;
    scan.FirstToolLineOffset = offset;
    return cleaned.size();
}

// A very long line is shared among `threads` from within the part's thread (shared_line.h).
void ScanPart(char* buffer, const LinePart& part, std::size_t threads, LineList& lines, PartScan& scan) {
    std::size_t written = part.Begin;
    std::size_t i = part.FirstLine;
    ForEachTextLine(std::string_view(buffer + part.Begin, part.End - part.Begin), [&](std::string_view raw) {
        // The refused character is taken before the cleaning writes over the raw line.
        const std::size_t at = FindRefusedCharacterOnThreads(raw, threads);
        const char refused = at == std::string_view::npos ? '\0' : raw[at];
        const std::size_t cleaned = DropSpacesAndZeroFractionsOnThreads(raw, buffer + written, threads);
        const std::size_t length = TakeToolCall(std::string_view(buffer + written, cleaned), i, written, scan);
        const std::string_view line(buffer + written, length);
        lines.SetStoredLine(i, written, length);
        written += length;
        if (at != std::string_view::npos) {
            if (i > 0) {
                scan.Refused = i;
                scan.RefusedCharacter = refused;
                return false;
            }
            scan.FirstLineRefused = true;
            scan.FirstLineCharacter = refused;
        }
        const auto index = static_cast<std::int64_t>(i++);
        if (Begins(line, "G92")) {
            scan.LastG92 = index;
            scan.G05BeforeLastG92 = scan.LastG05;
        }
        if (Begins(line, "G05")) scan.LastG05 = index;
        if (Begins(line, "G50")) scan.G50Seen = true;
        return true;
    });
}

}  // namespace

std::vector<LinePart> CutIntoParts(std::string_view text, std::size_t threads, std::size_t leastBytes) {
    std::vector<LinePart> parts;
    if (text.empty()) return parts;
    const std::size_t wanted = std::clamp<std::size_t>(text.size() / std::max<std::size_t>(leastBytes, 1), 1,
                                                       std::max<std::size_t>(threads, 1));
    // The cut after the first line end of each wanted part's bytes, searched on the threads and
    // only there: none where one line runs over them all.
    const std::size_t stride = text.size() / wanted;
    std::vector<std::size_t> cuts(wanted, 0);
    RunParts(wanted - 1, [&](std::size_t k) {
        const std::size_t from = stride * (k + 1);
        const std::size_t to = k + 2 < wanted ? from + stride : text.size();
        const void* cr = ::memchr(text.data() + from, '\r', to - from);
        if (cr != nullptr)
            cuts[k + 1] = AfterLineEnd(text, static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()));
    });
    std::size_t begin = 0;
    for (std::size_t p = 1; p < wanted; ++p) {
        if (cuts[p] <= begin || cuts[p] >= text.size()) continue;
        parts.push_back({begin, cuts[p], 0, 0});
        begin = cuts[p];
    }
    parts.push_back({begin, text.size(), 0, 0});
    // A part before the last ends right after a line end: one line per CR.
    const std::vector<std::size_t> lineEnds = CountPartsLineEnds(text, parts, stride + wanted);
    for (std::size_t p = 0; p < parts.size(); ++p) parts[p].Lines = lineEnds[p];
    const LinePart& last = parts.back();
    if (EndsInUnendedLine(text.substr(last.Begin, last.End - last.Begin))) ++parts.back().Lines;
    for (std::size_t p = 1; p < parts.size(); ++p) parts[p].FirstLine = parts[p - 1].FirstLine + parts[p - 1].Lines;
    return parts;
}

std::size_t LineCount(const std::vector<LinePart>& parts) {
    return parts.empty() ? 0 : parts.back().FirstLine + parts.back().Lines;
}

void CheckAndCleanParts(char* buffer, const std::vector<LinePart>& parts, LineList& lines, ProgramData& data,
                        MessageSink& messages, LineScan& scan) {
    if (parts.empty()) return;
    std::vector<PartScan> scans(parts.size());
    scans[0].ToolWordKnown = true;
    scans[0].ToolWord = data.LastToolWord;
    lines.AddUnsetLines(LineCount(parts));
    RunParts(parts.size(), [&](std::size_t p) { ScanPart(buffer, parts[p], data.LoadingThreads, lines, scans[p]); });

    // The parts' findings in line order, as the loop meets them, up to the line refused.
    if (scans[0].FirstLineRefused) messages.ShowForFileLine(UnknownCharacterMessage(scans[0].FirstLineCharacter), 1);
    std::int64_t lastG05 = -1;
    std::string_view toolWord = data.LastToolWord;
    const auto keepToolWord = [&data, &toolWord, &lines] { data.LastToolWord.KeepFrom(toolWord, lines); };
    for (PartScan& part : scans) {
        // A part's first tool call that repeats the last one of the parts before is dropped
        // with all that follows it.
        if (part.FirstToolLine != kNoLine && part.FirstToolTail == toolWord)
            lines.SetStoredLine(part.FirstToolLine, part.FirstToolLineOffset,
                                static_cast<std::size_t>(part.FirstToolTail.data() - buffer) - part.FirstToolLineOffset);
        if (part.ToolWordKnown) toolWord = part.ToolWord;
        if (part.LastG92 >= 0) {
            scan.G92Seen = true;
            const std::int64_t g05 = part.G05BeforeLastG92 >= 0 ? part.G05BeforeLastG92 : lastG05;
            data.ProgramStart = static_cast<std::int32_t>(g05 >= 0 ? std::min(part.LastG92, g05) : part.LastG92);
        }
        if (part.LastG05 >= 0) lastG05 = part.LastG05;
        scan.G50Seen = scan.G50Seen || part.G50Seen;
        if (part.Refused != kNoLine) {
            messages.ShowForFileLine(UnknownCharacterMessage(part.RefusedCharacter),
                                     static_cast<std::int64_t>(part.Refused) + 1);
            scan.Refused = true;
            scan.RefusedLine = part.Refused + 1;
            // The lines after it were never set.
            lines.KeepStoredLines(part.Refused + 1);
            keepToolWord();
            return;
        }
    }
    keepToolWord();
}

}  // namespace tolescope
