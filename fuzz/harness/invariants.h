// What every run of the engine must leave true, whatever the input: the checks shared by the
// load and run fuzz targets and by the tests that replay their findings.
//
// Each check returns an empty text when it holds, else what went wrong, so that a fuzz target
// can abort with it and a test can print it.
#pragma once

#include "files/decoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/decoded_block_check.h"
#include "files/decoder.h"
#include "interpreter/session.h"
#include "render/display_list.h"

namespace tolescope::fuzz {

inline bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The decoder's promise to its readers: a record for each program line up to the first one
// it cannot read (none of a word letter, an empty line or a whole line in brackets), or none
// (a load that stopped before decoding), and record k of Index k, reading as the texts of its line.
inline std::string CheckDecodedProgram(const ProgramData& program) {
    const auto& decoded = program.DecodedProgram;
    const tolescope::LineSpan lines = program.ProgramLines();
    const auto readable = [](std::string_view line) {
        const bool comment = line.size() >= 2 && line.front() == '(' && line.back() == ')';
        return line.empty() || IsWordLetter(line[0]) || comment;
    };
    if (!decoded.empty() &&
        (decoded.size() > lines.size() || (decoded.size() < lines.size() && readable(lines[decoded.size()]))))
        return "DecodedProgram has " + std::to_string(decoded.size()) + " records for " +
               std::to_string(lines.size()) + " program lines";
    for (std::size_t k = 0; k < decoded.size(); ++k) {
        if (decoded[k].Index() != static_cast<std::int32_t>(k))
            return "record " + std::to_string(k) + " has Index " + std::to_string(decoded[k].Index());
        if (std::string fault = DecodedBlockDifference(decoded[k], DecodeLineTexts(lines[k])); !fault.empty())
            return "record " + std::to_string(k) + ": " + fault;
    }
    if (program.FileLines.empty() && !decoded.empty()) return "blocks decoded with no file loaded";
    return {};
}

struct TraceCounts {
    std::int64_t Hits = 0;
    std::int64_t Messages = 0;
};

// Records [from, end) of one run: blocks within the program, message texts valid UTF-8.
inline std::string CheckTraceRecords(const DisplayList& trace, std::size_t from, std::size_t blockCount,
                                     TraceCounts& counts) {
    for (std::size_t k = from; k < trace.Items.size(); ++k) {
        const TraceRecord& r = trace.RecordOf(trace.Items[k]);
        if (r.Block < -1 || (r.Block >= 0 && static_cast<std::size_t>(r.Block) >= blockCount))
            return "trace record " + std::to_string(k) + " names block " + std::to_string(r.Block) + " of " +
                   std::to_string(blockCount);
        switch (r.Op) {
            case ItemOp::Round:
            case ItemOp::Rect:
            case ItemOp::Obround: ++counts.Hits; break;
            case ItemOp::Message:
                ++counts.Messages;
                if (r.Text < 0 || static_cast<std::size_t>(r.Text) >= trace.Texts.size())
                    return "message record " + std::to_string(k) + " without its text";
                if (!IsValidUtf8(trace.Texts[static_cast<std::size_t>(r.Text)]))
                    return "message text is not UTF-8: " + trace.Texts[static_cast<std::size_t>(r.Text)];
                break;
            default: break;
        }
    }
    return {};
}

// After one RunProgram or RedrawProgram whose records start at `from`: the budget held, the
// picture kept its size, the trace is sound.
inline std::string CheckRun(const Session& session, std::size_t from) {
    const RunBudget& budget = session.Budget;
    if (budget.BlocksRun > budget.MaxBlocks)
        return "ran " + std::to_string(budget.BlocksRun) + " blocks past a budget of " + std::to_string(budget.MaxBlocks);
    if (budget.HitsDrawn > budget.MaxHits)
        return "drew " + std::to_string(budget.HitsDrawn) + " hits past a budget of " + std::to_string(budget.MaxHits);
    const Canvas& canvas = session.Drawing.DrawingBitmap;
    if (canvas.Width() != Canvas::kSize || canvas.Height() != Canvas::kSize) return "the picture changed size";
    TraceCounts counts;
    if (std::string fault = CheckTraceRecords(session.Drawing.List, from, session.Program.DecodedProgram.size(), counts);
        !fault.empty())
        return fault;
    // Every hit in the trace is one the operations paid for (move marks included).
    if (counts.Hits > budget.MaxHits)
        return "the trace holds " + std::to_string(counts.Hits) + " hits past a budget of " + std::to_string(budget.MaxHits);
    return CheckDecodedProgram(session.Program);
}

inline bool SameRecord(const TraceRecord& a, const TraceRecord& b) {
    const auto same = [](double x, double y) { return x == y || (x != x && y != y); };
    return a.Block == b.Block && a.Op == b.Op && a.Fill == b.Fill && same(a.X, b.X) && same(a.Y, b.Y) &&
           same(a.Diameter, b.Diameter) && same(a.Length, b.Length) && same(a.Width, b.Width) &&
           same(a.Angle, b.Angle) && same(a.Clamp1, b.Clamp1) && same(a.Clamp2, b.Clamp2) && a.Text == b.Text;
}

// Two drawings of one program at one view: the same trace and the same pixels.
inline std::string CompareDrawings(const DrawingContext& a, const DrawingContext& b) {
    const DisplayList& ta = a.List;
    const DisplayList& tb = b.List;
    if (ta.Items.size() != tb.Items.size())
        return std::to_string(ta.Items.size()) + " trace records against " + std::to_string(tb.Items.size());
    for (std::size_t k = 0; k < ta.Items.size(); ++k)
        if (!SameRecord(ta.RecordOf(ta.Items[k]), tb.RecordOf(tb.Items[k]))) return "trace record " + std::to_string(k) + " differs";
    if (ta.Texts != tb.Texts) return "message texts differ";
    const Bitmap& pa = a.DrawingBitmap.Pixels();
    const Bitmap& pb = b.DrawingBitmap.Pixels();
    for (std::int32_t y = 0; y < pa.Height(); ++y)
        for (std::int32_t x = 0; x < pa.Width(); ++x)
            if (pa.Pixel(x, y) != pb.Pixel(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
    return {};
}

}  // namespace tolescope::fuzz
