#include "files/decoded_program.h"

#include <algorithm>
#include <array>

#include "files/large_pages.h"

namespace tolescope {

namespace {

using namespace decoded_program_detail;

// The fields of a record, in record order, with their texts.
std::array<std::string_view, kBlockFieldCount> FieldTexts(const DecodedBlockTexts& t) {
    return {t.X.View(), t.Y.View(), t.I.View(), t.J.View(), t.P.View(), t.Q.View(), t.K.View(), t.T.View(),
            t.C.View(), t.D.View(), t.U.View(), t.V.View(), t.W.View(), t.M.View(), t.A.View(), t.B.View()};
}

// Most words a field takes: its number and its key.
constexpr std::size_t kMostWordsPerField = 2;

}  // namespace

std::string BlockWord::KeyText() const {
    const std::uint32_t key = Key();
    std::string text(std::min<std::size_t>(key >> 24, 3), '\0');
    for (std::size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char>((key >> (8 * k)) & 0xFFu);
    return text;
}

void DecodedBlockList::clear() {
    starts_.clear();
    words_.clear();
    pool_.clear();
    words_.insert(words_.end(), kHeaderWords, 0);  // the shared record of no words
}

void DecodedBlockList::Reserve(std::size_t lines, std::size_t bytes) {
    starts_.reserve(starts_.size() + lines);
    AdviseLargePages(starts_);
    // A given field takes two bytes of its line at least (its letter and a character), a record
    // its header words.
    const std::size_t fields = std::min(bytes / 2, lines * kBlockFieldCount);
    words_.reserve(words_.size() + lines * kHeaderWords + fields * kMostWordsPerField);
    AdviseLargePages(words_);
}

void DecodedBlockList::push_back(const DecodedBlockTexts& texts) {
    const std::array<std::string_view, kBlockFieldCount> fields = FieldTexts(texts);
    std::uint32_t given = 0;
    for (std::size_t f = 0; f < kBlockFieldCount; ++f)
        if (!fields[f].empty()) given |= 1u << f;
    const std::uint32_t code = TextKey(texts.Code);
    const auto mode = static_cast<std::uint32_t>(static_cast<unsigned char>(texts.Mode.Empty() ? 0 : texts.Mode.View()[0]));
    if (given == 0 && code == ShortTextKey({}) && mode == 0) {
        starts_.push_back(0);
        return;
    }
    starts_.push_back(static_cast<std::uint32_t>(words_.size()));
    words_.push_back(code);
    words_.push_back(mode | given << kMaskShift);
    for (std::size_t f = 0; f < kBlockFieldCount; ++f) {
        if ((given & (1u << f)) == 0) continue;
        if (kNumberFields & (1u << f)) words_.push_back(FieldNumber::Read(fields[f], pool_).Bits());
        if (kTextFields & (1u << f)) words_.push_back(ShortTextKey(fields[f]));
    }
}

std::size_t DecodedBlockList::MemoryBytes() const {
    return starts_.capacity() * sizeof(std::uint32_t) + words_.capacity() * sizeof(std::uint32_t) + pool_.MemoryBytes();
}

}  // namespace tolescope
