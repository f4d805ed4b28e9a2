/*
 * Runs a batch of indexed works on the calling thread and on threads kept asleep between batches.
 * Run publishes the batch under the mutex and wakes the threads; all of them then claim indices
 * from one atomic counter in DoWorks, while Run waits for the finished count. One set of fields
 * describes the batch, so calls of Run must not overlap or nest.
 */
#include "render/worker_pool.h"

#include <algorithm>
#include <utility>

namespace tolescope {

WorkerPool::~WorkerPool() {
    {
        // Set under the mutex, so that a thread between testing the condition and falling asleep
        // cannot miss the wake-up.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    threads = std::min(threads, count);
    std::uint32_t call = 0;
    {
        const std::lock_guard lock(mutex_);
        // The caller counts as one: for 4 threads the pool grows to 3, with indices 1 to 3, and it
        // never shrinks.
        while (threads_.size() + 1 < threads) {
            const std::size_t index = threads_.size() + 1;
            threads_.emplace_back([this, index] { Serve(index); });
        }
        work_ = &work;
        count_ = count;
        threads_wanted_ = threads;
        call = ++call_;
        finished_.store(0);
        next_.store(std::uint64_t{call} << 32);
    }
    if (threads > 1) wake_.notify_all();
    DoWorks(call, count, work);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_.load() == count; });
    work_ = nullptr;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void WorkerPool::DoWorks(std::uint32_t call, std::size_t count, const std::function<void(std::size_t)>& work) {
    std::uint64_t next = next_.load();
    for (;;) {
        // In call 3 with 2 works, the low half gives 0, then 1, and stops at 2; since it never
        // passes the count, it cannot carry into the call number.
        if (next >> 32 != call || (next & 0xFFFFFFFFu) >= count) return;
        // Taken while the call lasts: its work is done by no other thread, and `work` stays
        // valid until it has been counted finished.
        if (!next_.compare_exchange_weak(next, next + 1)) continue;
        // A work that throws is still counted below; otherwise Run would wait for ever.
        try {
            work(static_cast<std::size_t>(next & 0xFFFFFFFFu));
        } catch (...) {
            const std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
        if (finished_.fetch_add(1) + 1 == count) {
            { const std::lock_guard lock(mutex_); }  // the caller waits or sees the count
            done_.notify_all();
        }
        next = next_.load();
    }
}

void WorkerPool::Serve(std::size_t index) {
    std::uint32_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        // A new thread starts with 0 seen, so it joins the call that made it even if the
        // notification came before it slept.
        wake_.wait(lock, [&] { return stopping_ || call_ != seen; });
        if (stopping_) return;
        seen = call_;
        // A thread beyond the number wanted marks the call as seen and goes back to sleep.
        const std::function<void(std::size_t)>* work = index < threads_wanted_ ? work_ : nullptr;
        const std::size_t count = count_;
        lock.unlock();
        if (work != nullptr) DoWorks(seen, count, *work);
        lock.lock();
    }
}

}  // namespace tolescope
