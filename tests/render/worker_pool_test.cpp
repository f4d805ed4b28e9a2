// The threads kept for the banded painting: every call runs each of its works once, however
// the counts change from one call to the next, and returns only once all have returned; a
// call's works may run at the same time; a call ends even when one thread does them all.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "render/worker_pool.h"

namespace tolescope {
namespace {

TEST(WorkerPool, EachWorkRunsOnceACallAndTheCallWaitsForAll) {
    WorkerPool pool;
    for (int call = 0; call < 1000; ++call) {
        const std::size_t count = 1 + static_cast<std::size_t>(call * 7 % 23);
        const std::size_t threads = 1 + static_cast<std::size_t>(call % 16);
        std::vector<std::atomic<int>> runs(count);
        std::atomic<int> running = 0;
        std::atomic<int> most = 0;
        pool.Run(count, threads, [&](std::size_t i) {
            const int now = ++running;
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            if (i % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            ++runs[i];
            --running;
        });
        EXPECT_EQ(running.load(), 0) << "call " << call << " returned before its works";
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "call " << call << ", work " << i;
        ASSERT_LE(most.load(), static_cast<int>(threads)) << "call " << call;
    }
    pool.Run(0, 4, [](std::size_t) { FAIL() << "no work to run"; });
}

TEST(WorkerPool, WorksRunAtTheSameTimeOnSeveralThreads) {
    WorkerPool pool;
    // Both works wait for each other: if they never overlap, the first one gives up.
    std::atomic<int> arrived = 0;
    std::atomic<bool> met = false;
    std::set<std::thread::id> ids;
    std::mutex idsMutex;
    pool.Run(2, 2, [&](std::size_t) {
        {
            const std::lock_guard lock(idsMutex);
            ids.insert(std::this_thread::get_id());
        }
        ++arrived;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (arrived.load() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        if (arrived.load() == 2) met = true;
    });
    EXPECT_TRUE(met);
    EXPECT_EQ(ids.size(), 2u);
}

TEST(WorkerPool, AWorkThatThrowsEndsTheCallAfterTheOthers) {
    WorkerPool pool;
    for (const std::size_t failing : {0u, 3u, 7u}) {
        std::atomic<int> done = 0;
        EXPECT_THROW(pool.Run(8, 4, [&](std::size_t i) {
            if (i == failing) throw std::runtime_error("work failed");
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++done;
        }), std::runtime_error);
        EXPECT_EQ(done.load(), 7) << "the call returned before the other works";
    }
    std::atomic<int> runs = 0;
    pool.Run(5, 4, [&](std::size_t) { ++runs; });
    EXPECT_EQ(runs.load(), 5) << "the pool serves calls after a failed one";
}

}  // namespace
}  // namespace tolescope
