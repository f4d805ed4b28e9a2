// DisplayList: every drawing call and message of a run, recorded once, in order.
//
// It is the run's trace (tests assert on it, `hits` prints it, picking reads it) and the
// picture's source: a view change paints the list again (replay.h) instead of running the
// program again. Contract:
//  - One item per call the interpreter and the operations make (DrawSheet, DrawClampMarks,
//    DrawRoundHit, DrawRectHit, DrawObroundHit, DrawOriginMarker) and per message, in call
//    order; the calls the drawing functions make inside themselves are not items.
//  - An item holds the call's exact arguments: centres as the long doubles given, sizes in
//    the shape table (`Shapes`, each distinct size kept once: a program has few tool shapes,
//    and `Ref` is its id), colours as indices into `Palette`.
//  - `Pen` and `Brush` are the canvas's colours the call meets (the sheet and the clamps are
//    outlined in the pen the previous call left). `Block` is the Index of the block being
//    executed, -1 outside a block. Message texts are kept once in `Texts`.
//  - `RunStart` is the first item of the last run (items before it are the load's messages);
//    `RunStartPen` the pen that run started with, `EndPen` and `EndBrush` the colours it left.
// Items are never changed once added; the list is cleared as a whole.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/colour.h"

namespace tolescope {

enum class ItemOp : std::uint8_t { Sheet, Clamps, Round, Rect, Obround, Origin, Message };

// Sizes of a figure, by op:
//   Round    A diameter (a double's value)
//   Rect     A length, B width, C angle in degrees (also Obround)
//   Sheet    A length, B width, C clamp 1, D clamp 2 (mm)
struct ItemShape {
    ItemOp Op = ItemOp::Round;
    long double A = 0;
    long double B = 0;
    long double C = 0;
    long double D = 0;
};

// A long double kept in the bytes that hold its value (an x86 extended real fills ten of its
// sixteen), so that an item takes two thirds of the room: a program's list holds millions.
// On x86-64 the value is stored and loaded by the FPU's own ten-byte moves: copied bytewise
// through a long double on the stack, its two parts would be stored apart and loaded whole,
// which the processor cannot forward and makes wait at every item.
class PackedReal {
public:
    PackedReal(long double value = 0) { Store(value); }  // NOLINT: a value
    // Stored where it is: assigned through a temporary, the value's bytes would be stored twice
    // and read back between, in parts the processor cannot forward.
    PackedReal& operator=(long double value) {
        Store(value);
        return *this;
    }
    operator long double() const {  // NOLINT: read as the value it is
        long double value;
#if defined(__x86_64__) && defined(__GNUC__)
        asm("fldt %1" : "=t"(value) : "m"(bytes_));
#else
        value = 0;
        std::memcpy(&value, bytes_.data(), kBytes);
#endif
        return value;
    }

private:
    static constexpr std::size_t kBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
    void Store(long double value) {
#if defined(__x86_64__) && defined(__GNUC__)
        static_assert(kBytes == 10);
        asm("fstpt %0" : "=m"(bytes_) : "t"(value) : "st");
#else
        std::memcpy(bytes_.data(), &value, kBytes);
#endif
    }
    std::array<unsigned char, kBytes> bytes_;
};

struct DisplayItem {
    DisplayItem() = default;
    // An item of `op` at (x, y), the other fields at their defaults: each value stored once,
    // not first as a zero.
    DisplayItem(ItemOp op, long double x, long double y) : X(x), Y(y), Op(op) {}

    PackedReal X;  // hits and origin: absolute world centre, mm; clamps: clamp 1
    PackedReal Y;  //                                             clamps: clamp 2
    std::int32_t Block = -1;
    std::uint32_t Ref = 0;  // sheet and hits: shape id; message: text id
    ItemOp Op = ItemOp::Sheet;
    std::uint8_t Fill = 0;   // hits: fill colour; clamps: their colour (palette indices)
    std::uint8_t Pen = 0;    // the pen the call meets
    std::uint8_t Brush = 0;  // the brush the call meets
};

// An item's values as the trace prints them: each the double nearest the item's.
struct TraceRecord {
    std::int32_t Block = -1;
    ItemOp Op = ItemOp::Sheet;
    Colour Fill = kWhite;
    std::int32_t Text = -1;  // message: index into DisplayList::Texts
    double X = 0;            // hits and origin
    double Y = 0;
    double Length = 0;    // rect, obround, sheet
    double Width = 0;     // rect, obround, sheet
    double Angle = 0;     // rect, obround: degrees
    double Diameter = 0;  // round
    double Clamp1 = 0;    // sheet, clamps
    double Clamp2 = 0;
};

class DisplayList {
public:
    std::vector<DisplayItem> Items;
    std::vector<ItemShape> Shapes;
    std::vector<std::string> Texts;
    std::vector<Colour> Palette;
    std::vector<std::uint32_t> MessageItems;  // indices of the message items, in order
    std::size_t RunStart = 0;
    Colour RunStartPen = kBlack;
    Colour EndPen = kBlack;
    Colour EndBrush = kWhite;
    std::uint64_t Generation = 0;  // counts the clears, so that an index knows its list
    std::size_t LastSheet = SIZE_MAX;  // the last sheet item: it clears the picture

    void Clear();
    void Add(const DisplayItem& item) { Append(item.Op) = item; }
    // A new item of `op` at the end, to be filled in place before the list changes again: an
    // item built apart and copied in is read back from the parts it was written in, which the
    // processor cannot forward, at every hit.
    DisplayItem& Append(ItemOp op) {
        if (op == ItemOp::Sheet) LastSheet = Items.size();
        DisplayItem& item = Items.emplace_back();
        item.Op = op;
        return item;
    }
    // The same with the item's X and Y given.
    DisplayItem& AppendAt(ItemOp op, long double x, long double y) {
        if (op == ItemOp::Sheet) LastSheet = Items.size();
        return Items.emplace_back(op, x, y);
    }
    void AddMessage(std::int32_t block, const std::string& text);
    std::uint32_t ShapeId(const ItemShape& shape);
    // ShapeId of {Round, diameter} and of {op, a, b, c} (a turned figure): inline, the answer
    // of the call before of that kind when its values are the same to the bit, without the
    // shape being built and compared: runs of hits of one tool, and every hit of a pattern.
    std::uint32_t RoundShapeId(double diameter) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(diameter);
        if (lastRound_.Id != UINT32_MAX && lastRound_.Bits == bits) return lastRound_.Id;
        return NewRoundShapeId(diameter, bits);
    }
    std::uint32_t TurnedShapeId(ItemOp op, const long double& a, const long double& b, const long double& c) {
        const TurnedKey key = TurnedKeyOf(op, a, b, c);
        if (lastTurned_.Id != UINT32_MAX && lastTurned_.Key == key) return lastTurned_.Id;
        return NewTurnedShapeId(key, op, a, b, c);
    }
    // ShapeId of {Sheet, length, width, clamp1, clamp2}, inline: the answer of the call before
    // when its values are the same to the bit (a loop drawing the same sheet at every turn).
    std::uint32_t SheetShapeId(const long double& length, const long double& width, const long double& clamp1,
                               const long double& clamp2) {
        const SheetKey key{BitsOf(length), BitsOf(width), BitsOf(clamp1), BitsOf(clamp2)};
        if (lastSheet_.Id != UINT32_MAX && lastSheet_.Key == key) return lastSheet_.Id;
        return NewSheetShapeId(key, length, width, clamp1, clamp2);
    }
    // Inline: three calls a hit, the palette holding a handful of colours.
    std::uint8_t ColourId(Colour colour) {
        for (std::size_t k = 0; k < Palette.size(); ++k) {
            if (Palette[k] == colour) return static_cast<std::uint8_t>(k);
        }
        return AddColour(colour);
    }

    const ItemShape& ShapeOf(const DisplayItem& item) const { return Shapes[item.Ref]; }
    const std::string& TextOf(const DisplayItem& item) const { return Texts.at(item.Ref); }
    const std::string& TextOf(const TraceRecord& r) const { return Texts.at(static_cast<std::size_t>(r.Text)); }
    Colour ColourOf(std::uint8_t id) const { return Palette[id]; }
    TraceRecord RecordOf(const DisplayItem& item) const;

    // A shape's op and the ten bytes of each of its values (those that hold an x86 extended
    // real's value), so that values equal but not alike (0 and -0) stay apart, as the trace
    // prints them apart.
    using ShapeKey = std::array<unsigned char, 41>;
    struct ShapeKeyHash {
        std::size_t operator()(const ShapeKey& key) const;
    };

private:
    // The double nearest a value, as the trace prints it.
    static double Near(long double v) { return static_cast<double>(v); }
    // The bytes that hold a long double's value (an x86 extended real fills ten of its
    // sixteen), as two numbers.
    struct RealBits {
        std::uint64_t Leading = 0;
        std::uint64_t Trailing = 0;
        friend bool operator==(const RealBits&, const RealBits&) = default;
    };
    static RealBits BitsOf(const long double& v) {
        constexpr std::size_t kValueBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
        static_assert(kValueBytes >= 8 && kValueBytes <= 16);
        RealBits bits;
        std::memcpy(&bits.Leading, &v, 8);
        std::memcpy(&bits.Trailing, reinterpret_cast<const unsigned char*>(&v) + 8, kValueBytes - 8);
        return bits;
    }
    struct TurnedKey {
        ItemOp Op = ItemOp::Rect;
        RealBits A, B, C;
        friend bool operator==(const TurnedKey&, const TurnedKey&) = default;
    };
    static TurnedKey TurnedKeyOf(ItemOp op, const long double& a, const long double& b, const long double& c) {
        return {op, BitsOf(a), BitsOf(b), BitsOf(c)};
    }
    struct SheetKey {
        RealBits A, B, C, D;
        friend bool operator==(const SheetKey&, const SheetKey&) = default;
    };
    std::uint32_t NewRoundShapeId(double diameter, std::uint64_t bits);
    std::uint32_t NewSheetShapeId(const SheetKey& key, long double length, long double width, long double clamp1,
                                  long double clamp2);
    std::uint32_t NewTurnedShapeId(const TurnedKey& key, ItemOp op, long double a, long double b, long double c);
    struct {
        std::uint64_t Bits = 0;
        std::uint32_t Id = UINT32_MAX;
    } lastRound_;
    struct {
        TurnedKey Key;
        std::uint32_t Id = UINT32_MAX;
    } lastTurned_;
    struct {
        SheetKey Key;
        std::uint32_t Id = UINT32_MAX;
    } lastSheet_;

    std::uint8_t AddColour(Colour colour);
    std::uint32_t IndexOfText(const std::string& text);
    std::unordered_map<std::string, std::uint32_t> textIndex_;
    std::unordered_map<ShapeKey, std::uint32_t, ShapeKeyHash> shapeIndex_;
    // The shapes met last, each in one of the two slots of the pair a quick hash of its values
    // gives: two comparisons at most find a shape met again, where a scan of several would
    // compare each.
    static constexpr std::size_t kRecentShapes = 64;
    std::array<std::uint32_t, kRecentShapes> recentShapes_ = MakeNoShapes();
    std::uint32_t lastShape_ = UINT32_MAX;
    static constexpr std::array<std::uint32_t, kRecentShapes> MakeNoShapes() {
        std::array<std::uint32_t, kRecentShapes> ids{};
        ids.fill(UINT32_MAX);
        return ids;
    }
};

// Inline: readers of the whole list (the trace, the window's picking index) read every item and
// use few of its fields, which the compiler then leaves unread.
inline TraceRecord DisplayList::RecordOf(const DisplayItem& item) const {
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

inline bool IsHitOp(ItemOp op) { return op == ItemOp::Round || op == ItemOp::Rect || op == ItemOp::Obround; }

// Every item as the trace prints it, in order (for tests and reports).
std::vector<TraceRecord> TraceRecords(const DisplayList& list);

}  // namespace tolescope
