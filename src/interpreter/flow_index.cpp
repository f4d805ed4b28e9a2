#include <algorithm>

#include "interpreter/run_state.h"

namespace tolescope {

namespace {

bool IsLayoutStep(const DecodedBlock& block) { return block.Code == "G75" || block.Code == "G76"; }

// Positions in the program, not the blocks' Index fields: the look-ups answer where to jump.
std::int32_t Position(std::size_t k) { return static_cast<std::int32_t>(k); }

}  // namespace

std::optional<std::int32_t> FlowIndex::FirstLabelBefore(std::uint32_t key, std::int32_t before) {
    if (!first_label_) {
        first_label_.emplace();
        for (std::size_t k = 0; k < blocks_.size(); ++k) first_label_->try_emplace(TextKey(blocks_[k].A), Position(k));
    }
    const auto found = first_label_->find(key);
    if (found == first_label_->end() || found->second >= before) return std::nullopt;
    return found->second;
}

std::optional<std::int32_t> FlowIndex::LastMacroBefore(std::uint32_t key, std::int32_t before) {
    if (!macro_starts_) {
        macro_starts_.emplace();
        for (std::size_t k = 0; k < blocks_.size(); ++k) (*macro_starts_)[TextKey(blocks_[k].U)].push_back(Position(k));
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
            if (blocks_[k].Code == "V") (*macro_ends_)[TextKey(blocks_[k].V)].push_back(Position(k));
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
