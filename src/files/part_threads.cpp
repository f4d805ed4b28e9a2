/*
 * Runs numbered parts on threads and carries their exceptions back: each part writes only its own
 * slot of a shared list, read once the threads are joined.
 */
#include "files/part_threads.h"

#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace tolescope {

void RunParts(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    std::vector<std::exception_ptr> failures(count);
    const auto guarded = [&work, &failures](std::size_t part) {
        try {
            work(part);
        } catch (...) {
            // An exception leaving a thread's function would end the program.
            failures[part] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(count);
        for (std::size_t part = 0; part + 1 < count; ++part) {
            try {
                threads.emplace_back([&guarded, part] { guarded(part); });
            } catch (const std::system_error&) {
                guarded(part);
            }
        }
        guarded(count - 1);
    }
    // If parts 1 and 3 failed, part 1's exception is thrown and part 3's dropped.
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace tolescope
