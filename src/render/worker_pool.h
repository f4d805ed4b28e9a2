// Threads kept from one painting to the next: a picture's bands are painted on threads that
// already exist, woken for the work and put back to sleep after it, instead of threads made
// and joined each time (each one a stack mapped and unmapped, and the other cores' address
// translations flushed with it).
//
// The works of a call are taken in turn by whichever thread is free, the calling thread
// among them, and the call returns once each has been done: on a busy machine a thread the
// system runs late takes less or nothing, and the call waits for it no longer than for the
// work it took.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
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

    // Runs work(0) .. work(count - 1), each once, on up to `threads` threads at once (the
    // calling thread one of them), and returns when every one has returned; then throws the
    // first exception a work threw, if any. The threads are made on the first call that needs
    // them and kept until the pool goes.
    void Run(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work);

private:
    void Serve(std::size_t index);  // pool thread `index`, 1 on: the caller is 0
    // Takes and does works of call `call` while any is left.
    void DoWorks(std::uint32_t call, std::size_t count, const std::function<void(std::size_t)>& work);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    // The current call, read under the mutex.
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0;
    std::size_t threads_wanted_ = 0;  // the threads of the call, the caller's included
    std::uint32_t call_ = 0;
    bool stopping_ = false;
    // The call's number in the high half and the next work to take in the low one: a thread
    // that wakes after its call has ended finds another number and takes nothing of it.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::size_t> finished_{0};
    std::exception_ptr failure_;  // the call's first, under the mutex
};

}  // namespace tolescope
