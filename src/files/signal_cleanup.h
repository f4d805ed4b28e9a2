// Files removed when the process is stopped by SIGINT, SIGTERM or SIGHUP.
//
// A save's named temporary must not outlive a Ctrl-C or a logout. The handler removes the
// files registered at that moment, then lets the signal do what it did before (the previous
// handler runs, or the default action ends the process). A signal the process ignores is left
// alone. The list lives in fixed static slots: a signal handler can reach nothing else and
// may call nothing that allocates.
#pragma once

#include <filesystem>

namespace tolescope {

// Registers `file` (made absolute, so that a change of the current folder does not matter);
// the slot to give back, or -1 when every slot is taken or the name is too long.
int RemoveOnSignal(const std::filesystem::path& file);
// The file no longer needs removing (it was removed or renamed).
void ForgetOnSignal(int slot);

}  // namespace tolescope
