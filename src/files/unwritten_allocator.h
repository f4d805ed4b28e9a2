// An allocator whose lists grow by resize() without writing the new elements.
//
// std::vector::resize writes every new element (zeros for numbers), so room that threads are to
// fill each part of would first be written end to end by one thread: the system then hands out
// every page on that one thread, before the threads start. With this allocator a resize leaves
// the new numbers unwritten (default-initialised), and each page is first touched by the thread
// that fills it. Only for lists of plain numbers whose every element is written before it is read.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace tolescope {

template <typename T>
class UnwrittenAllocator : public std::allocator<T> {
public:
    template <typename U>
    struct rebind {
        using other = UnwrittenAllocator<U>;
    };

    UnwrittenAllocator() noexcept = default;
    template <typename U>
    UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}  // NOLINT: as std::allocator converts

    // A new element without a value: default-initialised, so a number is not written.
    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

template <typename T, typename U>
bool operator==(const UnwrittenAllocator<T>&, const UnwrittenAllocator<U>&) noexcept {
    return true;
}

}  // namespace tolescope
