/*
 * Turns display items into JSON text, one object per item. AppendTraceRecordJson asks the list for
 * the item's record, writes "block" and "op", then the fields that belong to that kind of item.
 * WriteTraceJsonLines runs it over a range of items, gathers the lines in one buffer and hands
 * that to the stream in large pieces.
 */
#include "cli/trace_json.h"

#include "cli/json.h"
#include "render/colour.h"

namespace tolescope::cli {

namespace {

// The switch has no default, so a compiler can warn when a new ItemOp is not named here. "unknown"
// is left for a value outside the enumeration.
const char* OpName(ItemOp op) {
    switch (op) {
        case ItemOp::Sheet: return "sheet";
        case ItemOp::Clamps: return "clamps";
        case ItemOp::Round: return "round";
        case ItemOp::Rect: return "rect";
        case ItemOp::Obround: return "obround";
        case ItemOp::Origin: return "origin";
        case ItemOp::Message: return "message";
    }
    return "unknown";
}

// Starts with a comma, so it must follow an earlier field; "block" and "op" are always written
// first. The name is copied without escaping, so it must be plain text.
void AppendNumber(std::string& out, const char* name, double value) {
    out += ",\"";
    out += name;
    out += "\":";
    out += JsonNumber(value);
}

void AppendColour(std::string& out, const char* name, Colour colour) {
    out += ",\"";
    out += name;
    out += "\":";
    out += JsonString(ColourName(colour));
}

}  // namespace

void AppendTraceRecordJson(const DisplayList& list, const DisplayItem& item, std::string& out) {
    const TraceRecord r = list.RecordOf(item);
    out += "{\"block\":";
    out += std::to_string(r.Block);
    out += ",\"op\":\"";
    out += OpName(r.Op);
    out += '"';
    switch (r.Op) {
        case ItemOp::Sheet:
            AppendNumber(out, "length", r.Length);
            AppendNumber(out, "width", r.Width);
            AppendNumber(out, "clamp1", r.Clamp1);
            AppendNumber(out, "clamp2", r.Clamp2);
            break;
        case ItemOp::Clamps:
            AppendNumber(out, "clamp1", r.Clamp1);
            AppendNumber(out, "clamp2", r.Clamp2);
            AppendColour(out, "colour", r.Fill);
            break;
        case ItemOp::Round:
            AppendNumber(out, "x", r.X);
            AppendNumber(out, "y", r.Y);
            AppendNumber(out, "diameter", r.Diameter);
            AppendColour(out, "fill", r.Fill);
            break;
        case ItemOp::Rect:
        case ItemOp::Obround:
            AppendNumber(out, "x", r.X);
            AppendNumber(out, "y", r.Y);
            AppendNumber(out, "length", r.Length);
            AppendNumber(out, "width", r.Width);
            AppendNumber(out, "angle", r.Angle);
            AppendColour(out, "fill", r.Fill);
            break;
        case ItemOp::Origin:
            AppendNumber(out, "x", r.X);
            AppendNumber(out, "y", r.Y);
            break;
        case ItemOp::Message:
            out += ",\"text\":";
            out += JsonString(std::string_view(list.TextOf(r)));
            break;
    }
    out += '}';
}

void WriteTraceJsonLines(const DisplayList& list, std::ostream& out, std::size_t from) {
    constexpr std::size_t kFlushSize = 1 << 16;
    std::string buffer;
    // A piece is written once it reaches 65536 bytes, so the buffer can pass that size by the last
    // record. The extra 512 bytes leave room for this without a new allocation unless the record
    // is long.
    buffer.reserve(kFlushSize + 512);
    // A `from` at or past the end gives no lines and is not an error.
    for (std::size_t k = from; k < list.Items.size(); ++k) {
        AppendTraceRecordJson(list, list.Items[k], buffer);
        buffer += '\n';
        if (buffer.size() >= kFlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    // Writes what is left below the flush size; without it a short list would give no output at
    // all.
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

}  // namespace tolescope::cli
