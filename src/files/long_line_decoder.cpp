#include "files/long_line_decoder.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "files/decoder.h"

namespace tolescope {

namespace {

constexpr std::uint32_t kCodeDecided = 1u << kBlockFieldCount;
constexpr std::uint32_t kModeDecided = kCodeDecided << 1;
constexpr std::uint32_t kAllDecided = kModeDecided | (kModeDecided - 1);

// The field an address letter gives, or -1 (G, F: no field).
constexpr int FieldOf(char letter) {
    switch (letter) {
        case 'X': return static_cast<int>(BlockField::X);
        case 'Y': return static_cast<int>(BlockField::Y);
        case 'I': return static_cast<int>(BlockField::I);
        case 'J': return static_cast<int>(BlockField::J);
        case 'P': return static_cast<int>(BlockField::P);
        case 'Q': return static_cast<int>(BlockField::Q);
        case 'K': return static_cast<int>(BlockField::K);
        case 'T': return static_cast<int>(BlockField::T);
        case 'C': return static_cast<int>(BlockField::C);
        case 'D': return static_cast<int>(BlockField::D);
        case 'U': return static_cast<int>(BlockField::U);
        case 'V': return static_cast<int>(BlockField::V);
        case 'W': return static_cast<int>(BlockField::W);
        case 'M': return static_cast<int>(BlockField::M);
        case 'A': return static_cast<int>(BlockField::A);
        case 'B': return static_cast<int>(BlockField::B);
        default: return -1;
    }
}

// The code a word sets (its letter for U, V, M and B, its first three bytes for G), or none.
std::string_view CodeOf(std::string_view word) {
    switch (word[0]) {
        case 'G': return word.substr(0, 3);
        case 'U': return "U";
        case 'V': return "V";
        case 'M': return "M";
        case 'B': return "B";
        default: return {};
    }
}

struct FromTheEnd {
    FromTheEnd(DecodedLineFields& block, std::uint32_t& decided, bool& anyW)
        : Block(block), Decided(decided), AnyW(anyW) {
        // Nothing but the letters that give a field, a code or a mode is ever learnt from.
        Done.fill(true);
        for (const char c : std::string_view("ABCDGIJKMPQTUVWXY")) Done[static_cast<unsigned char>(c)] = false;
    }

    DecodedLineFields& Block;
    std::uint32_t& Decided;
    bool& AnyW;
    // The letters whose words can no longer change the reading: the loop steps over them.
    std::array<bool, 256> Done{};

    // A word of a letter not Done, the last of its letter not yet read.
    void Take(std::string_view word) {
        const char letter = word[0];
        if (letter == 'W') AnyW = true;
        if (!(Decided & kCodeDecided)) {
            const std::string_view code = CodeOf(word);
            if (!code.empty()) {
                Block.Code = code;
                Decided |= kCodeDecided;
            }
        }
        if (!(Decided & kModeDecided) && word.size() == 3 && letter == 'G' && word[1] == '9' &&
            (word[2] == '0' || word[2] == '1')) {
            Block.Mode = word[2] == '0' ? 'A' : 'R';
            Decided |= kModeDecided;
        }
        const int field = FieldOf(letter);
        if (field >= 0 && !(Decided & (1u << field))) {
            Decided |= 1u << field;
            const std::string_view value = word.substr(1);
            // The last word of its letter with no value clears the field.
            if (!value.empty()) {
                const auto f = static_cast<std::size_t>(field);
                Block.Fields[f] = value.substr(0, kBlockFieldWidths[f]);
                Block.Given = static_cast<std::uint16_t>(Block.Given | (1u << field));
            }
        }
        Done[static_cast<unsigned char>(letter)] = LearntAllFrom(letter);
    }

    bool FieldDecided(char letter) const { return (Decided & (1u << FieldOf(letter))) != 0; }
    bool LearntAllFrom(char letter) const {
        const bool code = (Decided & kCodeDecided) != 0;
        switch (letter) {
            case 'G': return code && (Decided & kModeDecided);
            case 'U':
            case 'V':
            case 'M':
            case 'B': return code && FieldDecided(letter);
            case 'W': return (code || AnyW) && FieldDecided(letter);
            default: return FieldDecided(letter);
        }
    }
};

// The words starting in bytes [begin, end) of `line`, the word after them starting at `next`.
void ReadFromTheEnd(std::string_view line, std::size_t begin, std::size_t end, std::size_t next,
                    FromTheEnd& reading) {
    // Words start at the first byte and at every later word letter. Going back from the end,
    // `next` is where the word after the current byte starts; only the words of letters still
    // to learn from are cut out and read.
    for (std::size_t p = end; p-- > begin && reading.Decided != kAllDecided;) {
        const char c = line[p];
        if (!IsWordLetter(c)) continue;
        if (!reading.Done[static_cast<unsigned char>(c)]) reading.Take(line.substr(p, next - p));
        next = p;
    }
    // Bytes before the first word letter belong to the word before them, or, at the line's
    // start, make a word that gives nothing.
}

// A W names the code only when no word before or after it sets one; the words not read (all
// decided) hold no W that could.
void Finish(std::uint32_t decided, bool anyW, DecodedLineFields& block) {
    if (!(decided & kCodeDecided) && anyW) block.Code = "W";
    MarkPositionedBlock(block);
}

}  // namespace

void DecodeLineFromTheEnd(std::string_view line, DecodedLineFields& block) {
    std::uint32_t decided = 0;
    bool anyW = false;
    FromTheEnd reading(block, decided, anyW);
    ReadFromTheEnd(line, 0, line.size(), line.size(), reading);
    Finish(decided, anyW, block);
}

void ReadPieceFromTheEnd(std::string_view line, std::size_t begin, std::size_t end, std::size_t next,
                         PieceReading& reading) {
    FromTheEnd fromTheEnd(reading.Block, reading.Decided, reading.AnyW);
    ReadFromTheEnd(line, begin, end, next, fromTheEnd);
}

void TakeFromPieceBefore(const PieceReading& earlier, PieceReading& later) {
    const std::uint32_t taken = earlier.Decided & ~later.Decided;
    for (std::size_t f = 0; f < kBlockFieldCount; ++f) {
        const std::uint32_t bit = 1u << f;
        if (!(taken & bit)) continue;
        later.Block.Fields[f] = earlier.Block.Fields[f];
        later.Block.Given = static_cast<std::uint16_t>(later.Block.Given | (earlier.Block.Given & bit));
    }
    if (taken & kCodeDecided) later.Block.Code = earlier.Block.Code;
    if (taken & kModeDecided) later.Block.Mode = earlier.Block.Mode;
    later.Decided |= taken;
    later.AnyW = later.AnyW || earlier.AnyW;
}

void FinishPieces(const PieceReading& reading, DecodedLineFields& block) {
    block = reading.Block;
    Finish(reading.Decided, reading.AnyW, block);
}

}  // namespace tolescope
