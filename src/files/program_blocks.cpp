/*
 * Works out a line's words from its text on demand; the list knows only how many lines were split,
 * so the caller must pass line k's own text.
 */
#include "files/decoder.h"
#include "files/program_data.h"

namespace tolescope {

std::size_t ProgramBlockList::WordCount(std::size_t k, std::string_view programLine) const {
    if (k >= splitCount_ || programLine.empty()) return 0;
    std::size_t count = 1;
    for (std::size_t i = 1; i < programLine.size(); ++i) count += IsWordLetter(programLine[i]) ? 1 : 0;
    return count;
}

t_tab_bloc ProgramBlockList::Words(std::size_t k, std::string_view programLine) const {
    t_tab_bloc words;
    if (k >= splitCount_ || programLine.empty()) return words;
    words.reserve(WordCount(k, programLine));
    std::size_t start = 0;
    for (std::size_t i = 1; i <= programLine.size(); ++i) {
        // The extra pass at size() closes the last word, which no letter follows.
        if (i == programLine.size() || IsWordLetter(programLine[i])) {
            words.emplace_back(programLine.substr(start, i - start));
            start = i;
        }
    }
    return words;
}

}  // namespace tolescope
