#include "files/decoder.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/cp1252.h"

namespace tolescope {

namespace {

constexpr std::array<bool, 256> MakeWordLetters() {
    std::array<bool, 256> letters{};
    for (const char c : std::string_view("ABCDFGIJKMPQTUVWXY")) letters[static_cast<unsigned char>(c)] = true;
    return letters;
}

constexpr std::array<bool, 256> WordLetters = MakeWordLetters();

bool StartsWord(char c) { return WordLetters[static_cast<unsigned char>(c)]; }

void DecodeWord(std::string_view word, DecodedBlockTexts& block) {
    if (word.size() == 3 && word[0] == 'G' && word[1] == '9') {
        if (word[2] == '0') block.Mode = "A";
        if (word[2] == '1') block.Mode = "R";
    }
    const std::string_view value = word.substr(1);
    switch (word[0]) {
        case 'G': block.Code = word; break;
        case 'X': block.X = value; break;
        case 'Y': block.Y = value; break;
        case 'I': block.I = value; break;
        case 'J': block.J = value; break;
        case 'P': block.P = value; break;
        case 'D': block.D = value; break;
        case 'Q': block.Q = value; break;
        case 'C': block.C = value; break;
        case 'K': block.K = value; break;
        case 'T': block.T = value; break;
        case 'U': block.Code = "U", block.U = value; break;
        case 'V': block.Code = "V", block.V = value; break;
        case 'M': block.Code = "M", block.M = value; break;
        case 'A': block.A = value; break;
        case 'B': block.Code = "B", block.B = value; break;
        case 'W':
            if (block.Code.Empty()) block.Code = "W";
            block.W = value;
            break;
        default: break;  // F: separated from its neighbours and dropped
    }
}

// A whole line in brackets is a comment (the machine skips it).
bool IsCommentLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '(' && line.back() == ')';
}

// An empty code, G90 or G91: a block that only moves, when it gives a point.
bool IsModeOrNoCode(const FixedText<3>& code) {
    const std::string_view text = code.View();
    return text.empty() || (text.size() == 3 && text[0] == 'G' && text[1] == '9' && (text[2] == '0' || text[2] == '1'));
}

// Decodes one line into `block`: the first word starts at the first character, every later
// word letter starts the next one.
void DecodeLine(std::string_view line, DecodedBlockTexts& block) {
    if (IsCommentLine(line)) return;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start + 1;
        while (end < line.size() && !StartsWord(line[end])) ++end;
        DecodeWord(line.substr(start, end - start), block);
        start = end;
    }
    const bool positioned = !block.X.Empty() || !block.Y.Empty();
    if (positioned && IsModeOrNoCode(block.Code)) block.Code = "ST";
}

// A line the decoder reads: empty, a comment, or beginning with a word letter.
bool IsReadable(std::string_view line) { return line.empty() || StartsWord(line[0]) || IsCommentLine(line); }

// Index of the first line the decoder cannot read, or the number of lines.
std::size_t FirstUnreadableLine(const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!IsReadable(lines[i])) return i;
    return lines.size();
}

}  // namespace

bool IsWordLetter(char c) { return StartsWord(c); }

DecodedBlockTexts DecodeLineTexts(std::string_view line) {
    DecodedBlockTexts texts;
    DecodeLine(line, texts);
    return texts;
}

std::int64_t FileLineOfProgramLine(const ProgramData& data, std::size_t k) {
    const std::int64_t first = data.PlainFormat ? 0 : std::max<std::int64_t>(data.ProgramStart, 0);
    return first + static_cast<std::int64_t>(k) + 1;
}

std::string UnreadableLineMessage(const ProgramData& data, std::size_t k) {
    return "Ligne " + std::to_string(FileLineOfProgramLine(data, k)) + " non reconnue : " +
           Cp1252ToUtf8(data.ProgramLines[k]);
}

void DecodeBlocks(ProgramData& data, MessageSink& messages) {
    data.DecodedProgram.clear();
    data.ProgramBlocks.clear();
    if (data.FileLines.empty()) return;

    const std::vector<std::string>& lines = data.ProgramLines;
    const std::size_t stop = FirstUnreadableLine(lines);
    // At a line it cannot read the decoder stops: the lines before keep their words and their
    // records, and the line is named.
    data.ProgramBlocks.Reset(lines.size(), stop);
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < stop; ++i) bytes += lines[i].size();
    data.DecodedProgram.Reserve(stop, bytes);
    for (std::size_t i = 0; i < stop; ++i) data.DecodedProgram.push_back(DecodeLineTexts(lines[i]));
    if (stop < lines.size()) messages.Show(UnreadableLineMessage(data, stop));
}

}  // namespace tolescope
