// Test support: a Session made from a few program lines and a tool table, decoded and run the
// way the window redraws, so that a test of an operation is a table of small programs and the
// trace of each.
//
//   Session session;
//   RunLines(session, {"T1", "X100.Y50."}, {RoundTool(10)});
//   EXPECT_EQ(HitRecords(session).size(), 1u);
//
// The header is a dialog-layout one (sheet 600 x 600, clamps 50 and 450 unless set in the
// options); the tool table is given directly, not parsed. Decoding is the real decoder's.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "files/decoder.h"
#include "interpreter/interpreter.h"
#include "interpreter/session.h"
#include "render/display_list.h"

namespace tolescope::testing {

struct ProgramOptions {
    bool PlainFormat = false;
    // Header lines 0..6: name, material, thickness, length, width (hundredths), clamps.
    std::vector<std::string> Header{"ESSAI", "ACIER", "1.5", " 60000", " 60000", "  5000", " 45000"};
};

inline ToolRecord RoundTool(double diameter) { return {"RO", diameter, diameter, 0, 0, "1"}; }
inline ToolRecord RectTool(double length, double width, double angle = 0) {
    return {"RE", length, width, angle, 0, "1"};
}
inline ToolRecord SquareTool(double length, double width, double angle = 0) {
    return {"SQ", length, width, angle, 0, "1"};
}
inline ToolRecord ObroundTool(double length, double width, double angle = 0) {
    return {"OB", length, width, angle, 0, "1"};
}

// Fills the session's program from `lines` and `tools` and decodes it; nothing is drawn.
inline void LoadLines(Session& session, const std::vector<std::string>& lines,
                      const std::vector<ToolRecord>& tools, const ProgramOptions& options = {}) {
    ProgramData& data = session.Program;
    data = ProgramData{};
    data.FileLines = options.Header;
    data.FileLines.Append(LineList(lines));
    data.SetProgramRange(options.Header.size(), lines.size());
    data.ProgramStart = static_cast<std::int32_t>(options.Header.size());
    data.PlainFormat = options.PlainFormat;
    data.ToolTable = tools;
    DecodeBlocks(data, session);
}

// LoadLines, then the full redraw on a fresh picture with an empty trace.
inline void RunLines(Session& session, const std::vector<std::string>& lines,
                     const std::vector<ToolRecord>& tools, const ProgramOptions& options = {}) {
    LoadLines(session, lines, tools, options);
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    session.Drawing.List.Clear();
    RedrawProgram(session);
}

inline bool IsHit(const TraceRecord& r) {
    return r.Op == ItemOp::Round || r.Op == ItemOp::Rect || r.Op == ItemOp::Obround;
}

inline std::vector<TraceRecord> RecordsOf(const Session& session, ItemOp op) {
    std::vector<TraceRecord> out;
    for (const TraceRecord& r : TraceRecords(session.Drawing.List)) {
        if (r.Op == op) out.push_back(r);
    }
    return out;
}

inline std::vector<TraceRecord> HitRecords(const Session& session) {
    std::vector<TraceRecord> out;
    for (const TraceRecord& r : TraceRecords(session.Drawing.List)) {
        if (IsHit(r)) out.push_back(r);
    }
    return out;
}

// The hit centres, in order: the shortest way to compare a pattern with its expected points.
struct HitPoint {
    double X = 0;
    double Y = 0;
    friend bool operator==(const HitPoint&, const HitPoint&) = default;
};
inline std::vector<HitPoint> HitPoints(const Session& session) {
    std::vector<HitPoint> out;
    for (const TraceRecord& r : HitRecords(session)) out.push_back({r.X, r.Y});
    return out;
}
inline std::ostream& operator<<(std::ostream& os, const HitPoint& p) {
    return os << "(" << p.X << ", " << p.Y << ")";
}

inline std::vector<std::string> Messages(const Session& session) {
    std::vector<std::string> out;
    const DisplayList& trace = session.Drawing.List;
    for (const TraceRecord& r : TraceRecords(trace)) {
        if (r.Op == ItemOp::Message) out.push_back(trace.TextOf(r));
    }
    return out;
}

}  // namespace tolescope::testing
