// Findings: what a load and its run show that needs the programmer's eye, in program order,
// each with its program line, for the command line, the window and scripts.
//
// CollectFindings reads the session after a load or a redraw: a program start that the load
// found inside the seven header lines (taken as the header, so the program is not what the
// file meant), the messages of the load and of the run, the program line the decoder could
// not read, and every tool hit that comes within the clamp margin of a clamp, lies off the
// sheet or outside the working limits. A clamp is the rectangle kClampMarkWidth wide centred
// on its position and kClampMarkHeight high from the sheet's lower edge, at the header's
// places and, after a G25/G27, at that block's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "interpreter/session.h"

namespace tolescope {

enum class FindingKind : std::uint8_t {
    Message,
    UnreadableLine,
    ClampZone,
    OffSheet,
    OutsideLimits,
    Tool,
    Budget,
    ProgramStartInHeader,  // the G92 (or G05) line of a file with a header is a header line
};
enum class FindingSeverity : std::uint8_t { Error, Warning };

struct Finding {
    FindingKind Kind = FindingKind::Message;
    FindingSeverity Severity = FindingSeverity::Error;
    std::int32_t Block = -1;           // -1: not in a block (the load)
    std::optional<std::int64_t> Line;  // 1-based line of the file, when known
    std::optional<WorldPoint> Position;  // hits: the centre, mm
    std::int32_t Tool = 0;             // the tool in use (1-based); 0: none
    std::string Text;                  // UTF-8
};

struct FindingOptions {
    long double ClampMargin = 5;  // mm
    // Hits far from a clamp cleared by a circle around them, and hits surely on it kept by a
    // circle within them, before the exact distance (clamp_reject.h); off, every hit takes the
    // exact test. The findings are the same.
    bool QuickClampTests = true;
};

inline constexpr long double kDefaultClampMargin = 5;

// Hands each finding, in the order CollectFindings gives them, to `onFinding` as it is found; the
// finding handed over is valid only during the call. A program whose hits all touch a clamp has
// millions of findings: they are written out as they come instead of being kept.
using FindingSink = std::function<void(const Finding&)>;
void ForEachFinding(const Session& session, const FindingOptions& options, const FindingSink& onFinding);

std::vector<Finding> CollectFindings(const Session& session, const FindingOptions& options = {});

// The names the command line writes: "message", "unreadable_line", ...; "erreur", "avertissement".
const char* FindingKindName(FindingKind kind);
const char* FindingSeverityName(FindingSeverity severity);
bool HasError(const std::vector<Finding>& findings);

// "Début du programme dans l'en-tête, ligne 2 : G92X600.Y600." (`line` 1-based, `text` UTF-8).
std::string ProgramStartInHeaderText(std::int64_t line, const std::string& text);

// The texts of the hit findings, "Coup dans la zone de la pince 1" and the like.
std::string ClampZoneText(int clamp);
inline constexpr const char* kOffSheetText = "Coup hors de la tôle";
inline constexpr const char* kOutsideLimitsText = "Coup hors des limites de travail";

}  // namespace tolescope
