// FixedText<N>: a text field of at most N bytes, as the decoded block records hold them.
//
// Assigning a longer value keeps its first N bytes, so the width of every field shows where
// the field is declared and no caller can forget to cut. Stored inline: a record of such
// fields needs no allocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolescope {

template <std::size_t N>
class FixedText {
    static_assert(N > 0 && N < 256);

public:
    FixedText() = default;
    FixedText(std::string_view text) { Assign(text); }  // NOLINT: implicit, like a string field
    FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    std::string_view View() const { return {chars_, length_}; }
    std::string Str() const { return std::string(View()); }
    bool Empty() const { return length_ == 0; }
    std::size_t Size() const { return length_; }
    static constexpr std::size_t Width() { return N; }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.View() == b.View(); }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.View() == b; }

private:
    void Assign(std::string_view text) {
        length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
        // A plain loop over at most N bytes: no library call for a field of a few characters.
        for (std::size_t i = 0; i < length_; ++i) chars_[i] = text[i];
    }

    char chars_[N] = {};
    std::uint8_t length_ = 0;
};

}  // namespace tolescope
