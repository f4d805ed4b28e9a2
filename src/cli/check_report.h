// What `check` finds in one program file, and the two ways it is written out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/output_buffer.h"
#include "interpreter/findings.h"
#include "interpreter/session.h"

namespace tolescope::cli {

enum class CheckOutcome { Ok, Refused, Skipped, Error };

struct CheckMessage {
    std::int32_t Block = -1;  // -1: shown while loading
    std::string Line;         // the block's program line as messages quote it (QuotedLine); empty outside a block
    std::string Text;
};

struct FileCheck {
    std::string Path;
    CheckOutcome Outcome = CheckOutcome::Ok;
    std::string Error;    // the reason, for CheckOutcome::Error
    std::string Refusal;  // why the load refused the file, for CheckOutcome::Refused (UTF-8)
    std::int64_t Blocks = 0;
    std::int64_t Hits = 0;     // tool hits (the move marks of G25/G27 are not hits)
    std::int64_t Outside = 0;  // tool hits outside the hit limits
    // Counted as the findings are handed out (ProgramCheck::ForEachFinding).
    std::int64_t Findings = 0;
    bool ErrorFound = false;  // an `erreur` among them
};

// A program file loaded and drawn as the window does: its outcome and counts at once, its
// findings in program order as they are walked, never all held at once.
class ProgramCheck {
public:
    ProgramCheck(const std::string& path, const FindingOptions& options);
    ~ProgramCheck();

    const FileCheck& Summary() const { return check_; }
    // The messages shown while it was loaded and drawn, in order; the message handed over is
    // valid only during the call.
    void ForEachMessage(const std::function<void(const CheckMessage&)>& onMessage) const;
    // Hands every finding to `onFinding` and counts them into Summary().
    void ForEachFinding(const FindingSink& onFinding);

private:
    FileCheck check_;
    FindingOptions options_;
    std::unique_ptr<Session> session_;  // set once the file was loaded
};

// True when the file needs the user's eye: refused or an `erreur` finding; with `strict`, any
// finding. Asked after its findings were handed out.
bool HasProblem(const FileCheck& check, bool strict = false);

// One line per finding, "PATH:LINE: erreur: TEXT" ("PATH: erreur: TEXT" without a line),
// then the file's summary line and its message lines.
void WriteCheckText(ProgramCheck& check, OutputBuffer& out);

// The JSON array of the files checked, written as they are checked: Begin, a Write for each
// file, End.
class CheckJsonWriter {
public:
    explicit CheckJsonWriter(OutputBuffer& out) : out_(out) {}
    void Begin();
    void Write(ProgramCheck& check);
    void End();

private:
    OutputBuffer& out_;
    bool any_ = false;
};

}  // namespace tolescope::cli
