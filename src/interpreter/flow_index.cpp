#include <algorithm>

#include "interpreter/run_state.h"

namespace tolescope {

namespace {

bool IsLayoutStep(const DecodedBlock& block) {
    const std::uint32_t code = TextKey(block.Code);
    return code == ShortTextKey("G75") || code == ShortTextKey("G76");
}

// Positions in the program, not the blocks' Index fields: the look-ups answer where to jump.
std::int32_t Position(std::size_t k) { return static_cast<std::int32_t>(k); }

}  // namespace

std::optional<std::int32_t> FlowIndex::FirstLabelBefore(std::uint32_t key, std::int32_t before) {
    if (!first_label_) {
        first_label_.emplace();
        // Runs of blocks with the same label (most often none) are looked up once: only the
        // first block of a label counts.
        std::optional<std::uint32_t> previous;
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            const std::uint32_t label = TextKey(blocks_[k].A);
            if (label != previous) first_label_->try_emplace(label, Position(k));
            previous = label;
        }
    }
    const auto found = first_label_->find(key);
    if (found == first_label_->end() || found->second >= before) return std::nullopt;
    return found->second;
}

std::optional<std::int32_t> FlowIndex::LastMacroBefore(std::uint32_t key, std::int32_t before) {
    if (!macro_starts_) {
        macro_starts_.emplace();
        // Runs of blocks with the same U text (most often none) find their list once; the
        // lists stay where they are while the table grows.
        std::optional<std::uint32_t> previous;
        std::vector<std::int32_t>* list = nullptr;
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            const std::uint32_t text = TextKey(blocks_[k].U);
            if (text != previous) list = &(*macro_starts_)[text];
            previous = text;
            list->push_back(Position(k));
        }
    }
    const auto found = macro_starts_->find(key);
    if (found == macro_starts_->end()) return std::nullopt;
    const std::vector<std::int32_t>& list = found->second;
    const auto it = std::lower_bound(list.begin(), list.end(), before);
    if (it == list.begin()) return std::nullopt;
    return *(it - 1);
}

std::optional<std::int32_t> FlowIndex::FirstMacroEndAfter(std::uint32_t key, std::int32_t after) {
    if (!macro_ends_) {
        macro_ends_.emplace();
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            if (TextKey(blocks_[k].Code) == ShortTextKey("V")) (*macro_ends_)[TextKey(blocks_[k].V)].push_back(Position(k));
        }
    }
    const auto found = macro_ends_->find(key);
    if (found == macro_ends_->end()) return std::nullopt;
    const std::vector<std::int32_t>& list = found->second;
    const auto it = std::upper_bound(list.begin(), list.end(), after);
    if (it == list.end()) return std::nullopt;
    return *it;
}

std::optional<std::int32_t> FlowIndex::NextLayoutStepAfter(std::int32_t after) {
    if (!layout_steps_) {
        layout_steps_.emplace();
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            if (IsLayoutStep(blocks_[k])) layout_steps_->push_back(Position(k));
        }
    }
    const auto it = std::upper_bound(layout_steps_->begin(), layout_steps_->end(), after);
    if (it == layout_steps_->end()) return std::nullopt;
    return *it;
}

}  // namespace tolescope
