// The threads kept for the banded painting: every call runs each of its works once, on as
// many threads at once as it asks, however the counts change from one call to the next.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "render/worker_pool.h"

namespace tolescope {
namespace {

TEST(WorkerPool, EachWorkRunsOnceACallOnItsOwnThread) {
    WorkerPool pool;
    for (int call = 0; call < 300; ++call) {
        const std::size_t count = 1 + static_cast<std::size_t>(call * 7 % 16);
        std::vector<std::atomic<int>> runs(count);
        std::vector<std::thread::id> threads(count);
        std::atomic<std::size_t> arrived = 0;
        pool.Run(count, [&](std::size_t i) {
            ++runs[i];
            threads[i] = std::this_thread::get_id();
            // Every work waits for all the others: they run at the same time or this never ends.
            ++arrived;
            while (arrived.load() < count) std::this_thread::yield();
        });
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "call " << call << ", work " << i;
        EXPECT_EQ(threads[0], std::this_thread::get_id()) << "work 0 runs on the calling thread";
        EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()).size(), count);
    }
    pool.Run(0, [](std::size_t) { FAIL() << "no work to run"; });
}

}  // namespace
}  // namespace tolescope
