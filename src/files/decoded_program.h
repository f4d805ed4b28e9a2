// The decoded program: one DecodedBlock per program line, packed.
//
// The decoder reads each line into its field texts (DecodedBlockTexts, the texts as they were
// cut to each field's width) and the list keeps of them what a run reads: the code and the mode
// as short texts, then for each field given, its two number readings (field_number.h) and, for
// the fields a run compares as texts, the text's key. A record is a few 32-bit words in one
// pool, only the fields given taking room; an empty line, a comment or any line that gives no
// field shares one record of no words. The texts themselves are not kept: they follow from the
// line (DecodeLineTexts in decoder.h).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "files/field_number.h"
#include "files/fixed_text.h"
#include "files/unwritten_allocator.h"

namespace tolescope {

// A text of at most three bytes as a number: its bytes and its length, so that texts compare
// exactly ("1" and "01" differ, two empty texts are equal). Also written for the codes the
// loop looks for ("G92"), so that a block's Code is matched by one comparison of numbers. A
// longer text keeps its length and first three bytes: it equals no text of three bytes or less.
constexpr std::uint32_t ShortTextKey(std::string_view text) {
    std::uint32_t key = static_cast<std::uint32_t>(text.size() < 255 ? text.size() : 255) << 24;
    for (std::size_t k = 0; k < text.size() && k < 3; ++k) {
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])) << (8 * k);
    }
    return key;
}

template <std::size_t N>
std::uint32_t TextKey(const FixedText<N>& text) {
    return ShortTextKey(text.View());
}

// The field texts of one program line, each cut to its width. An empty field means the word
// was not given.
struct DecodedBlockTexts {
    FixedText<3> Code;
    FixedText<1> Mode;
    FixedText<7> X;
    FixedText<7> Y;
    FixedText<7> I;
    FixedText<7> J;
    FixedText<7> P;
    FixedText<7> Q;
    FixedText<4> K;
    FixedText<3> T;
    FixedText<7> C;
    FixedText<7> D;
    FixedText<2> U;
    FixedText<2> V;
    FixedText<2> W;
    FixedText<2> M;
    FixedText<3> A;
    FixedText<3> B;
};

// The address letters of the fields, in record order, and their widths.
enum class BlockField : std::uint8_t { X, Y, I, J, P, Q, K, T, C, D, U, V, W, M, A, B };
inline constexpr std::size_t kBlockFieldCount = 16;
inline constexpr std::array<std::uint8_t, kBlockFieldCount> kBlockFieldWidths = {7, 7, 7, 7, 7, 7, 4, 3,
                                                                                 7, 7, 2, 2, 2, 2, 3, 3};

// The same texts as views into their line, as the decoder reads them: field f is given (its
// text not empty) when bit f of Given is set, and only then is Fields[f] meaningful.
struct DecodedLineFields {
    std::string_view Code;  // at most 3 bytes
    char Mode = 0;          // 'A', 'R' or none
    std::uint16_t Given = 0;
    std::array<std::string_view, kBlockFieldCount> Fields;
};

// The texts of `fields`, and back.
DecodedBlockTexts TextsOf(const DecodedLineFields& fields);
DecodedLineFields FieldsOf(const DecodedBlockTexts& texts);

namespace decoded_program_detail {

constexpr std::uint16_t Bit(BlockField f) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(f)); }

// The set bits of a field mask. std::popcount is a library call where the build targets
// processors without a popcount instruction, and a record's fields are counted for every
// field read; these few shifts and adds stay inline.
constexpr unsigned CountFields(std::uint16_t mask) {
    unsigned x = mask;
    x = x - ((x >> 1) & 0x5555u);
    x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
    x = (x + (x >> 4)) & 0x0F0Fu;
    return (x + (x >> 8)) & 0x1Fu;
}
static_assert(CountFields(0) == 0 && CountFields(0xFFFF) == 16 && CountFields(0x8001) == 2 && CountFields(0x0F70) == 7);

// Fields a run reads as numbers, and fields it compares as texts (each of those at most three
// bytes wide, but Q, whose run compares it with one-byte texts only).
inline constexpr std::uint16_t kNumberFields = Bit(BlockField::X) | Bit(BlockField::Y) | Bit(BlockField::I) |
                                               Bit(BlockField::J) | Bit(BlockField::P) | Bit(BlockField::Q) |
                                               Bit(BlockField::K) | Bit(BlockField::T) | Bit(BlockField::C) |
                                               Bit(BlockField::D) | Bit(BlockField::U);
inline constexpr std::uint16_t kTextFields = Bit(BlockField::Q) | Bit(BlockField::T) | Bit(BlockField::U) |
                                             Bit(BlockField::V) | Bit(BlockField::W) | Bit(BlockField::M) |
                                             Bit(BlockField::A) | Bit(BlockField::B);

// A record's words: the code's key, then the mode's byte and the mask of the fields given,
// then for each given field in order its number word (number fields) and its key (text fields).
inline constexpr std::size_t kHeaderWords = 2;
inline constexpr std::uint32_t kMaskShift = 16;

}  // namespace decoded_program_detail

// One field of a record: empty when the word was not given, else the readings of its text.
class BlockWord {
public:
    BlockWord(const std::uint32_t* number, const std::uint32_t* key, const FieldReadingPool* pool)
        : number_(number), key_(key), pool_(pool) {}

    bool Empty() const { return number_ == nullptr && key_ == nullptr; }
    // ReadReal and ReadInteger of the field's text ("" when empty: 0, failed). Number fields only.
    RealReading Real() const { return number_ ? FieldNumber::FromBits(*number_).Real(*pool_) : RealReading{}; }
    IntegerReading Integer() const {
        return number_ ? FieldNumber::FromBits(*number_).Integer(*pool_) : IntegerReading{};
    }
    // ShortTextKey of the field's text. Text fields only.
    std::uint32_t Key() const { return key_ ? *key_ : ShortTextKey({}); }
    // The field's text, from its key: text fields of at most three bytes (all but Q).
    std::string KeyText() const;

private:
    const std::uint32_t* number_;
    const std::uint32_t* key_;
    const FieldReadingPool* pool_;
};

// The record of program line Index(): a view into its list, valid while the list is unchanged.
class DecodedBlock {
public:
    DecodedBlock(const std::uint32_t* words, const FieldReadingPool* pool, std::int32_t index)
        : words_(words), pool_(pool), index_(index) {}

    std::int32_t Index() const { return index_; }
    // ShortTextKey of the block's code: "ST", "G28", "U", ... or "" for none.
    std::uint32_t Code() const { return words_[0]; }
    // 'A' after a G90, 'R' after a G91, else 0.
    char Mode() const { return static_cast<char>(words_[1] & 0xFFu); }

    BlockWord Field(BlockField f) const {
        using namespace decoded_program_detail;
        const std::uint16_t given = Given();
        const std::uint16_t bit = Bit(f);
        if ((given & bit) == 0) return {nullptr, nullptr, pool_};
        const auto before = static_cast<std::uint16_t>(given & (bit - 1));
        const std::uint32_t* word = words_ + kHeaderWords + CountFields(static_cast<std::uint16_t>(before & kNumberFields)) +
                                    CountFields(static_cast<std::uint16_t>(before & kTextFields));
        const std::uint32_t* number = (kNumberFields & bit) ? word++ : nullptr;
        const std::uint32_t* key = (kTextFields & bit) ? word : nullptr;
        return {number, key, pool_};
    }
    BlockWord X() const { return Field(BlockField::X); }
    BlockWord Y() const { return Field(BlockField::Y); }
    BlockWord I() const { return Field(BlockField::I); }
    BlockWord J() const { return Field(BlockField::J); }
    BlockWord P() const { return Field(BlockField::P); }
    BlockWord Q() const { return Field(BlockField::Q); }
    BlockWord K() const { return Field(BlockField::K); }
    BlockWord T() const { return Field(BlockField::T); }
    BlockWord C() const { return Field(BlockField::C); }
    BlockWord D() const { return Field(BlockField::D); }
    BlockWord U() const { return Field(BlockField::U); }
    BlockWord V() const { return Field(BlockField::V); }
    BlockWord W() const { return Field(BlockField::W); }
    BlockWord M() const { return Field(BlockField::M); }
    BlockWord A() const { return Field(BlockField::A); }
    BlockWord B() const { return Field(BlockField::B); }

private:
    std::uint16_t Given() const {
        return static_cast<std::uint16_t>(words_[1] >> decoded_program_detail::kMaskShift);
    }

    const std::uint32_t* words_;
    const FieldReadingPool* pool_;
    std::int32_t index_;
};

// The records of the decoded lines, record k that of ProgramLines[k].
class DecodedBlockList {
public:
    DecodedBlockList() { clear(); }

    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    void clear();
    // Room for `lines` records of `bytes` line bytes in all, enough whatever the lines hold: the
    // room never written costs nothing, and growing by doubling would copy the records again
    // and again, holding both copies at the last one.
    void Reserve(std::size_t lines, std::size_t bytes);
    // The next line's record, from its fields (or texts).
    void push_back(const DecodedLineFields& fields);
    void push_back(const DecodedBlockTexts& texts) { push_back(FieldsOf(texts)); }

    // The words of the record of `fields`: none for a line that gives nothing (it shares the
    // record of no words).
    static std::size_t RecordWords(const DecodedLineFields& fields);
    // Writes that record at `words`, a number that is not a plain decimal into `pool`; returns
    // the record's words that hold an index into `pool` (bit w for word w).
    static std::uint64_t WriteRecord(const DecodedLineFields& fields, std::uint32_t* words, FieldReadingPool& pool);

    // Records written in place by several threads (decoding_threads.h). AppendUnwritten adds
    // `lines` records of `words` words in all, their starts and words unwritten: the caller
    // writes each line's start (0 for the shared record, else FirstWord and on) and words.
    struct UnwrittenRecords {
        std::uint32_t* Starts;
        std::uint32_t* Words;  // the list's words, from its first
        std::uint32_t FirstWord;
    };
    UnwrittenRecords AppendUnwritten(std::size_t lines, std::size_t words);
    // Appends `part`'s readings to the pool; `pooledWords` are the words (indices in the list's
    // words) holding indices into `part`, which then point to the same readings in the pool.
    void AppendPool(const FieldReadingPool& part, const std::vector<std::uint32_t>& pooledWords);

    // The same records, word for word, and the same readings in their pools.
    friend bool operator==(const DecodedBlockList& a, const DecodedBlockList& b) {
        return a.starts_ == b.starts_ && a.words_ == b.words_ && a.pool_ == b.pool_;
    }

    DecodedBlock operator[](std::size_t k) const {
        return {words_.data() + starts_[k], &pool_, static_cast<std::int32_t>(k)};
    }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DecodedBlock;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DecodedBlock;
        const_iterator() = default;
        const_iterator(const DecodedBlockList* list, std::size_t k) : list_(list), k_(k) {}
        DecodedBlock operator*() const { return (*list_)[k_]; }
        const_iterator& operator++() {
            ++k_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++k_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.k_ == b.k_; }

    private:
        const DecodedBlockList* list_ = nullptr;
        std::size_t k_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Bytes held (capacities) and bytes written (sizes), for the memory figures: the room
    // reserved and never written costs no memory.
    std::size_t MemoryBytes() const;
    std::size_t UsedBytes() const;

private:
    using Numbers = std::vector<std::uint32_t, UnwrittenAllocator<std::uint32_t>>;
    Numbers starts_;  // first word of each line's record in words_
    Numbers words_;   // the records; words_[0..1] the record of no words
    FieldReadingPool pool_;
};

}  // namespace tolescope
