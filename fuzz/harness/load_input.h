// fuzz_load's input: a program file, and optionally the folder's TOOLDT and extensions.txt,
// loaded and drawn as the window does it.
//
// The bytes are split at the separator "@@@@" (the at sign is refused in program lines, so
// real files never hold it): program, then TOOLDT, then extensions.txt. A part that is not
// there is a file that is not there, which the load must survive as well.
//
// The window's sequence: extensions.txt read at start, the file chosen in the list (the load
// sequence with its full drawing), the step arrows set half-way (run reset, DrawSheet,
// RunProgram), then a zoom to 5 and a pan by one arrow step (a new picture, drawn anew), and
// last a pan so far that nothing reaches the picture, where the whole program runs at the
// deep budget (fuzz_budget.h).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "files/io_error.h"
#include "files/loader.h"
#include "fuzz_budget.h"
#include "interpreter/interpreter.h"
#include "interpreter/session.h"
#include "invariants.h"
#include "render/bitmap.h"

namespace tolescope::fuzz {

inline constexpr std::string_view kPartSeparator = "@@@@";
inline constexpr std::string_view kFuzzProgramName = "PIECE.NC";

struct LoadInputParts {
    std::string_view Program;
    std::optional<std::string_view> ToolData;
    std::optional<std::string_view> Extensions;
};

inline LoadInputParts SplitLoadInput(std::string_view bytes) {
    LoadInputParts parts;
    std::array<std::optional<std::string_view>*, 2> rest = {&parts.ToolData, &parts.Extensions};
    std::size_t cut = bytes.find(kPartSeparator);
    parts.Program = bytes.substr(0, cut);
    for (auto* part : rest) {
        if (cut == std::string_view::npos) break;
        bytes.remove_prefix(cut + kPartSeparator.size());
        cut = bytes.find(kPartSeparator);
        *part = bytes.substr(0, cut);
    }
    return parts;
}

inline std::string WriteOrRemove(const std::filesystem::path& file, const std::optional<std::string_view>& content) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (!content) return {};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(content->data(), static_cast<std::streamsize>(content->size()));
    out.close();
    if (!out) return "cannot write the fuzz input to " + file.string();
    return {};
}

// Writes the three files into `folder` (which must exist and be the input's alone).
inline std::string PrepareLoadFolder(const std::filesystem::path& folder, const LoadInputParts& parts) {
    if (std::string fault = WriteOrRemove(folder / kFuzzProgramName, parts.Program); !fault.empty()) return fault;
    if (std::string fault = WriteOrRemove(folder / "TOOLDT", parts.ToolData); !fault.empty()) return fault;
    return WriteOrRemove(folder / "extensions.txt", parts.Extensions);
}

inline std::string RedrawAt(Session& session, long double scale, std::int32_t originX, std::int32_t originY,
                            const FuzzRunBudget& budget) {
    NewDrawingBitmap(session.Drawing.DrawingBitmap);
    session.Drawing.View.ViewScale = scale;
    session.Drawing.View.ViewOriginX = originX;
    session.Drawing.View.ViewOriginY = originY;
    ApplyBudget(session, budget);
    session.Drawing.List.Clear();  // as the window's redraw does
    RedrawProgram(session);
    return CheckRun(session, 0);
}

// Runs one input; empty when every invariant held, else the fault. IoError is the engine's
// way of saying a file could not be read (TOOLDT or extensions.txt missing): the window
// shows it and keeps the state reached, so the checks go on from there.
inline std::string CheckLoadInput(std::string_view bytes, const std::filesystem::path& folder,
                                  const FuzzBudget& budget) {
    const LoadInputParts parts = SplitLoadInput(bytes);
    if (std::string fault = PrepareLoadFolder(folder, parts); !fault.empty()) return fault;

    Session session;
    ApplyBudget(session, budget.Visible);
    try {
        LoadExtensionList(session.Program, folder);
    } catch (const IoError&) {
    }

    LoadSequenceOutcome outcome;
    try {
        RunLoadSequence(session, kFuzzProgramName, folder, outcome);
    } catch (const IoError&) {
        outcome.Loaded = false;
    }
    if (std::string fault = CheckRun(session, 0); !fault.empty()) return "load: " + fault;
    if (outcome.Loaded && session.Program.FileLines.empty()) return "load: loaded with no file lines";
    if (outcome.Loaded && !outcome.Choices.Enabled) return "load: drawn with the view choices disabled";
    if (!outcome.Loaded) return {};

    // The step arrows, half-way through the program, on the same picture.
    const auto blocks = static_cast<std::int32_t>(session.Program.DecodedProgram.size());
    session.Drawing.List.Clear();
    ResetRun(session);
    DrawSheet(session.Drawing, session.Program.FileLines);
    RunProgram(session, blocks / 2);
    if (std::string fault = CheckRun(session, 0); !fault.empty()) return "step: " + fault;

    // A zoom and a pan: a new picture, drawn anew.
    if (std::string fault = RedrawAt(session, 50 * 0.1L, 25, 25, budget.Visible); !fault.empty()) return "zoom: " + fault;
    // Panned out of reach of any figure: the whole program at the deep budget, unless a G92 of
    // a plain file may wipe the whole picture at every pass.
    const FuzzRunBudget& far = session.Program.PlainFormat ? budget.Visible : budget.Deep;
    if (std::string fault = RedrawAt(session, 200 * 0.1L, INT32_MIN, INT32_MAX, far); !fault.empty())
        return "far pan: " + fault;
    return {};
}

}  // namespace tolescope::fuzz
