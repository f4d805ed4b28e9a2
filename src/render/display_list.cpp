#include "render/display_list.h"

#include <algorithm>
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

bool SameValue(long double a, long double b) { return std::memcmp(&a, &b, kValueBytes) == 0; }

bool SameShape(const ItemShape& a, const ItemShape& b) {
    return a.Op == b.Op && SameValue(a.A, b.A) && SameValue(a.B, b.B) && SameValue(a.C, b.C) && SameValue(a.D, b.D);
}

double Near(long double v) { return static_cast<double>(v); }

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
    nextRecent_ = 0;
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
    // Hits follow one another with a few tools in turn: the shapes met last answer nearly
    // every call without the hash.
    for (const std::uint32_t id : recentShapes_) {
        if (id != UINT32_MAX && SameShape(Shapes[id], shape)) return id;
    }
    const auto [entry, added] = shapeIndex_.try_emplace(KeyOf(shape), static_cast<std::uint32_t>(Shapes.size()));
    if (added) Shapes.push_back(shape);
    recentShapes_[nextRecent_] = entry->second;
    nextRecent_ = (nextRecent_ + 1) % recentShapes_.size();
    return entry->second;
}

std::uint8_t DisplayList::ColourId(Colour colour) {
    for (std::size_t k = 0; k < Palette.size(); ++k) {
        if (Palette[k] == colour) return static_cast<std::uint8_t>(k);
    }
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

TraceRecord DisplayList::RecordOf(const DisplayItem& item) const {
    TraceRecord r;
    r.Block = item.Block;
    r.Op = item.Op;
    switch (item.Op) {
        case ItemOp::Sheet: {
            const ItemShape& s = ShapeOf(item);
            r.Length = Near(s.A);
            r.Width = Near(s.B);
            r.Clamp1 = Near(s.C);
            r.Clamp2 = Near(s.D);
            break;
        }
        case ItemOp::Clamps:
            r.Fill = ColourOf(item.Fill);
            r.Clamp1 = Near(item.X);
            r.Clamp2 = Near(item.Y);
            break;
        case ItemOp::Round:
            r.Fill = ColourOf(item.Fill);
            r.X = Near(item.X);
            r.Y = Near(item.Y);
            r.Diameter = Near(ShapeOf(item).A);
            break;
        case ItemOp::Rect:
        case ItemOp::Obround: {
            const ItemShape& s = ShapeOf(item);
            r.Fill = ColourOf(item.Fill);
            r.X = Near(item.X);
            r.Y = Near(item.Y);
            r.Length = Near(s.A);
            r.Width = Near(s.B);
            r.Angle = Near(s.C);
            break;
        }
        case ItemOp::Origin:
            r.X = Near(item.X);
            r.Y = Near(item.Y);
            break;
        case ItemOp::Message: r.Text = static_cast<std::int32_t>(item.Ref); break;
    }
    return r;
}

std::vector<TraceRecord> TraceRecords(const DisplayList& list) {
    std::vector<TraceRecord> records;
    records.reserve(list.Items.size());
    for (const DisplayItem& item : list.Items) records.push_back(list.RecordOf(item));
    return records;
}

}  // namespace tolescope
