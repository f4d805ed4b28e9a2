// fuzz_run's input: program lines straight into the decoder and the interpreter.
//
// The lines are cleaned as the program editor cleans them (LastToolWord "T0") and drawn with
// a fixed tool table that holds every shape, a tool without size and one of an unknown
// shape, so that the fuzzer spends its time in the block loop, the flow control and the
// operations rather than in finding a valid header. Each input is drawn at several views:
// the start view, the largest zoom, the smallest zoom, and pans at both ends of the 32-bit
// range (a typed pan box reads saturated values; nothing reaches the picture there, so that
// run has the deep budget, fuzz_budget.h); then the step mode half-way at that last view;
// last, a redraw at the largest zoom must equal the same redraw in a new session.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/decoder.h"
#include "files/loader.h"
#include "files/text_file.h"
#include "fuzz_budget.h"
#include "interpreter/findings.h"
#include "interpreter/interpreter.h"
#include "interpreter/session.h"
#include "invariants.h"
#include "render/bitmap.h"

namespace tolescope::fuzz {

struct FuzzView {
    long double Scale;
    std::int32_t OriginX;
    std::int32_t OriginY;
    bool PlainFormat;  // G92 rewrites the header and redraws the sheet
    // Nothing reaches the picture: the large budget. Never with PlainFormat, whose G92 wipes
    // the whole picture at every pass whatever the view.
    bool Deep;
};

inline constexpr std::array<FuzzView, 4> kFuzzViews = {{
    {1.0L, 0, 0, false, false},
    {200 * 0.1L, 100, 50, true, false},
    {1 * 0.1L, -3000, -1500, false, false},
    {200 * 0.1L, INT32_MIN, INT32_MAX, false, true},
}};

// Six lines per tool: shape, length, width, angle, fourth, used.
inline constexpr std::string_view kFuzzToolLines[] = {
    "RO", "10", "10", "0", "0", "1",      // T1 round 10
    "RE", "20", "5", "0", "0", "1",       // T2 rectangle 20 x 5
    "SQ", "8", "8", "0", "0", "1",        // T3 square 8
    "OB", "30", "10", "45", "0", "1",     // T4 obround 30 x 10 at 45 degrees
    "RO", "0", "0", "0", "0", "0",        // T5 without size: the run ends at its call
    "XX", "10", "10", "0", "0", "1",      // T6 a shape nothing draws
    "RE", "100.5", "2.5", "30", "0", "1", // T7 a long thin rectangle, turned
    "RO", "0", "1", "0", "0", "1",        // T8 round 1: radius 0 at the start view
};

inline void LoadRunInput(Session& session, std::string_view bytes) {
    ProgramData& program = session.Program;
    program.FileLines = {"FUZZ", "S235", "2", "60000", "30000", "5000", "25000"};
    for (std::string_view line : kFuzzToolLines) program.FileLines.emplace_back(line);
    program.ProgramStart = static_cast<std::int32_t>(program.FileLines.size());
    ParseToolTable(program);

    std::string lastToolWord = "T0";
    const std::size_t first = program.FileLines.size();
    ForEachTextLine(bytes, [&](std::string_view line) {
        program.FileLines.push_back(CleanLine(line, lastToolWord));
    });
    program.LastToolWord = lastToolWord;
    program.SetProgramRange(first, program.FileLines.size() - first);
    DecodeBlocks(program, session);
}

inline void RedrawAtView(Session& session, const FuzzView& view, const FuzzRunBudget& budget) {
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    session.Drawing.View.ViewScale = view.Scale;
    session.Drawing.View.ViewOriginX = view.OriginX;
    session.Drawing.View.ViewOriginY = view.OriginY;
    ApplyBudget(session, budget);
    session.Drawing.List.Clear();  // as the window's redraw does
    RedrawProgram(session);
}

// A redraw after many others (caches warm, state left by earlier runs and the step mode)
// draws what the first drawing of the same program in a new session draws.
inline std::string CheckRedrawIsRepeatable(Session& session, const FuzzView& view, const FuzzRunBudget& budget) {
    Session fresh;
    fresh.Program = session.Program;
    RedrawAtView(session, view, budget);
    RedrawAtView(fresh, view, budget);
    if (std::string fault = CompareDrawings(session.Drawing, fresh.Drawing); !fault.empty())
        return "redraw after others against a new session: " + fault;
    return {};
}

// The quick clamp tests answer only what the exact distance answers: the same findings with
// them and without, at no margin and at the default one.
inline std::string CheckQuickClampTests(const Session& session) {
    for (const long double margin : {0.0L, kDefaultClampMargin}) {
        FindingOptions quick{margin};
        FindingOptions exact{margin};
        exact.QuickClampTests = false;
        const std::vector<Finding> a = CollectFindings(session, quick);
        const std::vector<Finding> b = CollectFindings(session, exact);
        if (a.size() != b.size())
            return "findings: " + std::to_string(a.size()) + " with the quick clamp tests, " + std::to_string(b.size()) +
                   " without";
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (a[k].Kind != b[k].Kind || a[k].Block != b[k].Block || a[k].Text != b[k].Text)
                return "finding " + std::to_string(k) + " differs with the quick clamp tests: " + a[k].Text + " / " +
                       b[k].Text;
        }
    }
    return {};
}

inline std::string CheckRunInput(std::string_view bytes, const FuzzBudget& budget) {
    Session session;
    LoadRunInput(session, bytes);
    if (std::string fault = CheckDecodedProgram(session.Program); !fault.empty()) return "decode: " + fault;

    for (const FuzzView& view : kFuzzViews) {
        session.Program.PlainFormat = view.PlainFormat;
        RedrawAtView(session, view, view.Deep ? budget.Deep : budget.Visible);
        if (std::string fault = CheckRun(session, 0); !fault.empty())
            return "view " + std::to_string(&view - kFuzzViews.data()) + ": " + fault;
    }
    if (std::string fault = CheckQuickClampTests(session); !fault.empty()) return fault;

    // The step mode, on the last view's picture, with its budget.
    const auto blocks = static_cast<std::int32_t>(session.Program.DecodedProgram.size());
    session.Drawing.List.Clear();
    ResetRun(session);
    DrawSheet(session.Drawing, session.Program.FileLines);
    RunProgram(session, blocks / 2);
    if (std::string fault = CheckRun(session, 0); !fault.empty()) return "step: " + fault;
    return CheckRedrawIsRepeatable(session, kFuzzViews[1], budget.Visible);
}

}  // namespace tolescope::fuzz
