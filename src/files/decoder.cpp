#include "files/decoder.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/cp1252.h"
#include "files/decoding_threads.h"
#include "files/long_line_decoder.h"
#include "files/shared_line.h"

namespace tolescope {

namespace {

bool StartsWord(char c) { return IsWordLetter(c); }

// A field's text, cut to its width; an empty one is no field.
void SetField(DecodedLineFields& block, BlockField field, std::string_view value) {
    const auto f = static_cast<std::size_t>(field);
    const auto bit = static_cast<std::uint16_t>(1u << f);
    if (value.empty()) {
        block.Given = static_cast<std::uint16_t>(block.Given & ~bit);
        return;
    }
    block.Fields[f] = value.substr(0, kBlockFieldWidths[f]);
    block.Given = static_cast<std::uint16_t>(block.Given | bit);
}

void DecodeWord(std::string_view word, DecodedLineFields& block) {
    if (word.size() == 3 && word[0] == 'G' && word[1] == '9') {
        if (word[2] == '0') block.Mode = 'A';
        if (word[2] == '1') block.Mode = 'R';
    }
    const std::string_view value = word.substr(1);
    switch (word[0]) {
        case 'G': block.Code = word.substr(0, 3); break;
        case 'X': SetField(block, BlockField::X, value); break;
        case 'Y': SetField(block, BlockField::Y, value); break;
        case 'I': SetField(block, BlockField::I, value); break;
        case 'J': SetField(block, BlockField::J, value); break;
        case 'P': SetField(block, BlockField::P, value); break;
        case 'D': SetField(block, BlockField::D, value); break;
        case 'Q': SetField(block, BlockField::Q, value); break;
        case 'C': SetField(block, BlockField::C, value); break;
        case 'K': SetField(block, BlockField::K, value); break;
        case 'T': SetField(block, BlockField::T, value); break;
        case 'U': block.Code = "U", SetField(block, BlockField::U, value); break;
        case 'V': block.Code = "V", SetField(block, BlockField::V, value); break;
        case 'M': block.Code = "M", SetField(block, BlockField::M, value); break;
        case 'A': SetField(block, BlockField::A, value); break;
        case 'B': block.Code = "B", SetField(block, BlockField::B, value); break;
        case 'W':
            if (block.Code.empty()) block.Code = "W";
            SetField(block, BlockField::W, value);
            break;
        default: break;  // F: separated from its neighbours and dropped
    }
}

// A whole line in brackets is a comment (the machine skips it).
bool IsCommentLine(std::string_view line) {
    return line.size() >= 2 && line.front() == '(' && line.back() == ')';
}

// An empty code, G90 or G91: a block that only moves, when it gives a point.
bool IsModeOrNoCode(std::string_view code) {
    return code.empty() || (code.size() == 3 && code[0] == 'G' && code[1] == '9' && (code[2] == '0' || code[2] == '1'));
}

// Decodes one line into `block`: the first word starts at the first character, every later
// word letter starts the next one.
void DecodeLine(std::string_view line, DecodedLineFields& block) {
    if (IsCommentLine(line)) return;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = start + 1;
        while (end < line.size() && !StartsWord(line[end])) ++end;
        DecodeWord(line.substr(start, end - start), block);
        start = end;
    }
    MarkPositionedBlock(block);
}

// The reading in order, or from the end for a long line (long_line_decoder.h), on `threads`
// for a very long one (shared_line.h).
void DecodeAnyLine(std::string_view line, DecodedLineFields& block, std::size_t threads = 1) {
    if (line.size() >= kLongLineBytes && !IsCommentLine(line)) {
        DecodeLineOnThreads(line, block, threads);
    } else {
        DecodeLine(line, block);
    }
}

// Index of the first line the decoder cannot read, or the number of lines.
std::size_t FirstUnreadableLine(const LineSpan& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!IsDecodableLine(lines[i])) return i;
    return lines.size();
}

// One thread's loop: the lines' records one after the other.
void DecodeInOrder(const LineSpan& lines, std::size_t stop, DecodedBlockList& list, std::size_t threads) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < stop; ++i) bytes += lines[i].size();
    list.Reserve(stop, bytes);
    DecodedLineFields fields;
    for (std::size_t i = 0; i < stop; ++i) {
        DecodeLineInto(lines[i], fields, threads);
        list.push_back(fields);
    }
}

}  // namespace

void MarkPositionedBlock(DecodedLineFields& block) {
    constexpr auto kPoint = static_cast<std::uint16_t>(1u << static_cast<unsigned>(BlockField::X) |
                                                       1u << static_cast<unsigned>(BlockField::Y));
    const bool positioned = (block.Given & kPoint) != 0;
    if (positioned && IsModeOrNoCode(block.Code)) block.Code = "ST";
}

DecodedLineFields DecodeLineInOrder(std::string_view line) {
    DecodedLineFields fields;
    DecodeLine(line, fields);
    return fields;
}

bool IsDecodableLine(std::string_view line) { return line.empty() || StartsWord(line[0]) || IsCommentLine(line); }

void DecodeLineInto(std::string_view line, DecodedLineFields& fields, std::size_t threads) {
    fields.Code = {};
    fields.Mode = 0;
    fields.Given = 0;
    DecodeAnyLine(line, fields, threads);
}

DecodedLineFields DecodeLineFields(std::string_view line) {
    DecodedLineFields fields;
    DecodeAnyLine(line, fields);
    return fields;
}

DecodedBlockTexts DecodeLineTexts(std::string_view line) { return TextsOf(DecodeLineFields(line)); }

std::int64_t FileLineOfProgramLine(const ProgramData& data, std::size_t k) {
    const std::int64_t first = data.PlainFormat ? 0 : std::max<std::int64_t>(data.ProgramStart, 0);
    return first + static_cast<std::int64_t>(k) + 1;
}

std::string UnreadableLineMessage(const ProgramData& data, std::size_t k) {
    return "Ligne " + std::to_string(FileLineOfProgramLine(data, k)) + " non reconnue : " +
           QuotedLine(data.ProgramLines()[k]);
}

void DecodeBlocks(ProgramData& data, MessageSink& messages) {
    data.DecodedProgram.clear();
    data.ProgramBlocks.clear();
    if (data.FileLines.empty()) return;

    const LineSpan lines = data.ProgramLines();
    // At a line it cannot read the decoder stops: the lines before keep their words and their
    // records, and the line is named.
    std::size_t stop = 0;
    if (UseDecodingThreads(lines.size(), data.LoadingThreads)) {
        stop = DecodeOnThreads(lines, data.LoadingThreads, data.DecodedProgram);
    } else {
        stop = FirstUnreadableLine(lines);
        DecodeInOrder(lines, stop, data.DecodedProgram, data.LoadingThreads);
    }
    data.ProgramBlocks.Reset(lines.size(), stop);
    if (stop < lines.size()) messages.Show(UnreadableLineMessage(data, stop));
}

}  // namespace tolescope
