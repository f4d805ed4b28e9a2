#include "files/line_list.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "files/large_pages.h"

namespace tolescope {

namespace {

// Below this many unused bytes a buffer is never rewritten: a header line changed at every run
// must not copy a whole program.
constexpr std::size_t kSmallestCompaction = std::size_t{1} << 20;

}  // namespace

bool operator==(const LineSpan& a, const LineSpan& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const LineSpan& a, const std::vector<std::string>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

LineList::LineList(const LineList& other)
    : bytes_(other.bytes_ ? std::make_shared<TextBuffer>(*other.bytes_) : nullptr),
      places_(other.places_),
      unusedBytes_(other.unusedBytes_) {}

LineList& LineList::operator=(const LineList& other) {
    if (this != &other) *this = LineList(other);
    return *this;
}

LineList::LineList(std::initializer_list<std::string_view> lines) {
    std::size_t bytes = 0;
    for (const std::string_view line : lines) bytes += line.size();
    reserve(lines.size(), bytes);
    for (const std::string_view line : lines) push_back(line);
}

LineList::LineList(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    reserve(lines.size(), bytes);
    for (const std::string& line : lines) push_back(line);
}

LineList::LineList(LineSpan lines) { Append(lines); }

std::uint64_t LineList::Place(std::size_t offset, std::size_t length) {
    // 33 bits of offset: 8 GiB of text, four times what the largest program and tool data
    // files read together.
    if (length > kLengthMask || (offset >> (64 - kLengthBits)) != 0) throw std::length_error("line list too long");
    return (static_cast<std::uint64_t>(offset) << kLengthBits) | length;
}

bool LineList::WithinBuffer(std::string_view text) const {
    const char* begin = Data();
    return !text.empty() && begin != nullptr && text.data() >= begin && text.data() < begin + Capacity();
}

bool LineList::Shared() const {
    if (!bytes_ || bytes_.use_count() == 1) {
        // The last holder may have let go on another thread: its reads come before the writes
        // that follow here.
        std::atomic_thread_fence(std::memory_order_acquire);
        return false;
    }
    return true;
}

TextBuffer& LineList::OwnBytes() {
    if (!bytes_)
        bytes_ = std::make_shared<TextBuffer>();
    else if (Shared())
        bytes_ = std::make_shared<TextBuffer>(*bytes_);
    return *bytes_;
}

TextBuffer& LineList::BytesToAddTo(std::size_t more) {
    // Bytes added within the room write past every line, so no shared piece; only a move of
    // the buffer would free it. The room is asked first: lines are added one by one.
    if (bytes_ && more > bytes_->capacity() - bytes_->size() && Shared()) {
        auto own = std::make_shared<TextBuffer>();
        own->reserve(std::max(bytes_->size() + more, 2 * bytes_->size()));
        own->assign(bytes_->begin(), bytes_->end());
        bytes_ = std::move(own);
    }
    return bytes_ ? *bytes_ : OwnBytes();
}

SharedText LineList::Share(std::string_view text) const {
    const char* begin = Data();
    if (begin == nullptr || text.data() < begin || text.data() + text.size() > begin + Size()) return {};
    return {bytes_, text};
}

std::uint64_t LineList::Store(std::string_view text) {
    TextBuffer& bytes = BytesToAddTo(text.size());
    const std::uint64_t place = Place(bytes.size(), text.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    return place;
}

void LineList::clear() {
    if (Shared())
        bytes_.reset();
    else if (bytes_)
        bytes_->clear();
    places_.clear();
    unusedBytes_ = 0;
}

void LineList::reserve(std::size_t lines, std::size_t bytes) {
    places_.reserve(lines);
    if (bytes > Capacity()) BytesToAddTo(bytes - Size()).reserve(bytes);
}

void LineList::push_back(std::string_view line) {
    if (WithinBuffer(line)) {
        const std::string copy(line);
        push_back(copy);
        return;
    }
    places_.push_back(Store(line));
}

void LineList::Append(LineSpan lines) {
    std::size_t bytes = 0;
    for (const std::string_view line : lines) bytes += line.size();
    if (!lines.empty() && WithinBuffer(lines.front())) {
        // Lines of this very list: the buffer may move while they are copied.
        const LineList copy(lines);
        Append(copy);
        return;
    }
    reserve(places_.size() + lines.size(), Size() + bytes);
    for (const std::string_view line : lines) places_.push_back(Store(line));
}

void LineList::Prepend(LineSpan lines) {
    std::vector<std::uint64_t> front;
    front.reserve(lines.size());
    for (const std::string_view line : lines) front.push_back(Store(line));
    places_.insert(places_.begin(), front.begin(), front.end());
}

void LineList::resize(std::size_t n) {
    for (std::size_t k = n; k < places_.size(); ++k) unusedBytes_ += places_[k] & kLengthMask;
    places_.resize(n, Place(0, 0));
    CompactIfWasteful();
}

void LineList::Set(std::size_t k, std::string_view text) {
    if (WithinBuffer(text)) {
        const std::string copy(text);
        Set(k, copy);
        return;
    }
    const std::size_t offset = static_cast<std::size_t>(places_[k] >> kLengthBits);
    const std::size_t length = static_cast<std::size_t>(places_[k] & kLengthMask);
    if (text.size() <= length && !Shared()) {
        std::copy(text.begin(), text.end(), bytes_->begin() + static_cast<std::ptrdiff_t>(offset));
        places_[k] = Place(offset, text.size());
        unusedBytes_ += length - text.size();
    } else {
        places_[k] = Store(text);
        unusedBytes_ += length;
    }
    CompactIfWasteful();
}

void LineList::CompactIfWasteful() {
    if (unusedBytes_ < kSmallestCompaction || unusedBytes_ < Size() / 2) return;
    LineList compact{LineSpan(*this)};
    *this = std::move(compact);
}

LineList LineList::OverBuffer(TextBuffer buffer) {
    LineList list;
    list.bytes_ = std::make_shared<TextBuffer>(std::move(buffer));
    return list;
}

void LineList::ReservePlaces(std::size_t lines) {
    places_.reserve(lines);
    AdviseLargePages(places_);
}

void LineList::AddStoredLine(std::size_t offset, std::size_t length) { places_.push_back(Place(offset, length)); }

void LineList::EndStoredLines() {
    const std::size_t end =
        places_.empty() ? 0 : static_cast<std::size_t>((places_.back() >> kLengthBits) + (places_.back() & kLengthMask));
    // Shrinking moves and writes no byte, so a shared buffer may shrink as well.
    if (bytes_) bytes_->resize(end);
}

}  // namespace tolescope
