/*
 * Builds the editor's texts from program lines and puts edited lines back into the program data.
 * On the way out, lines get a number field in front; on the way back, CleanEditedLines strips it
 * before ReplaceProgramLines stores the result. The functions keep no state: what must last
 * between calls is in the arguments.
 */
#include "ui/editor_text.h"

#include <algorithm>

#include "files/loader.h"
#include "ui/program_lines_view.h"

namespace tolescope {

namespace {

constexpr std::size_t kNumberField = 5;

void AppendNumberedLine(std::string& out, std::size_t k, std::string_view line) {
    const std::size_t start = out.size();
    out += std::to_string(k);
    const std::size_t written = out.size() - start;
    if (written < kNumberField) out.append(kNumberField - written, ' ');
    out += line;
}

}  // namespace

std::string NumberedLine(std::size_t k, std::string_view line) {
    std::string out;
    AppendNumberedLine(out, k, line);
    return out;
}

std::string NumberedProgramText(LineSpan programLines) {
    std::size_t total = 0;
    // The 2 covers the line end and a sixth digit; longer numbers only make the string grow.
    for (const std::string_view line : programLines) total += line.size() + kNumberField + 2;
    std::string out;
    out.reserve(total);
    for (std::size_t k = 0; k < programLines.size(); ++k) {
        if (k > 0) out += '\n';
        AppendNumberedLine(out, k + 1, programLines[k]);
    }
    return out;
}

std::string ProgramSummary(LineSpan programLines) {
    std::size_t bytes = 0;
    for (const std::string_view line : programLines) bytes += line.size();
    return "Le programme comprend " + std::to_string(programLines.size()) + " lignes et " + std::to_string(bytes) +
           " octets.";
}

std::string StepLine(const ProgramData& data, std::int32_t p) {
    if (p < 0 || static_cast<std::size_t>(p) >= data.DecodedProgram.size()) return {};
    // A block and its line are counted separately: p picks the block, and Index() gives the
    // 0-based line to show. The number written in front is the block's, p + 1.
    const std::int32_t index = data.DecodedProgram[static_cast<std::size_t>(p)].Index();
    if (index < 0 || static_cast<std::size_t>(index) >= data.ProgramLines().size()) return {};
    // The box lays out its whole text: a line longer than the read-only view shows is cut
    // there too, with an ellipsis (Windows-1252's 0x85).
    const std::string_view line = data.ProgramLines()[static_cast<std::size_t>(index)];
    std::string text = std::to_string(p + 1) + "    " + std::string(line.substr(0, kLongestEditedLine));
    if (line.size() > kLongestEditedLine) text += '\x85';
    return text;
}

std::vector<std::string> CleanEditedLines(const std::vector<std::string>& editedLines, std::string& LastToolWord) {
    std::vector<std::string> kept;
    kept.reserve(editedLines.size());
    for (const std::string& edited : editedLines) {
        std::string cleaned = CleanLine(edited, LastToolWord);
        const auto firstNonDigit =
            std::find_if(cleaned.begin(), cleaned.end(), [](char c) { return c < '0' || c > '9'; });
        // Digits go only after CleanLine has run: "12G90" becomes "G90", and a line holding
        // nothing but its number becomes empty and is dropped.
        cleaned.erase(cleaned.begin(), firstNonDigit);
        if (!cleaned.empty()) kept.push_back(std::move(cleaned));
    }
    return kept;
}

void ReplaceProgramLines(ProgramData& data, std::vector<std::string> programLines) {
    // Bounded at both ends: a negative ProgramStart keeps 0 lines, and one past the end keeps them
    // all.
    const std::size_t keep = std::min(data.FileLines.size(), static_cast<std::size_t>(std::max(data.ProgramStart, 0)));
    data.FileLines.resize(keep);
    data.FileLines.Append(LineList(programLines));
    // The new range starts at keep, where the appended lines begin.
    data.SetProgramRange(keep, programLines.size());
}

}  // namespace tolescope
