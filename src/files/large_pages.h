// Room for the program's big lists on large memory pages.
//
// A million-line program fills lists of some hundred megabytes (decoded blocks, lines, the
// trace of its drawing), each written once from end to end. On ordinary 4 KiB pages the
// system stops the program at every new page to hand it one, and those stops cost about as
// much as decoding the lines. Asked for large pages, it hands them out 2 MiB at a time.
//
// Call it on room that was just reserved and not yet written: pages already given stay as
// they are. Only whole large pages inside the room change, so no other allocation is touched,
// and room never written still costs nothing. A hint only: where the system has no such pages
// (or is not Linux) nothing happens, and the contents are never affected.
#pragma once

#include <cstddef>
#include <vector>

namespace tolescope {

// Asks for large pages behind `bytes` bytes from `data`; does nothing for a small room.
void AdviseLargePages(const void* data, std::size_t bytes);

// The same for the whole capacity of a list.
template <typename T, typename Allocator>
void AdviseLargePages(const std::vector<T, Allocator>& list) {
    AdviseLargePages(list.data(), list.capacity() * sizeof(T));
}

}  // namespace tolescope
