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
// The cleaning's two steps. The first drops the spaces and the zeros of zeros-only fractions,
// writing like CleanLineAt; it changes nothing across a byte that is no digit, so the pieces of
// a line cut before such bytes can be cleaned each on its own. The second drops a tool-call
// tail that repeats `LastToolWord` from the cleaned text, returning the length kept.
std::size_t DropSpacesAndZeroFractions(std::string_view raw, char* out, std::size_t movedFrom = kLongRawLine);
std::size_t KeepNewToolCall(std::string_view cleaned, std::string& LastToolWord);
// The same with the last tail as a view, which then views `cleaned` when it changes: the
// loader's, whose cleaned lines stay where they are written.
std::size_t KeepNewToolCall(std::string_view cleaned, std::string_view& LastToolWord);

}  // namespace tolescope
