// The run's drawing record read as the findings and the statistics need it: the sheet, the
// clamps, the hits (tool hits and move marks told apart) and the messages, in program order.
//
// This is the one place that knows how the record is stored (render/display_list.h); the readers
// above it see only DrawnItem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "interpreter/session.h"

namespace tolescope {

enum class DrawnKind : std::uint8_t { Sheet, Clamps, ToolHit, MoveMark, Message, Other };
enum class DrawnShape : std::uint8_t { Round, Rect, Obround };

struct DrawnItem {
    DrawnKind Kind = DrawnKind::Other;
    std::size_t Record = 0;  // its place in the record, for the tool log (run_log.h)
    std::int32_t Block = -1;
    // Sheet: Length x Width, Clamp1, Clamp2. Clamps: Clamp1, Clamp2.
    long double Length = 0;
    long double Width = 0;
    long double Clamp1 = 0;
    long double Clamp2 = 0;
    // Hits: centre, shape, size (a round hit's diameter in Length and Width), angle in degrees.
    DrawnShape Shape = DrawnShape::Round;
    long double X = 0;
    long double Y = 0;
    long double Angle = 0;
    bool Yellow = false;  // filled yellow: outside the working limits
    const std::string* Text = nullptr;  // messages
};

// Calls onItem(const DrawnItem&) for every item of the session's last drawing, in order.
template <typename OnItem>
void ForEachDrawnItem(const Session& session, OnItem&& onItem) {
    const DisplayList& list = session.Drawing.List;
    DrawnItem item;
    for (std::size_t k = 0; k < list.Items.size(); ++k) {
        const DisplayItem& d = list.Items[k];
        // Every field put back as a new item has it, one by one: a looping program has millions
        // of items, and a whole new item was cleared as one block copy each time.
        item.Kind = DrawnKind::Other;
        item.Length = item.Width = item.Clamp1 = item.Clamp2 = 0;
        item.Shape = DrawnShape::Round;
        item.X = item.Y = item.Angle = 0;
        item.Yellow = false;
        item.Text = nullptr;
        item.Record = k;
        item.Block = d.Block;
        switch (d.Op) {
            case ItemOp::Sheet: {
                const ItemShape& sheet = list.ShapeOf(d);
                item.Kind = DrawnKind::Sheet;
                item.Length = sheet.A;
                item.Width = sheet.B;
                item.Clamp1 = sheet.C;
                item.Clamp2 = sheet.D;
                break;
            }
            case ItemOp::Clamps:
                item.Kind = DrawnKind::Clamps;
                item.Clamp1 = d.X;
                item.Clamp2 = d.Y;
                break;
            case ItemOp::Round:
            case ItemOp::Rect:
            case ItemOp::Obround: {
                const ItemShape& shape = list.ShapeOf(d);
                const Colour fill = list.ColourOf(d.Fill);
                // Tool hits are filled by the working limits; red discs mark a sheet move.
                item.Kind = (fill == kWhite || fill == kYellow) ? DrawnKind::ToolHit : DrawnKind::MoveMark;
                item.Shape = d.Op == ItemOp::Round  ? DrawnShape::Round
                             : d.Op == ItemOp::Rect ? DrawnShape::Rect
                                                    : DrawnShape::Obround;
                item.X = d.X;
                item.Y = d.Y;
                item.Length = shape.A;
                item.Width = d.Op == ItemOp::Round ? shape.A : shape.B;
                item.Angle = d.Op == ItemOp::Round ? 0 : shape.C;
                item.Yellow = fill == kYellow;
                break;
            }
            case ItemOp::Message:
                item.Kind = DrawnKind::Message;
                item.Text = &list.TextOf(d);
                break;
            default: break;
        }
        onItem(item);
    }
}

}  // namespace tolescope
