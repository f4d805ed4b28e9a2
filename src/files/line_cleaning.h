// The loader's in-place forms of the line check and cleaning (loader.h has the public ones).
#pragma once

#include <string>
#include <string_view>

namespace tolescope {

// Position of the first refused character among all but the last, or npos.
std::size_t FindRefusedCharacter(std::string_view line);
// The message for a refused character: "Caractère inconnu :" and the character, in UTF-8, or
// its code in hexadecimal ("<09>" for a tab) when it prints as nothing.
std::string UnknownCharacterMessage(char refused);
// Writes the cleaned form of `raw` into `out` (which must not alias `raw`).
void CleanLineInto(std::string_view raw, std::string& out, std::string& LastToolWord);
// Writes the cleaned form of `raw` from `out` on and returns its length. `out` may be raw.data()
// or any place before it, even within the same buffer: the cleaned text is never longer than
// the raw one and every byte is read before a byte is written over it.
std::size_t CleanLineAt(std::string_view raw, char* out, std::string& LastToolWord);
// Lines of kLongRawLine bytes and more have their runs that need no change moved whole; the
// same with another length (0: every line; SIZE_MAX: none, the plain byte by byte cleaning).
inline constexpr std::size_t kLongRawLine = 256;
std::size_t CleanLineAt(std::string_view raw, char* out, std::string& LastToolWord, std::size_t movedFrom);

}  // namespace tolescope
