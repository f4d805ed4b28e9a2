// MessageSink: where the system's own messages go.
//
// The window shows a modal box, the command-line tool records them, tests record them.
// Texts are UTF-8 (a character taken from a file is converted before it is shown).
#pragma once

#include <cstdint>
#include <string>

namespace tolescope {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& text) = 0;
    // A message about line `fileLine` (1-based) of the file being read, for the sinks that say
    // where it comes from; the others show it as any other.
    virtual void ShowForFileLine(const std::string& text, std::int64_t fileLine) {
        static_cast<void>(fileLine);
        Show(text);
    }
};

}  // namespace tolescope
