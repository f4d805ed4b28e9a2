#include "cli/trace_json.h"

#include "cli/json.h"
#include "render/colour.h"

namespace tolescope::cli {

namespace {

const char* OpName(TraceOp op) {
    switch (op) {
        case TraceOp::Sheet: return "sheet";
        case TraceOp::Clamps: return "clamps";
        case TraceOp::Round: return "round";
        case TraceOp::Rect: return "rect";
        case TraceOp::Obround: return "obround";
        case TraceOp::Origin: return "origin";
        case TraceOp::Message: return "message";
    }
    return "unknown";
}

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

void AppendTraceRecordJson(const Trace& trace, const TraceRecord& r, std::string& out) {
    out += "{\"block\":";
    out += std::to_string(r.Block);
    out += ",\"op\":\"";
    out += OpName(r.Op);
    out += '"';
    switch (r.Op) {
        case TraceOp::Sheet:
            AppendNumber(out, "length", r.Length);
            AppendNumber(out, "width", r.Width);
            AppendNumber(out, "clamp1", r.Clamp1);
            AppendNumber(out, "clamp2", r.Clamp2);
            break;
        case TraceOp::Clamps:
            AppendNumber(out, "clamp1", r.Clamp1);
            AppendNumber(out, "clamp2", r.Clamp2);
            AppendColour(out, "colour", r.Fill);
            break;
        case TraceOp::Round:
            AppendNumber(out, "x", r.X);
            AppendNumber(out, "y", r.Y);
            AppendNumber(out, "diameter", r.Diameter);
            AppendColour(out, "fill", r.Fill);
            break;
        case TraceOp::Rect:
        case TraceOp::Obround:
            AppendNumber(out, "x", r.X);
            AppendNumber(out, "y", r.Y);
            AppendNumber(out, "length", r.Length);
            AppendNumber(out, "width", r.Width);
            AppendNumber(out, "angle", r.Angle);
            AppendColour(out, "fill", r.Fill);
            break;
        case TraceOp::Origin:
            AppendNumber(out, "x", r.X);
            AppendNumber(out, "y", r.Y);
            break;
        case TraceOp::Message:
            out += ",\"text\":";
            out += JsonString(r.Text >= 0 && static_cast<std::size_t>(r.Text) < trace.Texts.size()
                                  ? std::string_view(trace.TextOf(r))
                                  : std::string_view());
            break;
    }
    out += '}';
}

void WriteTraceJsonLines(const Trace& trace, std::ostream& out, std::size_t from) {
    constexpr std::size_t kFlushSize = 1 << 16;
    std::string buffer;
    buffer.reserve(kFlushSize + 512);
    for (std::size_t k = from; k < trace.Records.size(); ++k) {
        AppendTraceRecordJson(trace, trace.Records[k], buffer);
        buffer += '\n';
        if (buffer.size() >= kFlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

}  // namespace tolescope::cli
