#include "cli/check_report.h"

#include "cli/json.h"
#include "cli/program_loading.h"
#include "cli/program_path.h"
#include "files/cp1252.h"
#include "files/io_error.h"
#include "files/loader.h"

namespace tolescope::cli {

namespace {

const char* OutcomeName(CheckOutcome outcome) {
    switch (outcome) {
        case CheckOutcome::Ok: return "ok";
        case CheckOutcome::Refused: return "refused";
        case CheckOutcome::Skipped: return "skipped";
        case CheckOutcome::Error: return "error";
    }
    return "error";
}

// A tool hit is filled by the hit limits; red discs are the marks of a move.
bool IsToolHit(const TraceRecord& r) { return IsHitOp(r.Op) && (r.Fill == kWhite || r.Fill == kYellow); }

void ReadTrace(const Session& session, FileCheck& check) {
    const DisplayList& list = session.Drawing.List;
    const LineSpan lines = session.Program.ProgramLines();
    for (const DisplayItem& item : list.Items) {
        const TraceRecord r = list.RecordOf(item);
        if (IsToolHit(r)) {
            ++check.Hits;
            if (r.Fill == kYellow) ++check.Outside;
        } else if (r.Op == ItemOp::Message) {
            CheckMessage message;
            message.Block = r.Block;
            if (r.Block >= 0 && static_cast<std::size_t>(r.Block) < lines.size()) {
                message.Line = Cp1252ToUtf8(lines[static_cast<std::size_t>(r.Block)]);
            }
            message.Text = list.TextOf(r);
            check.Messages.push_back(std::move(message));
        }
    }
}

// ,"findings":[{kind, severity, block, line, x, y, tool, text}], null where a finding has none.
void WriteFindingsJson(const std::vector<Finding>& findings, std::ostream& out) {
    out << ",\"findings\":[";
    for (std::size_t k = 0; k < findings.size(); ++k) {
        const Finding& f = findings[k];
        out << (k ? "," : "") << "{\"kind\":" << JsonString(FindingKindName(f.Kind))
            << ",\"severity\":" << JsonString(FindingSeverityName(f.Severity)) << ",\"block\":" << f.Block
            << ",\"line\":" << (f.Line ? std::to_string(*f.Line) : "null");
        if (f.Position) {
            out << ",\"x\":" << JsonNumber(static_cast<double>(f.Position->X))
                << ",\"y\":" << JsonNumber(static_cast<double>(f.Position->Y));
        } else {
            out << ",\"x\":null,\"y\":null";
        }
        out << ",\"tool\":" << (f.Tool > 0 ? std::to_string(f.Tool) : "null") << ",\"text\":" << JsonString(f.Text)
            << "}";
    }
    out << "]";
}

}  // namespace

FileCheck CheckProgramFile(const std::string& path, const FindingOptions& options) {
    FileCheck check;
    check.Path = path;
    Session session;
    try {
        const std::filesystem::path file(path);
        ReadExtensionListQuietly(session.Program, SplitProgramPath(file).Folder);
        if (IsListedExtension(session.Program, file.filename().string())) {
            check.Outcome = CheckOutcome::Skipped;
            return check;
        }
        // The report reads the display list alone and the session shows no message as it
        // goes: the picture is not painted.
        const LoadSequenceOutcome outcome = LoadProgramAsWindow(session, file, {}, LoadDrawing::RecordedOnly);
        check.Outcome = outcome.Loaded ? CheckOutcome::Ok : CheckOutcome::Refused;
        if (!outcome.Loaded) check.Refusal = outcome.Choices.Refusal;
    } catch (const IoError& error) {
        check.Outcome = CheckOutcome::Error;
        check.Error = error.what();
        return check;
    }
    check.Blocks = static_cast<std::int64_t>(session.Program.DecodedProgram.size());
    ReadTrace(session, check);
    check.Findings = CollectFindings(session, options);
    return check;
}

bool HasProblem(const FileCheck& check, bool strict) {
    if (check.Outcome == CheckOutcome::Refused) return true;
    return strict ? !check.Findings.empty() : HasError(check.Findings);
}

void WriteCheckText(const FileCheck& check, std::ostream& out) {
    for (const Finding& f : check.Findings) {
        out << check.Path << ":";
        if (f.Line) out << *f.Line << ":";
        out << " " << FindingSeverityName(f.Severity) << ": " << f.Text << "\n";
    }
    out << check.Path << ": " << OutcomeName(check.Outcome);
    if (check.Outcome == CheckOutcome::Error) {
        out << ": " << check.Error << "\n";
        return;
    }
    if (check.Outcome == CheckOutcome::Skipped) {
        out << " (listed extension)\n";
        return;
    }
    out << ", " << check.Blocks << " blocks, " << check.Hits << " hits, " << check.Outside << " outside\n";
    if (check.Outcome == CheckOutcome::Refused && !check.Refusal.empty()) out << "  reason: " << check.Refusal << "\n";
    for (const CheckMessage& m : check.Messages) {
        if (m.Block < 0) {
            out << "  loading: " << m.Text << "\n";
        } else {
            out << "  block " << m.Block << " [" << m.Line << "]: " << m.Text << "\n";
        }
    }
}

void WriteCheckJson(const std::vector<FileCheck>& checks, std::ostream& out) {
    out << "[";
    for (std::size_t k = 0; k < checks.size(); ++k) {
        const FileCheck& c = checks[k];
        out << (k ? ",\n " : "\n ") << "{\"path\":" << JsonString(c.Path);
        // A name that is not UTF-8 is written with U+FFFD above; its exact bytes follow.
        if (!IsValidUtf8(c.Path)) out << ",\"path_bytes\":" << JsonString(HexBytes(c.Path));
        out << ",\"outcome\":" << JsonString(OutcomeName(c.Outcome));
        if (c.Outcome == CheckOutcome::Refused && !c.Refusal.empty()) out << ",\"reason\":" << JsonString(c.Refusal);
        if (c.Outcome == CheckOutcome::Error) out << ",\"error\":" << JsonString(c.Error);
        out << ",\"blocks\":" << c.Blocks << ",\"hits\":" << c.Hits << ",\"outside\":" << c.Outside
            << ",\"messages\":[";
        for (std::size_t j = 0; j < c.Messages.size(); ++j) {
            const CheckMessage& m = c.Messages[j];
            out << (j ? "," : "") << "{\"block\":" << m.Block
                << ",\"line\":" << (m.Block < 0 ? std::string("null") : JsonString(m.Line))
                << ",\"text\":" << JsonString(m.Text) << "}";
        }
        out << "]";
        WriteFindingsJson(c.Findings, out);
        out << "}";
    }
    out << (checks.empty() ? "]\n" : "\n]\n");
}

}  // namespace tolescope::cli
