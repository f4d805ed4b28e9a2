#include "cli/check_report.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <string_view>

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
bool IsToolHitFill(Colour fill) { return fill == kWhite || fill == kYellow; }

// The counts from the items themselves: a looping program draws millions.
void CountHits(const Session& session, FileCheck& check) {
    const DisplayList& list = session.Drawing.List;
    for (const DisplayItem& item : list.Items) {
        if (!IsHitOp(item.Op)) continue;
        const Colour fill = list.ColourOf(item.Fill);
        if (IsToolHitFill(fill)) {
            ++check.Hits;
            if (fill == kYellow) ++check.Outside;
        }
    }
}

// {kind, severity, block, line, x, y, tool, text}, null where a finding has none. A program can
// have millions of findings with a handful of texts, and up to four findings at each hit: the
// texts last escaped and the centre last written are kept with their JSON.
class FindingJson {
public:
    void Append(const Finding& f, std::string& out) {
        // Everything before the text fits a small buffer: the kind and severity names are plain
        // ASCII words that need no escaping, the rest numbers.
        char head[256];
        char* at = head;
        const auto put = [&at](std::string_view piece) {
            std::memcpy(at, piece.data(), piece.size());
            at += piece.size();
        };
        const auto number = [&at](std::int64_t n) { at = std::to_chars(at, at + 24, n).ptr; };
        put("{\"kind\":\"");
        put(FindingKindName(f.Kind));
        put("\",\"severity\":\"");
        put(FindingSeverityName(f.Severity));
        put("\",\"block\":");
        number(f.Block);
        put(",\"line\":");
        if (f.Line) {
            number(*f.Line);
        } else {
            put("null");
        }
        if (f.Position) {
            put(",\"x\":");
            put(x_.Json(static_cast<double>(f.Position->X)));
            put(",\"y\":");
            put(y_.Json(static_cast<double>(f.Position->Y)));
        } else {
            put(",\"x\":null,\"y\":null");
        }
        put(",\"tool\":");
        if (f.Tool > 0) {
            number(f.Tool);
        } else {
            put("null");
        }
        put(",\"text\":");
        out.append(head, at);
        out += Escaped(f.Text);
        out += '}';
    }

private:
    const std::string& Escaped(const std::string& text) {
        for (const Memo& m : memos_)
            if (m.Text == text) return m.Json;
        Memo& m = memos_[next_++ % memos_.size()];
        m.Text = text;
        m.Json.clear();
        AppendJsonString(m.Json, text);
        return m.Json;
    }

    // The shortest form of the number last written, kept for the same bits.
    class NumberMemo {
    public:
        const std::string& Json(double value) {
            if (!written_ || std::bit_cast<std::uint64_t>(value) != bits_) {
                bits_ = std::bit_cast<std::uint64_t>(value);
                written_ = true;
                json_.clear();
                AppendJsonNumber(json_, value);
            }
            return json_;
        }

    private:
        bool written_ = false;
        std::uint64_t bits_ = 0;
        std::string json_;
    };

    struct Memo {
        std::string Text;
        std::string Json = "\"\"";  // the JSON of the empty text it starts as
    };
    std::array<Memo, 4> memos_;
    std::size_t next_ = 0;
    NumberMemo x_;
    NumberMemo y_;
};

}  // namespace

ProgramCheck::ProgramCheck(const std::string& path, const FindingOptions& options) : options_(options) {
    check_.Path = path;
    auto session = std::make_unique<Session>();
    try {
        const std::filesystem::path file(path);
        ReadExtensionListQuietly(session->Program, SplitProgramPath(file).Folder);
        if (IsListedExtension(session->Program, file.filename().string())) {
            check_.Outcome = CheckOutcome::Skipped;
            return;
        }
        // The report reads the display list alone and the session shows no message as it
        // goes: the picture is not painted.
        const LoadSequenceOutcome outcome = LoadProgramAsWindow(*session, file, {}, LoadDrawing::RecordedOnly);
        check_.Outcome = outcome.Loaded ? CheckOutcome::Ok : CheckOutcome::Refused;
        if (!outcome.Loaded) check_.Refusal = outcome.Choices.Refusal;
    } catch (const IoError& error) {
        check_.Outcome = CheckOutcome::Error;
        check_.Error = error.what();
        return;
    }
    check_.Blocks = static_cast<std::int64_t>(session->Program.DecodedProgram.size());
    CountHits(*session, check_);
    session_ = std::move(session);
}

ProgramCheck::~ProgramCheck() = default;

void ProgramCheck::ForEachMessage(const std::function<void(const CheckMessage&)>& onMessage) const {
    if (!session_) return;
    const DisplayList& list = session_->Drawing.List;
    const LineSpan lines = session_->Program.ProgramLines();
    CheckMessage message;
    for (const std::uint32_t k : list.MessageItems) {
        const DisplayItem& item = list.Items[k];
        // A message shown again and again in a loop comes from the same line each time.
        if (item.Block != message.Block || item.Block < 0) {
            message.Line.clear();
            if (item.Block >= 0 && static_cast<std::size_t>(item.Block) < lines.size())
                message.Line = QuotedLine(lines[static_cast<std::size_t>(item.Block)]);
        }
        message.Block = item.Block;
        message.Text.assign(list.TextOf(item));
        onMessage(message);
    }
}

void ProgramCheck::ForEachFinding(const FindingSink& onFinding) {
    if (!session_) return;
    tolescope::ForEachFinding(*session_, options_, [&](const Finding& f) {
        ++check_.Findings;
        check_.ErrorFound = check_.ErrorFound || f.Severity == FindingSeverity::Error;
        onFinding(f);
    });
}

bool HasProblem(const FileCheck& check, bool strict) {
    if (check.Outcome == CheckOutcome::Refused) return true;
    return strict ? check.Findings > 0 : check.ErrorFound;
}

void WriteCheckText(ProgramCheck& program, OutputBuffer& out) {
    const std::string& path = program.Summary().Path;
    program.ForEachFinding([&](const Finding& f) {
        out << path << ':';
        if (f.Line) out << *f.Line << ':';
        out << ' ' << FindingSeverityName(f.Severity) << ": " << f.Text << '\n';
        out.EndOfPiece();
    });
    const FileCheck& check = program.Summary();
    out << check.Path << ": " << OutcomeName(check.Outcome);
    if (check.Outcome == CheckOutcome::Error) {
        out << ": " << check.Error << '\n';
        return;
    }
    if (check.Outcome == CheckOutcome::Skipped) {
        out << " (listed extension)\n";
        return;
    }
    out << ", " << check.Blocks << " blocks, " << check.Hits << " hits, " << check.Outside << " outside\n";
    if (check.Outcome == CheckOutcome::Refused && !check.Refusal.empty()) out << "  reason: " << check.Refusal << '\n';
    program.ForEachMessage([&](const CheckMessage& m) {
        if (m.Block < 0) {
            out << "  loading: " << m.Text << '\n';
        } else {
            out << "  block " << m.Block << " [" << m.Line << "]: " << m.Text << '\n';
        }
        out.EndOfPiece();
    });
}

void CheckJsonWriter::Begin() { out_ << '['; }

void CheckJsonWriter::Write(ProgramCheck& program) {
    const FileCheck& c = program.Summary();
    std::string& out = out_.Text();
    out += any_ ? ",\n " : "\n ";
    any_ = true;
    out += "{\"path\":";
    AppendJsonString(out, c.Path);
    // A name that is not UTF-8 is written with U+FFFD above; its exact bytes follow.
    if (!IsValidUtf8(c.Path)) {
        out += ",\"path_bytes\":";
        AppendJsonString(out, HexBytes(c.Path));
    }
    out += ",\"outcome\":";
    AppendJsonString(out, OutcomeName(c.Outcome));
    if (c.Outcome == CheckOutcome::Refused && !c.Refusal.empty()) {
        out += ",\"reason\":";
        AppendJsonString(out, c.Refusal);
    }
    if (c.Outcome == CheckOutcome::Error) {
        out += ",\"error\":";
        AppendJsonString(out, c.Error);
    }
    out_ << ",\"blocks\":" << c.Blocks << ",\"hits\":" << c.Hits << ",\"outside\":" << c.Outside << ",\"messages\":[";
    bool firstMessage = true;
    program.ForEachMessage([&](const CheckMessage& m) {
        out_ << (firstMessage ? "" : ",") << "{\"block\":" << m.Block << ",\"line\":";
        firstMessage = false;
        if (m.Block < 0) {
            out += "null";
        } else {
            AppendJsonString(out, m.Line);
        }
        out += ",\"text\":";
        AppendJsonString(out, m.Text);
        out += '}';
        out_.EndOfPiece();
    });
    out += "],\"findings\":[";
    bool first = true;
    FindingJson findingJson;
    program.ForEachFinding([&](const Finding& f) {
        if (!first) out += ',';
        first = false;
        findingJson.Append(f, out);
        out_.EndOfPiece();
    });
    out_ << "]}";
}

void CheckJsonWriter::End() { out_ << (any_ ? "\n]\n" : "]\n"); }

}  // namespace tolescope::cli
