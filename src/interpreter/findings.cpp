#include "interpreter/findings.h"

#include <string_view>

#include "files/cp1252.h"
#include "files/decoder.h"
#include "interpreter/clamp_reject.h"
#include "interpreter/drawn_items.h"
#include "interpreter/hit_geometry.h"
#include "interpreter/run_messages.h"
#include "interpreter/tool_tracker.h"

namespace tolescope {

namespace {

FindingKind KindOfMessage(std::string_view text) {
    if (text == kTooManyBlocksMessage || text == kTooManyHitsMessage)
        return FindingKind::Budget;
    if (text == kToolWithoutSizeMessage || text.starts_with(kUnknownToolMessage)) return FindingKind::Tool;
    return FindingKind::Message;
}

// Where the clamps stand while the run goes on, and the sheet they hold.
struct ClampPlaces {
    long double Clamp1 = 50;
    long double Clamp2 = 550;
    long double SheetLength = 600;
    long double SheetWidth = 600;
};

WorldBox ClampBox(long double position) {
    return {position - kClampMarkWidth / 2, 0, position + kClampMarkWidth / 2, kClampMarkHeight};
}

bool OffSheet(const DrawnItem& hit, const ClampPlaces& places) {
    return !(hit.X >= 0 && hit.X <= places.SheetLength && hit.Y >= 0 && hit.Y <= places.SheetWidth);
}

// Walks the drawing once and hands the findings on as they are found. The findings of the load
// (no block) come first; a program start in the header is put among them in line order, so they
// are held back until the first finding of the run, or the end.
class FindingCollector {
public:
    FindingCollector(const Session& session, const FindingOptions& options, const FindingSink& sink)
        : session_(session), options_(options), sink_(sink), tools_(session) {}

    void Collect() {
        // The line the decoder stopped at comes after what the blocks before it drew.
        const std::optional<Finding> unreadable = UnreadableLine();
        ForEachDrawnItem(session_, [this](const DrawnItem& item) { Take(item); });
        if (unreadable) Hand(*unreadable);
        ReleaseTheLoads();
    }

private:
    void Take(const DrawnItem& item) {
        tools_.Advance(item.Record);
        switch (item.Kind) {
            case DrawnKind::Sheet:
                places_ = {item.Clamp1, item.Clamp2, item.Length, item.Width};
                break;
            case DrawnKind::Clamps:
                places_.Clamp1 = item.Clamp1;
                places_.Clamp2 = item.Clamp2;
                break;
            case DrawnKind::Message: AddMessage(item); break;
            case DrawnKind::ToolHit: AddHitFindings(item); break;
            default: break;
        }
    }

    // `f` with everything but its text set; the text is the caller's.
    void SetBase(Finding& f, FindingKind kind, FindingSeverity severity, std::int32_t block) const {
        f.Kind = kind;
        f.Severity = severity;
        f.Block = block;
        f.Line.reset();
        f.Position.reset();
        f.Tool = 0;
        if (block >= 0) {
            f.Line = FileLineOfProgramLine(session_.Program, static_cast<std::size_t>(block));
            f.Tool = tools_.Current();
        }
    }

    Finding Base(FindingKind kind, FindingSeverity severity, std::int32_t block, std::string text) const {
        Finding f;
        SetBase(f, kind, severity, block);
        f.Text = std::move(text);
        return f;
    }

    void Hand(const Finding& f) {
        if (holdingLoads_ && f.Block < 0) {
            loads_.push_back(f);
            return;
        }
        ReleaseTheLoads();
        sink_(f);
    }

    void ReleaseTheLoads() {
        if (!holdingLoads_) return;
        holdingLoads_ = false;
        if (std::optional<Finding> start = ProgramStartInHeader()) InsertAmongTheLoads(std::move(*start));
        for (const Finding& f : loads_) sink_(f);
        loads_.clear();
    }

    // In line order among the findings of the load, before those of the run.
    void InsertAmongTheLoads(Finding f) {
        auto at = loads_.begin();
        while (at != loads_.end() && at->Line && *at->Line <= *f.Line) ++at;
        loads_.insert(at, std::move(f));
    }

    // A file is laid out with a header when its program does not start on the first line; a
    // G92 (or G05) line among the seven header lines is then read as header data and the program
    // taken from the eighth line on: the program the file holds is not the one drawn.
    std::optional<Finding> ProgramStartInHeader() const {
        const ProgramData& program = session_.Program;
        const std::int32_t start = program.FoundProgramStart;
        if (program.PlainFormat || start <= 0 || static_cast<std::size_t>(start) >= kHeaderLineCount ||
            static_cast<std::size_t>(start) >= program.FileLines.size())
            return std::nullopt;
        const std::int64_t line = start + 1;
        const std::string text = QuotedLine(program.FileLines[static_cast<std::size_t>(start)]);
        Finding f = Base(FindingKind::ProgramStartInHeader, FindingSeverity::Error, -1,
                         ProgramStartInHeaderText(line, text));
        f.Line = line;
        return f;
    }

    // The line the decoder stopped at, from the decoded program itself: its message may have
    // left the record with an earlier drawing.
    std::optional<Finding> UnreadableLine() {
        const ProgramData& program = session_.Program;
        const std::size_t decoded = program.DecodedProgram.size();
        if (program.FileLines.empty() || decoded >= program.ProgramLines().size()) return std::nullopt;
        unreadableText_ = UnreadableLineMessage(program, decoded);
        Finding f = Base(FindingKind::UnreadableLine, FindingSeverity::Error, -1, unreadableText_);
        f.Line = FileLineOfProgramLine(program, decoded);
        return f;
    }

    void AddMessage(const DrawnItem& item) {
        const std::string& text = *item.Text;
        if (item.Block < 0 && !unreadableText_.empty() && text == unreadableText_) return;
        // A loop can show a message a million times: no allocation for each.
        Finding& f = scratch_;
        SetBase(f, KindOfMessage(text), FindingSeverity::Error, item.Block);
        f.Text.assign(text);
        if (item.Block < 0) {
            for (const FileLineMessage& m : session_.FileLineMessages)
                if (m.Record == item.Record) f.Line = m.Line;
        }
        Hand(f);
    }

    bool InClampZone(const DrawnItem& hit, const WorldBox& clamp) const {
        const long double margin = options_.ClampMargin;
        if (options_.QuickClampTests) {
            const QuickAnswer quick = QuickClampAnswer(hit, clamp, margin);
            if (quick != QuickAnswer::Unsure) return quick == QuickAnswer::Within;
        }
        return HitDistanceToBox(hit, clamp) <= margin;
    }

    // Millions of hits can each have findings: they are made in scratch_, with no allocation.
    void AddHitFindings(const DrawnItem& hit) {
        const auto add = [&](FindingKind kind, FindingSeverity severity, const std::string& text) {
            SetBase(scratch_, kind, severity, hit.Block);
            scratch_.Text.assign(text);
            scratch_.Position = WorldPoint{hit.X, hit.Y};
            Hand(scratch_);
        };
        const long double clamps[] = {places_.Clamp1, places_.Clamp2};
        for (int k = 0; k < 2; ++k) {
            const WorldBox clamp = ClampBox(clamps[k]);
            if (InClampZone(hit, clamp)) add(FindingKind::ClampZone, FindingSeverity::Error, clampZoneTexts_[k]);
        }
        if (OffSheet(hit, places_)) add(FindingKind::OffSheet, FindingSeverity::Warning, offSheetText_);
        if (hit.Yellow) add(FindingKind::OutsideLimits, FindingSeverity::Warning, outsideLimitsText_);
    }

    const Session& session_;
    const FindingOptions& options_;
    const FindingSink& sink_;
    ToolTracker tools_;
    ClampPlaces places_;
    std::string unreadableText_;
    bool holdingLoads_ = true;
    std::vector<Finding> loads_;
    Finding scratch_;  // the finding being handed on, its text's room reused
    const std::string clampZoneTexts_[2] = {ClampZoneText(1), ClampZoneText(2)};
    const std::string offSheetText_ = kOffSheetText;
    const std::string outsideLimitsText_ = kOutsideLimitsText;
};

}  // namespace

void ForEachFinding(const Session& session, const FindingOptions& options, const FindingSink& onFinding) {
    FindingCollector(session, options, onFinding).Collect();
}

std::vector<Finding> CollectFindings(const Session& session, const FindingOptions& options) {
    std::vector<Finding> findings;
    ForEachFinding(session, options, [&findings](const Finding& f) { findings.push_back(f); });
    return findings;
}

std::string ProgramStartInHeaderText(std::int64_t line, const std::string& text) {
    return "Début du programme dans l'en-tête, ligne " + std::to_string(line) + " : " + text;
}

std::string ClampZoneText(int clamp) { return "Coup dans la zone de la pince " + std::to_string(clamp); }

const char* FindingKindName(FindingKind kind) {
    switch (kind) {
        case FindingKind::Message: return "message";
        case FindingKind::UnreadableLine: return "unreadable_line";
        case FindingKind::ClampZone: return "clamp_zone";
        case FindingKind::OffSheet: return "off_sheet";
        case FindingKind::OutsideLimits: return "outside_limits";
        case FindingKind::Tool: return "tool";
        case FindingKind::Budget: return "budget";
        case FindingKind::ProgramStartInHeader: return "program_start_in_header";
    }
    return "message";
}

const char* FindingSeverityName(FindingSeverity severity) {
    return severity == FindingSeverity::Error ? "erreur" : "avertissement";
}

bool HasError(const std::vector<Finding>& findings) {
    for (const Finding& f : findings)
        if (f.Severity == FindingSeverity::Error) return true;
    return false;
}

}  // namespace tolescope
