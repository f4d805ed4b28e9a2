// Output gathered in memory and written to its stream in large pieces. `check` of a program
// whose hits all touch a clamp writes millions of lines: a `<<` into std::cout for each word of
// them costs a locked stdio call each, more than finding them.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

namespace tolescope::cli {

class OutputBuffer {
public:
    explicit OutputBuffer(std::ostream& out) : out_(out) { text_.reserve(kPiece + kPiece / 4); }
    ~OutputBuffer() { Flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // The text not written yet, to append to; EndOfPiece() then writes it out once it is large.
    std::string& Text() { return text_; }
    void EndOfPiece() {
        if (text_.size() >= kPiece) Flush();
    }

    OutputBuffer& operator<<(std::string_view s) {
        text_.append(s);
        return *this;
    }
    OutputBuffer& operator<<(char c) {
        text_.push_back(c);
        return *this;
    }
    template <typename Integer>
        requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, char> && !std::is_same_v<Integer, bool>)
    OutputBuffer& operator<<(Integer n) {
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
        return *this;
    }

    void Flush() {
        if (text_.empty()) return;
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

private:
    static constexpr std::size_t kPiece = std::size_t{1} << 16;
    std::ostream& out_;
    std::string text_;
};

}  // namespace tolescope::cli
