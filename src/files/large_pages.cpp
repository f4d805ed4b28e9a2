#include "files/large_pages.h"

#include <cstdint>

#include "files/part_threads.h"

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

void HandOutPagesOnThreads(void* data, std::size_t bytes, std::size_t threads) {
#if defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    if (data == nullptr || threads < 2) return;
    // Only the whole pages within the room, cut at page boundaries among the threads.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (end <= begin) return;
    const std::uintptr_t pages = (end - begin) / kPage;
    RunParts(threads, [&](std::size_t k) {
        const std::uintptr_t from = begin + pages * k / threads * kPage;
        const std::uintptr_t to = begin + pages * (k + 1) / threads * kPage;
        // A refusal (an older system) leaves the pages to be handed out when first written.
        if (to > from) static_cast<void>(madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE));
    });
#else
    static_cast<void>(data);
    static_cast<void>(bytes);
    static_cast<void>(threads);
#endif
}

}  // namespace tolescope
