#include "files/shared_line.h"

#include <algorithm>
#include <cstring>

#include "files/decoder.h"
#include "files/large_pages.h"
#include "files/line_cleaning.h"
#include "files/long_line_decoder.h"
#include "files/part_threads.h"

namespace tolescope {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AnyPlace(std::string_view, std::size_t) { return true; }

// Before a byte that is no digit, or a digit after anything but a zero or a point: no zeros-only
// fraction runs across.
bool CutsCleaning(std::string_view line, std::size_t i) {
    return !IsDigit(line[i]) || (line[i - 1] != '0' && line[i - 1] != '.');
}

std::string_view Piece(std::string_view line, const std::vector<std::size_t>& starts, std::size_t k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : line.size();
    return line.substr(starts[k], end - starts[k]);
}

}  // namespace

std::vector<std::size_t> CutLineBefore(std::string_view line, std::size_t pieces,
                                       bool (*cutsBefore)(std::string_view, std::size_t)) {
    // Each mark's search ends at the next mark: a line with no such place is read once, not
    // once a piece.
    constexpr std::size_t kNone = std::string_view::npos;
    std::vector<std::size_t> found(pieces, kNone);
    if (pieces > 1) {
        RunParts(pieces - 1, [&](std::size_t mark) {
            const std::size_t from = std::max<std::size_t>(line.size() / pieces * (mark + 1), 1);
            const std::size_t to = std::min(line.size(), line.size() / pieces * (mark + 2));
            for (std::size_t i = from; i < to; ++i) {
                if (cutsBefore(line, i)) {
                    found[mark + 1] = i;
                    return;
                }
            }
        });
    }
    std::vector<std::size_t> starts{0};
    for (const std::size_t start : found)
        if (start != kNone && start > starts.back()) starts.push_back(start);
    return starts;
}

std::size_t FindRefusedCharacterInPieces(std::string_view line, std::size_t pieces) {
    // The last character is never tested: every piece but the last is tested whole.
    const std::vector<std::size_t> starts = CutLineBefore(line, pieces, AnyPlace);
    std::vector<std::size_t> found(starts.size(), std::string_view::npos);
    RunParts(starts.size(), [&](std::size_t k) {
        const std::string_view piece = Piece(line, starts, k);
        const bool last = k + 1 == starts.size();
        const std::size_t at = FindRefusedCharacter(last ? piece : line.substr(starts[k], piece.size() + 1));
        if (at != std::string_view::npos) found[k] = starts[k] + at;
    });
    return *std::min_element(found.begin(), found.end());
}

std::size_t DropSpacesAndZeroFractionsInPieces(std::string_view raw, char* out, std::size_t pieces) {
    const std::vector<std::size_t> starts = CutLineBefore(raw, pieces, CutsCleaning);
    // Each piece cleaned where it lies (the raw text is the caller's to write over), then
    // moved down behind the one before: a piece never reaches the ones after it.
    char* const rawStart = const_cast<char*>(raw.data());
    std::vector<std::size_t> lengths(starts.size());
    RunParts(starts.size(), [&](std::size_t k) {
        lengths[k] = DropSpacesAndZeroFractions(Piece(raw, starts, k), rawStart + starts[k]);
    });
    std::size_t written = 0;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        if (out + written != rawStart + starts[k]) std::memmove(out + written, rawStart + starts[k], lengths[k]);
        written += lengths[k];
    }
    return written;
}

void DecodeLineInPieces(std::string_view line, DecodedLineFields& block, std::size_t pieces) {
    const std::vector<std::size_t> starts = CutLineBefore(line, pieces, AnyPlace);
    // A piece's last word runs on to the first word letter after the piece: each piece's first
    // one is found first, on the threads.
    std::vector<std::size_t> firstLetters(starts.size());
    RunParts(starts.size(), [&](std::size_t k) {
        const std::string_view piece = Piece(line, starts, k);
        const auto letter = std::find_if(piece.begin(), piece.end(), IsWordLetter);
        firstLetters[k] = starts[k] + static_cast<std::size_t>(letter - piece.begin());
    });
    std::vector<std::size_t> nextWords(starts.size(), line.size());
    for (std::size_t k = starts.size() - 1; k-- > 0;) {
        const bool found = firstLetters[k + 1] < (k + 2 < starts.size() ? starts[k + 2] : line.size());
        nextWords[k] = found ? firstLetters[k + 1] : nextWords[k + 1];
    }
    std::vector<PieceReading> readings(starts.size());
    RunParts(starts.size(), [&](std::size_t k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : line.size();
        ReadPieceFromTheEnd(line, starts[k], end, nextWords[k], readings[k]);
    });
    // The last piece gives what it decided; each piece before it what none after it did.
    for (std::size_t k = starts.size() - 1; k-- > 0;) TakeFromPieceBefore(readings[k], readings.back());
    FinishPieces(readings.back(), block);
}

std::size_t FindRefusedCharacterOnThreads(std::string_view line, std::size_t threads) {
    return ShareLine(line.size(), threads) ? FindRefusedCharacterInPieces(line, threads) : FindRefusedCharacter(line);
}

std::size_t DropSpacesAndZeroFractionsOnThreads(std::string_view raw, char* out, std::size_t threads) {
    return ShareLine(raw.size(), threads) ? DropSpacesAndZeroFractionsInPieces(raw, out, threads)
                                          : DropSpacesAndZeroFractions(raw, out);
}

void DecodeLineOnThreads(std::string_view line, DecodedLineFields& block, std::size_t threads) {
    if (ShareLine(line.size(), threads)) {
        DecodeLineInPieces(line, block, threads);
    } else {
        DecodeLineFromTheEnd(line, block);
    }
}

}  // namespace tolescope
