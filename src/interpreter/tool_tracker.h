// The tool in use at each record of the run's drawing, from the run's tool log (run_log.h).
// Before any T word a run draws with the first tool of the table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interpreter/session.h"

namespace tolescope {

class ToolTracker {
public:
    explicit ToolTracker(const Session& session)
        : selections_(session.Log.ToolSelections), current_(session.Program.ToolTable.empty() ? 0 : 1) {}

    // Moves on to record `record` (records are visited in order).
    void Advance(std::size_t record) {
        while (next_ < selections_.size() && selections_[next_].FirstRecord <= record) current_ = selections_[next_++].Tool;
    }
    std::int32_t Current() const { return current_; }

private:
    const std::vector<ToolSelection>& selections_;
    std::size_t next_ = 0;
    std::int32_t current_ = 0;
};

}  // namespace tolescope
