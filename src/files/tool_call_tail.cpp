#include "files/tool_call_tail.h"

namespace tolescope {

ToolCallTail& ToolCallTail::operator=(std::string_view text) {
    // `text` may be this tail's own: copied before the shared buffer is let go.
    own_.assign(text);
    shared_ = {};
    return *this;
}

void ToolCallTail::KeepFrom(std::string_view tail, const LineList& lines) {
    if (tail.data() == View().data() && tail.size() == View().size()) return;
    SharedText shared = tail.size() >= kSharedToolTailBytes ? lines.Share(tail) : SharedText{};
    if (!shared.Owner) {
        *this = tail;
        return;
    }
    own_.clear();
    own_.shrink_to_fit();
    shared_ = std::move(shared);
}

}  // namespace tolescope
