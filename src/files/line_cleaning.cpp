#include "files/line_cleaning.h"

#include <array>
#include <cstring>

#include "files/cp1252.h"
#include "files/loader.h"
#include "files/shared_line.h"

namespace tolescope {

namespace {

constexpr std::array<bool, 256> MakeAllowedCharacters() {
    std::array<bool, 256> allowed{};
    allowed[0] = true;
    allowed[' '] = true;
    for (int c = 40; c <= 57; ++c) allowed[c] = true;  // ( ) * + , - . / 0-9
    allowed[';'] = true;
    for (int c = 65; c <= 122; ++c) allowed[c] = true;  // A-Z [ \ ] ^ _ ` a-z
    allowed[224] = true;                                // à
    for (int c = 231; c <= 234; ++c) allowed[c] = true; // ç è é ê
    allowed[251] = true;                                // û
    allowed[255] = true;                                // ÿ
    return allowed;
}

constexpr std::array<bool, 256> AllowedCharacters = MakeAllowedCharacters();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }



}  // namespace

bool IsAllowedCharacter(unsigned char c) { return AllowedCharacters[c]; }

std::size_t FindRefusedCharacter(std::string_view line) {
    // The last character of a line is never tested.
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        if (!AllowedCharacters[static_cast<unsigned char>(line[i])]) return i;
    return std::string_view::npos;
}

namespace {

// Characters that print as nothing: the control codes, the codes Windows-1252 leaves unused,
// the no-break space and the soft hyphen. A message naming one of them shows its code.
bool IsInvisible(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D ||
           c == 0xA0 || c == 0xAD;
}

std::string CodeText(unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string{'<', kHex[c >> 4], kHex[c & 0x0F], '>'};
}

}  // namespace

std::string UnknownCharacterMessage(char refused) {
    const auto code = static_cast<unsigned char>(refused);
    const std::string shown = IsInvisible(code) ? CodeText(code) : Cp1252ToUtf8(std::string_view(&refused, 1));
    return "Caractère inconnu :" + shown;
}

bool CheckLineCharacters(std::string_view line, MessageSink& messages, std::int64_t fileLine, std::size_t threads) {
    const std::size_t at = FindRefusedCharacterOnThreads(line, threads);
    if (at == std::string_view::npos) return false;
    if (fileLine > 0) {
        messages.ShowForFileLine(UnknownCharacterMessage(line[at]), fileLine);
    } else {
        messages.Show(UnknownCharacterMessage(line[at]));
    }
    return true;
}

std::size_t CleanLineAt(std::string_view raw, char* out, std::string& LastToolWord) {
    return CleanLineAt(raw, out, LastToolWord, kLongRawLine);
}

std::size_t CleanLineAt(std::string_view raw, char* out, std::string& LastToolWord, std::size_t movedFrom) {
    const std::size_t length = DropSpacesAndZeroFractions(raw, out, movedFrom);
    return KeepNewToolCall(std::string_view(out, length), LastToolWord);
}

std::size_t DropSpacesAndZeroFractions(std::string_view raw, char* out, std::size_t movedFrom) {
    // Zeros-only fractions and spaces in one pass: the zeros are judged on the raw text, where a
    // space after them counts as the non-digit that ends them.
    char* write = out;
    for (std::size_t i = 0; i < raw.size();) {
        if (raw.size() >= movedFrom) {
            // A long line's bytes up to the next space or point stay as they are: moved as a
            // whole, not one by one, and not at all while nothing before them was dropped.
            // `out` is at or before the raw text, so moved, not copied.
            std::size_t run = i;
            while (run < raw.size() && raw[run] != ' ' && raw[run] != '.') ++run;
            if (write != raw.data() + i) std::memmove(write, raw.data() + i, run - i);
            write += run - i;
            i = run;
            if (i == raw.size()) break;
        }
        const char c = raw[i++];
        if (c == ' ') continue;
        *write++ = c;
        if (c == '.' && i < raw.size() && raw[i] == '0') {
            std::size_t afterZeros = i + 1;
            while (afterZeros < raw.size() && raw[afterZeros] == '0') ++afterZeros;
            if (afterZeros == raw.size() || !IsDigit(raw[afterZeros])) i = afterZeros;
        }
    }
    return static_cast<std::size_t>(write - out);
}

std::size_t KeepNewToolCall(std::string_view cleaned, std::string& LastToolWord) {
    std::string_view last = LastToolWord;
    const std::size_t kept = KeepNewToolCall(cleaned, last);
    if (last.data() != LastToolWord.data()) LastToolWord.assign(last);
    return kept;
}

std::size_t KeepNewToolCall(std::string_view cleaned, std::string_view& LastToolWord) {
    // A tool call that repeats the last one is dropped with all that follows it.
    const std::size_t tool = cleaned.find('T');
    if (tool == std::string_view::npos) return cleaned.size();
    const std::string_view tail = cleaned.substr(tool);
    if (tail == LastToolWord) return tool;
    LastToolWord = tail;
    return cleaned.size();
}

void CleanLineInto(std::string_view raw, std::string& out, std::string& LastToolWord) {
    out.resize(raw.size());
    out.resize(CleanLineAt(raw, out.data(), LastToolWord));
}

std::string CleanLine(std::string_view line, std::string& LastToolWord) {
    std::string out;
    CleanLineInto(line, out, LastToolWord);
    return out;
}

}  // namespace tolescope
