#include "files/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tolescope {

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// Below a few large pages the call costs more than the stops it saves.
constexpr std::size_t kSmallestAdvisedRoom = 4 * kLargePage;

}  // namespace

void AdviseLargePages(const void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    if (data == nullptr || bytes < kSmallestAdvisedRoom) return;
    // Only the whole large pages within the room: the pages at its ends may hold other data.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLargePage - 1);
    if (end <= begin) return;
    // A refusal (no such pages on this system) leaves ordinary pages, which is fine.
    static_cast<void>(madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE));
#else
    static_cast<void>(data);
    static_cast<void>(bytes);
#endif
}

}  // namespace tolescope
