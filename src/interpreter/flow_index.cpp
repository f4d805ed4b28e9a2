/*
 * Answers where a jump goes from sorted tables instead of scanning the blocks at each jump. Every
 * look-up goes through Built, which makes one pass over the program at the first call and then
 * hands back the same tables, so they show the blocks as they stood at that call. Positions are
 * appended in program order, and the binary searches rely on that. The bounds are strict: the
 * block given is not its own answer, and nullopt means there is no target.
 */
#include <algorithm>

#include "interpreter/run_state.h"

namespace tolescope {

namespace {

bool IsLayoutStep(std::uint32_t code) { return code == ShortTextKey("G75") || code == ShortTextKey("G76"); }

// Positions in the program, not the blocks' Index fields: the look-ups answer where to jump.
std::int32_t Position(std::size_t k) { return static_cast<std::int32_t>(k); }

}  // namespace

const FlowIndex::Tables& FlowIndex::Built() {
    if (tables_) return *tables_;
    Tables& tables = tables_.emplace();
    constexpr std::uint32_t kNoText = ShortTextKey("");
    // One pass over the program, which is far larger than the tables: rows of blocks with the
    // same label (most often none) are looked up once, since only the first block counts.
    std::optional<std::uint32_t> previousLabel;
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        const DecodedBlock block = blocks_[k];
        const std::int32_t at = Position(k);
        const std::uint32_t label = block.A().Key();
        // try_emplace leaves an earlier entry alone: a label at blocks 3 and 9 stays at 3.
        if (label != previousLabel) tables.FirstLabel.try_emplace(label, at);
        previousLabel = label;

        const std::uint32_t macro = block.U().Key();
        if (macro != kNoText) {
            tables.MacroStarts[macro].push_back(at);
            // Adjacent blocks with a U text, whatever the text, merge into one row: 4, 5 and 6
            // give {4, 6}, and a U at 8 starts {8, 8}. Two rows thus have at least one block
            // without a U text between them.
            if (!tables.MacroRows.empty() && tables.MacroRows.back().Last == at - 1) {
                tables.MacroRows.back().Last = at;
            } else {
                tables.MacroRows.push_back({at, at});
            }
        }
        const std::uint32_t code = block.Code();
        if (code == ShortTextKey("V")) tables.MacroEnds[block.V().Key()].push_back(at);
        if (IsLayoutStep(code)) tables.LayoutSteps.push_back(at);
    }
    return tables;
}

std::optional<std::int32_t> FlowIndex::FirstLabelBefore(std::uint32_t key, std::int32_t before) {
    const auto& firstLabel = Built().FirstLabel;
    const auto found = firstLabel.find(key);
    // If the first block with the label is not before the limit, no later one can be.
    if (found == firstLabel.end() || found->second >= before) return std::nullopt;
    return found->second;
}

// The block just before `before`, or, when it has a U text, the block before its row.
std::optional<std::int32_t> FlowIndex::LastBlockWithoutMacroBefore(std::int32_t before) {
    if (before <= 0) return std::nullopt;
    // A limit past the end is cut to the last block; an empty program gives -1, refused below.
    std::int32_t candidate =
        static_cast<std::int32_t>(std::min<std::int64_t>(before, static_cast<std::int64_t>(blocks_.size())) - 1);
    const std::vector<BlockRun>& rows = Built().MacroRows;
    const auto after = std::upper_bound(rows.begin(), rows.end(), candidate,
                                        [](std::int32_t at, const BlockRun& row) { return at < row.First; });
    // Only the last row starting at or before the candidate can hold it. With row {4, 6} and a
    // limit of 7, candidate 6 becomes 3. One step is enough because rows never touch; a row
    // starting at 0 gives -1.
    if (after != rows.begin() && std::prev(after)->Last >= candidate) candidate = std::prev(after)->First - 1;
    if (candidate < 0) return std::nullopt;
    return candidate;
}

std::optional<std::int32_t> FlowIndex::LastMacroBefore(std::uint32_t key, std::int32_t before) {
    if (key == ShortTextKey("")) return LastBlockWithoutMacroBefore(before);
    const auto& macroStarts = Built().MacroStarts;
    const auto found = macroStarts.find(key);
    if (found == macroStarts.end()) return std::nullopt;
    const std::vector<std::int32_t>& list = found->second;
    // With starts at 2, 9 and 15 and a limit of 9, this finds 9 itself, and the one before it, 2,
    // is the answer.
    const auto it = std::lower_bound(list.begin(), list.end(), before);
    if (it == list.begin()) return std::nullopt;
    return *(it - 1);
}

std::optional<std::int32_t> FlowIndex::FirstMacroEndAfter(std::uint32_t key, std::int32_t after) {
    const auto& macroEnds = Built().MacroEnds;
    const auto found = macroEnds.find(key);
    if (found == macroEnds.end()) return std::nullopt;
    const std::vector<std::int32_t>& list = found->second;
    const auto it = std::upper_bound(list.begin(), list.end(), after);
    if (it == list.end()) return std::nullopt;
    return *it;
}

std::optional<std::int32_t> FlowIndex::NextLayoutStepAfter(std::int32_t after) {
    const std::vector<std::int32_t>& steps = Built().LayoutSteps;
    const auto it = std::upper_bound(steps.begin(), steps.end(), after);
    if (it == steps.end()) return std::nullopt;
    return *it;
}

}  // namespace tolescope
