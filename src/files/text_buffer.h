// A file's bytes in memory, as the program's lines are kept over them (line_list.h).
//
// A list of bytes that grows by resize() without writing them (unwritten_allocator.h): a file of
// a gigabyte is read into room that no one thread has first written end to end, each part's
// pages first touched, and so zeroed by the system, by the thread that reads that part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "files/text_file.h"
#include "files/unwritten_allocator.h"

namespace tolescope {

using TextBuffer = std::vector<char, UnwrittenAllocator<char>>;

inline std::string_view ViewOf(const TextBuffer& bytes) { return {bytes.data(), bytes.size()}; }

// Below this a file is read on one thread: starting the others costs more than it saves.
inline constexpr std::size_t kLeastBytesPerReadingThread = std::size_t{32} << 20;

// The file's bytes, as ReadFileBytesUpTo gives them (text_file.h: the same checks and errors),
// a long file read in parts on up to `threads` threads, then on one thread whatever the file has
// grown by since its size was looked at, still held to `largest`.
TextBuffer ReadFileBuffer(const std::filesystem::path& file, std::size_t threads,
                          std::uintmax_t largest = kLargestTextFile,
                          std::size_t leastBytesPerThread = kLeastBytesPerReadingThread);

}  // namespace tolescope
