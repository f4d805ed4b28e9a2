// What `check` finds in one program file, and the two ways it is written out.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "interpreter/findings.h"
#include "interpreter/session.h"

namespace tolescope::cli {

enum class CheckOutcome { Ok, Refused, Skipped, Error };

struct CheckMessage {
    std::int32_t Block = -1;  // -1: shown while loading
    std::string Line;         // the block's program line, UTF-8; empty outside a block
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
    std::vector<CheckMessage> Messages;
    std::vector<Finding> Findings;  // in program order
};

// Loads and draws `path` as the window does and reads the outcome from its display list.
FileCheck CheckProgramFile(const std::string& path, const FindingOptions& options = {});
// True when the file needs the user's eye: refused or an `erreur` finding; with `strict`, any
// finding.
bool HasProblem(const FileCheck& check, bool strict = false);

// One line per finding, "PATH:LINE: erreur: TEXT" ("PATH: erreur: TEXT" without a line),
// then the file's summary line and its message lines.
void WriteCheckText(const FileCheck& check, std::ostream& out);
void WriteCheckJson(const std::vector<FileCheck>& checks, std::ostream& out);

}  // namespace tolescope::cli
