#include "files/program_data.h"

namespace tolescope {

void ProgramBlockList::clear() {
    lineCount_ = 0;
    firstWord_.clear();
    wordStarts_.clear();
}

void ProgramBlockList::Reset(std::size_t lineCount) {
    clear();
    lineCount_ = lineCount;
}

void ProgramBlockList::BeginLine() { firstWord_.push_back(static_cast<std::uint32_t>(wordStarts_.size())); }

void ProgramBlockList::AddWordStart(std::uint32_t at) { wordStarts_.push_back(at); }

std::size_t ProgramBlockList::WordCount(std::size_t k) const {
    if (k >= firstWord_.size()) return 0;
    const std::size_t end = k + 1 < firstWord_.size() ? firstWord_[k + 1] : wordStarts_.size();
    return end - firstWord_[k];
}

t_tab_bloc ProgramBlockList::Words(std::size_t k, std::string_view programLine) const {
    t_tab_bloc words;
    const std::size_t count = WordCount(k);
    if (count == 0) return words;
    words.reserve(count);
    const std::uint32_t* starts = wordStarts_.data() + firstWord_[k];
    for (std::size_t w = 0; w < count; ++w) {
        const std::size_t from = std::min<std::size_t>(starts[w], programLine.size());
        const std::size_t to = w + 1 < count ? std::min<std::size_t>(starts[w + 1], programLine.size())
                                             : programLine.size();
        words.emplace_back(programLine.substr(from, to - from));
    }
    return words;
}

}  // namespace tolescope
