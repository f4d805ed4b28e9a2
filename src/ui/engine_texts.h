// The engine's texts as the window shows them: messages, grid titles and labels, the program
// summary. The engine speaks French (the command line and its JSON keep those texts); in
// another language the window replaces each known French fragment by its translation, the
// variable parts (names, numbers, the program's own text) left as they are.
#pragma once

#include <string_view>

#include <QString>

namespace tolescope {

// `french` (UTF-8) in the window's language.
QString EngineText(std::string_view french);

}  // namespace tolescope
