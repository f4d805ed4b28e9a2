// Threads kept from one painting to the next: a picture's bands are painted on threads that
// already exist, woken for the work and put back to sleep after it, instead of threads made
// and joined each time (each one a stack mapped and unmapped, and the other cores' address
// translations flushed with it).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tolescope {

class WorkerPool {
public:
    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs work(0) .. work(count - 1) at the same time, work(0) on the calling thread, and
    // returns when every one has returned. The threads are made on the first call that needs
    // them and kept until the pool goes.
    void Run(std::size_t count, const std::function<void(std::size_t)>& work);

private:
    void Serve(std::size_t index);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;  // thread i runs work(i + 1)
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0;
    std::size_t running_ = 0;  // the threads still at the current work
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

}  // namespace tolescope
