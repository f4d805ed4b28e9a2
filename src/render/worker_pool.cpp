#include "render/worker_pool.h"

namespace tolescope {

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::unique_lock lock(mutex_);
    while (threads_.size() + 1 < count) {
        const std::size_t index = threads_.size() + 1;
        threads_.emplace_back([this, index] { Serve(index); });
    }
    work_ = &work;
    count_ = count;
    running_ = count - 1;
    ++generation_;
    lock.unlock();
    if (count > 1) wake_.notify_all();
    work(0);
    lock.lock();
    done_.wait(lock, [this] { return running_ == 0; });
    work_ = nullptr;
}

void WorkerPool::Serve(std::size_t index) {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        if (index >= count_) continue;
        const std::function<void(std::size_t)>& work = *work_;
        lock.unlock();
        work(index);
        lock.lock();
        if (--running_ == 0) done_.notify_one();
    }
}

}  // namespace tolescope
