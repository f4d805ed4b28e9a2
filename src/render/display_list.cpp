#include "render/display_list.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tolescope {

namespace {

// The bytes that hold a long double's value (an x86 extended real fills ten of its sixteen,
// the rest being padding of any content).
constexpr std::size_t kValueBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);

static_assert(std::numeric_limits<long double>::digits != 64 || sizeof(DisplayItem) == 32);
static_assert(1 + 4 * kValueBytes <= std::tuple_size_v<DisplayList::ShapeKey>);

DisplayList::ShapeKey KeyOf(const ItemShape& shape) {
    DisplayList::ShapeKey key{};
    key[0] = static_cast<unsigned char>(shape.Op);
    std::size_t at = 1;
    for (const long double v : {shape.A, shape.B, shape.C, shape.D}) {
        std::memcpy(key.data() + at, &v, kValueBytes);
        at += kValueBytes;
    }
    return key;
}

// The leading eight bytes of a value's representation (an extended real's significand).
std::uint64_t LeadingBytes(const long double& v) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, &v, std::min<std::size_t>(sizeof bytes, kValueBytes));
    return bytes;
}

// The bytes past the leading eight (an extended real's sign and exponent), as a number.
std::uint64_t TrailingBytes(const long double& v) {
    std::uint64_t bytes = 0;
    if constexpr (kValueBytes > 8) std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(&v) + 8, kValueBytes - 8);
    return bytes;
}

bool SameValue(const long double& a, const long double& b) {
    if constexpr (kValueBytes <= 16) {
        // Compared as numbers: no library call on the path of every hit.
        return LeadingBytes(a) == LeadingBytes(b) && TrailingBytes(a) == TrailingBytes(b);
    } else {
        return std::memcmp(&a, &b, kValueBytes) == 0;
    }
}

// The first of a shape's pair of slots among the recent ones; equal shapes have the same pair.
std::size_t RecentPair(const ItemShape& shape, std::size_t slots) {
    // Both parts of each value (5, 10 and 20 differ only by their exponents), each value turned
    // apart so that a length and a width given in turn do not cancel; one product mixes them.
    const std::uint64_t exponents =
        TrailingBytes(shape.A) ^ TrailingBytes(shape.B) << 16 ^ TrailingBytes(shape.C) << 32 ^
        static_cast<std::uint64_t>(shape.Op) << 48;
    const std::uint64_t significands =
        LeadingBytes(shape.A) ^ std::rotl(LeadingBytes(shape.B), 21) ^ std::rotl(LeadingBytes(shape.C), 42);
    const std::uint64_t mixed = (significands ^ exponents * 0x9E3779B97F4A7C15ull) * 0xFF51AFD7ED558CCDull;
    return 2 * (static_cast<std::size_t>(mixed >> 40) % (slots / 2));
}

bool SameShape(const ItemShape& a, const ItemShape& b) {
    return a.Op == b.Op && SameValue(a.A, b.A) && SameValue(a.B, b.B) && SameValue(a.C, b.C) && SameValue(a.D, b.D);
}

}  // namespace

std::size_t DisplayList::ShapeKeyHash::operator()(const ShapeKey& key) const {
    std::uint64_t mixed = 0x243F6A8885A308D3ull;
    for (std::size_t at = 0; at < key.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, std::min<std::size_t>(8, key.size() - at));
        mixed = (mixed ^ word) * 0x9E3779B97F4A7C15ull;
        mixed ^= mixed >> 29;
    }
    return static_cast<std::size_t>(mixed);
}

void DisplayList::Clear() {
    Items.clear();
    Shapes.clear();
    Texts.clear();
    Palette.clear();
    MessageItems.clear();
    RunStart = 0;
    LastSheet = SIZE_MAX;
    RunStartPen = kBlack;
    EndPen = kBlack;
    EndBrush = kWhite;
    textIndex_.clear();
    shapeIndex_.clear();
    recentShapes_.fill(UINT32_MAX);
    lastShape_ = UINT32_MAX;
    lastRound_.Id = UINT32_MAX;
    lastTurned_.Id = UINT32_MAX;
    lastSheet_.Id = UINT32_MAX;
    ++Generation;
}

void DisplayList::AddMessage(std::int32_t block, const std::string& text) {
    DisplayItem item;
    item.Block = block;
    item.Op = ItemOp::Message;
    item.Ref = IndexOfText(text);
    MessageItems.push_back(static_cast<std::uint32_t>(Items.size()));
    Items.push_back(item);
}

std::uint32_t DisplayList::ShapeId(const ItemShape& shape) {
    // Hits follow one another with a few tools in turn, a pattern's all of one shape: the
    // shape of the call before, then the shapes met last, answer nearly every call without the
    // hash.
    if (lastShape_ != UINT32_MAX && SameShape(Shapes[lastShape_], shape)) return lastShape_;
    std::uint32_t* pair = recentShapes_.data() + RecentPair(shape, kRecentShapes);
    for (std::size_t way = 0; way < 2; ++way) {
        if (pair[way] != UINT32_MAX && SameShape(Shapes[pair[way]], shape)) return lastShape_ = pair[way];
    }
    const auto [entry, added] = shapeIndex_.try_emplace(KeyOf(shape), static_cast<std::uint32_t>(Shapes.size()));
    if (added) Shapes.push_back(shape);
    pair[1] = pair[0];  // the one met earlier gives way
    pair[0] = entry->second;
    lastShape_ = entry->second;
    return entry->second;
}

std::uint32_t DisplayList::NewRoundShapeId(double diameter, std::uint64_t bits) {
    ItemShape shape;
    shape.Op = ItemOp::Round;
    shape.A = diameter;
    lastRound_.Bits = bits;
    lastRound_.Id = ShapeId(shape);
    return lastRound_.Id;
}

std::uint32_t DisplayList::NewTurnedShapeId(const TurnedKey& key, ItemOp op, long double a, long double b,
                                            long double c) {
    ItemShape shape;
    shape.Op = op;
    shape.A = a;
    shape.B = b;
    shape.C = c;
    lastTurned_.Key = key;
    lastTurned_.Id = ShapeId(shape);
    return lastTurned_.Id;
}

std::uint32_t DisplayList::NewSheetShapeId(const SheetKey& key, long double length, long double width,
                                           long double clamp1, long double clamp2) {
    ItemShape shape;
    shape.Op = ItemOp::Sheet;
    shape.A = length;
    shape.B = width;
    shape.C = clamp1;
    shape.D = clamp2;
    lastSheet_.Key = key;
    lastSheet_.Id = ShapeId(shape);
    return lastSheet_.Id;
}

std::uint8_t DisplayList::AddColour(Colour colour) {
    // The drawing uses a handful of named colours; an index past the palette's 256 entries
    // would be a fault of the drawing code, not of a program.
    if (Palette.size() > std::numeric_limits<std::uint8_t>::max()) return 0;
    Palette.push_back(colour);
    return static_cast<std::uint8_t>(Palette.size() - 1);
}

std::uint32_t DisplayList::IndexOfText(const std::string& text) {
    if (!Texts.empty() && Texts.back() == text) return static_cast<std::uint32_t>(Texts.size() - 1);
    const auto [entry, added] = textIndex_.try_emplace(text, static_cast<std::uint32_t>(Texts.size()));
    if (added) Texts.push_back(text);
    return entry->second;
}

std::vector<TraceRecord> TraceRecords(const DisplayList& list) {
    std::vector<TraceRecord> records;
    records.reserve(list.Items.size());
    for (const DisplayItem& item : list.Items) records.push_back(list.RecordOf(item));
    return records;
}

}  // namespace tolescope
