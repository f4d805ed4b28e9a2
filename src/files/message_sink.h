// MessageSink: where the system's own messages go.
//
// The window shows a modal box, the command-line tool records them, tests record them.
// Texts are UTF-8 (a character taken from a file is converted before it is shown).
#pragma once

#include <string>

namespace tolescope {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& text) = 0;
};

}  // namespace tolescope
