#include "files/loading_threads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/line_cleaning.h"
#include "files/part_threads.h"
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

// The lines of a part ending at the text's end: one per CR, and the one after the last CR.
std::size_t CountLastPartLines(std::string_view part) {
    const std::size_t lastCr = part.rfind('\r');
    if (lastCr == std::string_view::npos) return part.empty() ? 0 : 1;
    return CountCarriageReturns(part) + (AfterLineEnd(part, lastCr) < part.size() ? 1 : 0);
}

// The tool-call tail the cleaning keeps of raw line `raw`: empty when it has no tool call.
std::string ToolTailOf(std::string_view raw) {
    std::string cleaned(raw.size(), '\0');
    std::string tail;  // matches no tail: every tail starts with its T
    CleanLineAt(raw, cleaned.data(), tail);
    return tail;
}

// The raw line of `text` holding the last T of bytes [begin, end), when there is one. Only
// those bytes are searched: a search back from `end` through the whole text, at every cut,
// read a long file once for each part.
bool LastLineWithTool(std::string_view text, std::size_t begin, std::size_t end, std::string_view& line) {
    // memrchr: the C library's search, many bytes at a time; a part can be one line of a gigabyte.
    const void* found = end > begin ? ::memrchr(text.data() + begin, 'T', end - begin) : nullptr;
    if (found == nullptr) return false;
    const auto tool = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    const void* lineEnd = tool > 0 ? ::memrchr(text.data(), '\r', tool) : nullptr;
    const std::size_t start =
        lineEnd == nullptr ? 0 : AfterLineEnd(text, static_cast<std::size_t>(static_cast<const char*>(lineEnd) - text.data()));
    const std::size_t stop = std::min(text.find('\r', tool), text.size());
    line = text.substr(start, stop - start);
    return true;
}

// What one part's thread found, its lines' places set in the list.
struct PartScan {
    std::string ToolWord;  // the cleaning's last tool call, from before the part's first line on
    bool FirstLineRefused = false;  // line 0 holds a refused character (shown, not refusing)
    char FirstLineCharacter = 0;
    std::size_t Refused = kNoLine;  // the part's first line after line 0 with a refused character
    char RefusedCharacter = 0;
    std::int64_t LastG92 = -1;            // the part's last G92 line
    std::int64_t G05BeforeLastG92 = -1;   // its last G05 line before that one
    std::int64_t LastG05 = -1;
    bool G50Seen = false;
};

void ScanPart(char* buffer, const LinePart& part, LineList& lines, PartScan& scan) {
    std::size_t written = part.Begin;
    std::size_t i = part.FirstLine;
    ForEachTextLine(std::string_view(buffer + part.Begin, part.End - part.Begin), [&](std::string_view raw) {
        // The refused character is taken before the cleaning writes over the raw line.
        const std::size_t at = FindRefusedCharacter(raw);
        const char refused = at == std::string_view::npos ? '\0' : raw[at];
        const std::size_t length = CleanLineAt(raw, buffer + written, scan.ToolWord);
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
    std::size_t begin = 0;
    for (std::size_t p = 1; p < wanted; ++p) {
        const std::size_t cr = text.find('\r', std::max(begin, text.size() / wanted * p));
        if (cr == std::string_view::npos) break;
        const std::size_t end = AfterLineEnd(text, cr);
        if (end >= text.size()) break;
        parts.push_back({begin, end, 0, 0});
        begin = end;
    }
    parts.push_back({begin, text.size(), 0, 0});
    RunParts(parts.size(), [&](std::size_t p) {
        const std::string_view part = text.substr(parts[p].Begin, parts[p].End - parts[p].Begin);
        // A part before the last ends right after a line end: one line per CR.
        parts[p].Lines = p + 1 < parts.size() ? CountCarriageReturns(part) : CountLastPartLines(part);
    });
    for (std::size_t p = 1; p < parts.size(); ++p) parts[p].FirstLine = parts[p - 1].FirstLine + parts[p - 1].Lines;
    return parts;
}

std::size_t LineCount(const std::vector<LinePart>& parts) {
    return parts.empty() ? 0 : parts.back().FirstLine + parts.back().Lines;
}

void CheckAndCleanParts(char* buffer, const std::vector<LinePart>& parts, LineList& lines, ProgramData& data,
                        MessageSink& messages, LineScan& scan) {
    if (parts.empty()) return;
    const std::string_view text(buffer, parts.back().End);
    std::vector<PartScan> scans(parts.size());
    // The cleaning's tool call at each cut, while the text is still raw.
    // Each part's last line with a T is found on the threads; the calls are then handed on.
    std::vector<std::string_view> lastToolLines(parts.size());
    std::vector<char> found(parts.size(), 0);
    RunParts(parts.size(), [&](std::size_t p) {
        found[p] = LastLineWithTool(text, parts[p].Begin, parts[p].End, lastToolLines[p]) ? 1 : 0;
    });
    scans[0].ToolWord = data.LastToolWord;
    for (std::size_t p = 1; p < parts.size(); ++p)
        scans[p].ToolWord = found[p - 1] ? ToolTailOf(lastToolLines[p - 1]) : scans[p - 1].ToolWord;
    lines.AddUnsetLines(LineCount(parts));
    RunParts(parts.size(), [&](std::size_t p) { ScanPart(buffer, parts[p], lines, scans[p]); });

    // The parts' findings in line order, as the loop meets them, up to the line refused.
    if (scans[0].FirstLineRefused) messages.ShowForFileLine(UnknownCharacterMessage(scans[0].FirstLineCharacter), 1);
    std::int64_t lastG05 = -1;
    for (const PartScan& part : scans) {
        if (part.LastG92 >= 0) {
            scan.G92Seen = true;
            const std::int64_t g05 = part.G05BeforeLastG92 >= 0 ? part.G05BeforeLastG92 : lastG05;
            data.ProgramStart = static_cast<std::int32_t>(g05 >= 0 ? std::min(part.LastG92, g05) : part.LastG92);
        }
        if (part.LastG05 >= 0) lastG05 = part.LastG05;
        scan.G50Seen = scan.G50Seen || part.G50Seen;
        data.LastToolWord = part.ToolWord;
        if (part.Refused != kNoLine) {
            messages.ShowForFileLine(UnknownCharacterMessage(part.RefusedCharacter),
                                     static_cast<std::int64_t>(part.Refused) + 1);
            scan.Refused = true;
            scan.RefusedLine = part.Refused + 1;
            // The lines after it were never set.
            lines.KeepStoredLines(part.Refused + 1);
            return;
        }
    }
}

}  // namespace tolescope
