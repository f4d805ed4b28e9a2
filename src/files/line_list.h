// LineList: the lines of a file in one byte buffer; LineSpan: a run of consecutive lines of one.
//
// A program of ten million short lines held as one std::string per line costs some 32 bytes
// of string, plus a heap block for every line past 15 bytes, for every copy of the list. Here a
// line is 8 bytes of place (offset and length in the buffer) beside its bytes, and the list
// that reads a part of another (the program lines within the file lines) is a LineSpan: two
// numbers, no copy.
//
// Lines read as std::string_view; a view stays valid until the list is next changed. Changing
// a line writes the new text over the old one when it fits, after the last byte otherwise; the
// bytes left behind are gathered when they outweigh the live ones.
//
// A piece of the lines' text may be held apart from the list (Share): a load's last tool-call
// tail may be a whole line of a gigabyte, kept as the program's state beside its lines. While
// such a piece is held, the list writes no byte of its text in place and never frees it: a
// change that would goes to a buffer of the list's own, and the holder keeps the old one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/text_buffer.h"
#include "files/unwritten_allocator.h"

namespace tolescope {

class LineList;

// A piece of a list's text, and what keeps it: it stays valid and unchanged while this lives,
// whatever happens to the list.
struct SharedText {
    std::shared_ptr<const TextBuffer> Owner;
    std::string_view Text;
};

// Random-access iterator over lines of a LineList, giving each line as a string_view.
class LineIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    LineIterator() = default;
    LineIterator(const LineList* list, std::size_t index) : list_(list), index_(index) {}

    std::string_view operator*() const;
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    LineIterator& operator++() { return ++index_, *this; }
    LineIterator operator++(int) { LineIterator old = *this; ++index_; return old; }
    LineIterator& operator--() { return --index_, *this; }
    LineIterator operator--(int) { LineIterator old = *this; --index_; return old; }
    LineIterator& operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
    LineIterator& operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
    friend LineIterator operator+(LineIterator it, difference_type n) { return it += n; }
    friend LineIterator operator+(difference_type n, LineIterator it) { return it += n; }
    friend LineIterator operator-(LineIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const LineIterator& a, const LineIterator& b) {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const LineIterator& a, const LineIterator& b) { return a.index_ == b.index_; }
    friend auto operator<=>(const LineIterator& a, const LineIterator& b) { return a.index_ <=> b.index_; }
    std::size_t Index() const { return index_; }

private:
    const LineList* list_ = nullptr;
    std::size_t index_ = 0;
};

// Lines [first, first + count) of a list; the list must outlive the span and keep those lines.
class LineSpan {
public:
    using value_type = std::string_view;
    using iterator = LineIterator;
    using const_iterator = LineIterator;

    LineSpan() = default;
    LineSpan(const LineList& list);  // NOLINT: every line of the list
    LineSpan(const LineList& list, std::size_t first, std::size_t count)
        : list_(&list), first_(first), count_(count) {}

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::string_view operator[](std::size_t k) const;
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[count_ - 1]; }
    LineIterator begin() const { return {list_, first_}; }
    LineIterator end() const { return {list_, first_ + count_}; }
    // Index in the list of the span's first line.
    std::size_t First() const { return first_; }
    std::vector<std::string> ToStrings() const { return {begin(), end()}; }

    friend bool operator==(const LineSpan& a, const LineSpan& b);
    friend bool operator==(const LineSpan& a, const std::vector<std::string>& b);

private:
    const LineList* list_ = nullptr;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

class LineList {
public:
    using value_type = std::string_view;
    using iterator = LineIterator;
    using const_iterator = LineIterator;

    LineList() = default;
    // A copy has a buffer of its own.
    LineList(const LineList& other);
    LineList& operator=(const LineList& other);
    LineList(LineList&& other) noexcept = default;
    LineList& operator=(LineList&& other) noexcept = default;
    LineList(std::initializer_list<std::string_view> lines);
    LineList(const std::vector<std::string>& lines);  // NOLINT: a copy of every line
    explicit LineList(LineSpan lines);

    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }
    std::string_view operator[](std::size_t k) const {
        const std::uint64_t place = places_[k];
        return {Data() + (place >> kLengthBits), static_cast<std::size_t>(place & kLengthMask)};
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    LineIterator begin() const { return {this, 0}; }
    LineIterator end() const { return {this, size()}; }
    std::vector<std::string> ToStrings() const { return {begin(), end()}; }

    void clear();
    // Room for `lines` lines and `bytes` bytes of text, so that adding them moves nothing.
    void reserve(std::size_t lines, std::size_t bytes = 0);
    void push_back(std::string_view line);
    void emplace_back(std::string_view line) { push_back(line); }
    // Appends every line of `lines` (which may be part of this list).
    void Append(LineSpan lines);
    // Puts `lines` (not part of this list) in front of the first line.
    void Prepend(LineSpan lines);
    void pop_back() { places_.pop_back(); }
    // Keeps the first n lines, or adds empty lines up to n.
    void resize(std::size_t n);
    void Set(std::size_t k, std::string_view text);

    // The loader's way in: `buffer` becomes the list's storage, holding no line yet, and
    // AddStoredLine takes, in order, lines whose text the caller already wrote into it, each
    // at or after the end of the one before. The bytes past the last line are let go.
    static LineList OverBuffer(TextBuffer buffer);
    static LineList OverBuffer(std::string_view buffer) { return OverBuffer(TextBuffer(buffer.begin(), buffer.end())); }
    char* BufferData() { return OwnBytes().data(); }
    void AddStoredLine(std::size_t offset, std::size_t length);
    void EndStoredLines();
    // Room for the places of `lines` lines, on large pages when it is large.
    void ReservePlaces(std::size_t lines);
    // The loader's threads' way in: `count` more lines whose places are unset until
    // SetStoredLine sets each (before any is read); KeepStoredLines keeps the first `count`
    // lines and drops the others, set or not.
    void AddUnsetLines(std::size_t count) { places_.resize(places_.size() + count); }
    void SetStoredLine(std::size_t k, std::size_t offset, std::size_t length) { places_[k] = Place(offset, length); }
    void KeepStoredLines(std::size_t count) { places_.resize(count); }
    // Bytes of memory the list holds (capacities).
    std::size_t MemoryBytes() const { return Capacity() + places_.capacity() * sizeof(std::uint64_t); }
    // `text`, a piece of this list's lines, held apart from the list (see the top of this file);
    // no owner when `text` is not within the list's bytes.
    SharedText Share(std::string_view text) const;

    friend bool operator==(const LineList& a, const LineList& b) { return LineSpan(a) == LineSpan(b); }

private:
    // A place is the line's offset in the buffer (high bits) and its length (low bits).
    static constexpr int kLengthBits = 31;
    static constexpr std::uint64_t kLengthMask = (std::uint64_t{1} << kLengthBits) - 1;

    static std::uint64_t Place(std::size_t offset, std::size_t length);
    // Appends `text` (not within the buffer) at the buffer's end; returns its place.
    std::uint64_t Store(std::string_view text);
    bool WithinBuffer(std::string_view text) const;
    void CompactIfWasteful();
    const char* Data() const { return bytes_ ? bytes_->data() : nullptr; }
    std::size_t Size() const { return bytes_ ? bytes_->size() : 0; }
    std::size_t Capacity() const { return bytes_ ? bytes_->capacity() : 0; }
    // Whether a piece of the text is held apart, so that no byte of it may be written or freed.
    bool Shared() const;
    // The buffer, to be changed in any way: a buffer of the list's own when the old one is shared.
    TextBuffer& OwnBytes();
    // The buffer, to add `more` bytes after its last: a copy, with room, when that would free a
    // shared buffer.
    TextBuffer& BytesToAddTo(std::size_t more);

    // Null until the list has bytes; held by pointer so that a piece of it can be shared.
    std::shared_ptr<TextBuffer> bytes_;
    std::vector<std::uint64_t, UnwrittenAllocator<std::uint64_t>> places_;
    std::size_t unusedBytes_ = 0;  // bytes of the buffer no line reads
};

inline std::string_view LineIterator::operator*() const { return (*list_)[index_]; }
inline LineSpan::LineSpan(const LineList& list) : list_(&list), first_(0), count_(list.size()) {}
inline std::string_view LineSpan::operator[](std::size_t k) const { return (*list_)[first_ + k]; }

}  // namespace tolescope
