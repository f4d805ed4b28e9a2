/*
 * Packs the fields of each program line into 32-bit words, all lines sharing one word array with a
 * start index per line. push_back appends a line directly. For records written in place,
 * RecordWords gives the size, AppendUnwritten the room, WriteRecord fills it, and AppendPool then
 * joins the separate reading pools. Both ways must lay out the same words, because
 * DecodedBlock::Field finds a field by counting the ones before it.
 */
#include "files/decoded_program.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "files/large_pages.h"

namespace tolescope {

namespace {

using namespace decoded_program_detail;

// Most words a field takes: its number and its key.
constexpr std::size_t kMostWordsPerField = 2;

}  // namespace

DecodedBlockTexts TextsOf(const DecodedLineFields& fields) {
    DecodedBlockTexts t;
    t.Code = fields.Code;
    if (fields.Mode != 0) t.Mode = std::string_view(&fields.Mode, 1);
    // Indexed by BlockField from X to D. The slots of K and T stay null because their widths
    // differ; the switch takes them before the default case can dereference the table.
    FixedText<7>* wide[] = {&t.X, &t.Y, &t.I, &t.J, &t.P, &t.Q, nullptr, nullptr, &t.C, &t.D};
    for (std::size_t f = 0; f < kBlockFieldCount; ++f) {
        if ((fields.Given & (1u << f)) == 0) continue;
        const std::string_view text = fields.Fields[f];
        switch (static_cast<BlockField>(f)) {
            case BlockField::K: t.K = text; break;
            case BlockField::T: t.T = text; break;
            case BlockField::U: t.U = text; break;
            case BlockField::V: t.V = text; break;
            case BlockField::W: t.W = text; break;
            case BlockField::M: t.M = text; break;
            case BlockField::A: t.A = text; break;
            case BlockField::B: t.B = text; break;
            default: *wide[f] = text; break;
        }
    }
    return t;
}

// The result holds views into `t`, so it must not outlive it; push_back uses it within the one
// call.
DecodedLineFields FieldsOf(const DecodedBlockTexts& t) {
    DecodedLineFields fields;
    fields.Code = t.Code.View();
    fields.Mode = t.Mode.Empty() ? '\0' : t.Mode.View()[0];
    const std::array<std::string_view, kBlockFieldCount> texts = {
        t.X.View(), t.Y.View(), t.I.View(), t.J.View(), t.P.View(), t.Q.View(), t.K.View(), t.T.View(),
        t.C.View(), t.D.View(), t.U.View(), t.V.View(), t.W.View(), t.M.View(), t.A.View(), t.B.View()};
    for (std::size_t f = 0; f < kBlockFieldCount; ++f) {
        if (texts[f].empty()) continue;
        fields.Fields[f] = texts[f];
        fields.Given = static_cast<std::uint16_t>(fields.Given | (1u << f));
    }
    return fields;
}

// Undoes ShortTextKey: the top byte is the length, the low byte the first character, so 0x02003130
// gives "01". The length is capped at 3 because no further bytes are kept.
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
    // It must sit at the very front, since a start of 0 means this record. Zero words read as an
    // empty code key, no mode and no field given.
    words_.insert(words_.end(), kHeaderWords, 0);  // the shared record of no words
}

void DecodedBlockList::Reserve(std::size_t lines, std::size_t bytes) {
    starts_.reserve(starts_.size() + lines);
    AdviseLargePages(starts_);
    // A given field takes two bytes of its line at least (its letter and a character), a record
    // its header words.
    const std::size_t fields = std::min(bytes / 2, lines * kBlockFieldCount);
    // Sized for the worst case, each field taking two words: 1000 lines of 20000 bytes in all can
    // give 10000 fields, so 2000 + 20000 words are reserved.
    words_.reserve(words_.size() + lines * kHeaderWords + fields * kMostWordsPerField);
    AdviseLargePages(words_);
}

std::size_t DecodedBlockList::RecordWords(const DecodedLineFields& fields) {
    if (fields.Given == 0 && fields.Code.empty() && fields.Mode == 0) return 0;
    const std::uint16_t given = fields.Given;
    // Q, T and U are in both masks and count twice: a line giving X and T takes 2 + 2 + 1 = 5
    // words. The sum must match what WriteRecord writes, or neighbouring records would overlap.
    return kHeaderWords + CountFields(static_cast<std::uint16_t>(given & kNumberFields)) +
           CountFields(static_cast<std::uint16_t>(given & kTextFields));
}

std::uint64_t DecodedBlockList::WriteRecord(const DecodedLineFields& fields, std::uint32_t* words,
                                            FieldReadingPool& pool) {
    const auto mode = static_cast<std::uint32_t>(static_cast<unsigned char>(fields.Mode));
    const std::uint32_t given = fields.Given;
    std::uint64_t pooled = 0;
    std::size_t w = 0;
    words[w++] = ShortTextKey(fields.Code);
    words[w++] = mode | given << kMaskShift;
    // Clearing the lowest set bit each round visits the given fields in BlockField order, the
    // order Field counts on.
    for (std::uint32_t left = given; left != 0; left &= left - 1) {
        const auto f = static_cast<unsigned>(std::countr_zero(left));
        if (kNumberFields & (1u << f)) {
            const FieldNumber number = FieldNumber::Read(fields.Fields[f], pool);
            // The bit is the word's place within this record, not in the list. A full record has 2
            // + 11 + 8 = 21 words, so 64 bits are enough.
            if (number.Pooled()) pooled |= std::uint64_t{1} << w;
            words[w++] = number.Bits();
        }
        // The key follows the number when a field has both, as Field steps from one to the other.
        if (kTextFields & (1u << f)) words[w++] = ShortTextKey(fields.Fields[f]);
    }
    return pooled;
}

// The one loop's writer, word by word; WriteRecord writes the same words in place.
void DecodedBlockList::push_back(const DecodedLineFields& fields) {
    const std::uint32_t code = ShortTextKey(fields.Code);
    const auto mode = static_cast<std::uint32_t>(static_cast<unsigned char>(fields.Mode));
    const std::uint32_t given = fields.Given;
    // The same test as in RecordWords, so both ways share the empty record for the same lines.
    if (given == 0 && code == ShortTextKey({}) && mode == 0) {
        starts_.push_back(0);
        return;
    }
    // Taken before the header is appended, so that it points at the record's first word.
    starts_.push_back(static_cast<std::uint32_t>(words_.size()));
    words_.push_back(code);
    words_.push_back(mode | given << kMaskShift);
    for (std::uint32_t left = given; left != 0; left &= left - 1) {
        const auto f = static_cast<unsigned>(std::countr_zero(left));
        if (kNumberFields & (1u << f)) words_.push_back(FieldNumber::Read(fields.Fields[f], pool_).Bits());
        if (kTextFields & (1u << f)) words_.push_back(ShortTextKey(fields.Fields[f]));
    }
}

DecodedBlockList::UnwrittenRecords DecodedBlockList::AppendUnwritten(std::size_t lines, std::size_t words) {
    const std::size_t first = words_.size();
    // Starts are 32-bit word indices, so the total must fit in one. Checked before either array
    // grows, which leaves the list unchanged when it throws.
    if (first + words > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("decoded program too long");
    starts_.resize(starts_.size() + lines);
    words_.resize(first + words);
    // Taken after both resizes, which may move the arrays; any later growth makes these pointers
    // stale.
    return {starts_.data() + (starts_.size() - lines), words_.data(), static_cast<std::uint32_t>(first)};
}

void DecodedBlockList::AppendPool(const FieldReadingPool& part, const std::vector<std::uint32_t>& pooledWords) {
    // The size before the append is the shift: with 10 readings already pooled, the part's index 3
    // becomes 13. Each word must be listed once and already written, since it is adjusted in
    // place.
    const auto base = static_cast<std::uint32_t>(pool_.size());
    for (const std::uint32_t w : pooledWords) words_[w] += base;
    pool_.Append(part);
}

std::size_t DecodedBlockList::UsedBytes() const {
    return (starts_.size() + words_.size()) * sizeof(std::uint32_t) + pool_.UsedBytes();
}

std::size_t DecodedBlockList::MemoryBytes() const {
    return starts_.capacity() * sizeof(std::uint32_t) + words_.capacity() * sizeof(std::uint32_t) + pool_.MemoryBytes();
}

}  // namespace tolescope
