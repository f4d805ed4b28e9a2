// Work cut into parts, one thread each, for the loader's and the decoder's long lists.
#pragma once

#include <cstddef>
#include <functional>

namespace tolescope {

// Runs work(0) .. work(count - 1), one thread each, the last on the calling thread (and any
// whose thread cannot be started), and returns when all have ended; then rethrows the failure
// of the first part that failed, if any.
void RunParts(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace tolescope
