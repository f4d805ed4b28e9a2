#include "files/decoding_threads.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "files/decoder.h"
#include "files/field_number.h"
#include "files/part_threads.h"

namespace tolescope {

namespace {

constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

// Lines [First, End) of the program, and what its thread made of them.
struct Part {
    std::size_t First = 0;
    std::size_t End = 0;
    std::size_t Unreadable = kNoLine;  // the part's first line the decoder cannot read
    std::size_t Words = 0;             // of its records, up to that line
    std::size_t FirstWord = 0;         // of its records among all the parts' words
    FieldReadingPool Pool;             // its readings of texts that are not plain decimals
    std::vector<std::uint32_t> PooledWords;  // the words holding indices into Pool
};

// Runs work(part) for every part, one thread each (part_threads.h).
template <typename Work>
void OnEachPart(std::vector<Part>& parts, const Work& work) {
    RunParts(parts.size(), [&parts, &work](std::size_t p) { work(parts[p]); });
}

// The first reading: the words of the part's records, up to its first line the decoder cannot read.
// A very long line is shared among `threads` from within its part's thread (shared_line.h).
void CountWords(const LineSpan& lines, std::size_t threads, Part& part) {
    DecodedLineFields fields;
    for (std::size_t i = part.First; i < part.End; ++i) {
        const std::string_view line = lines[i];
        if (!IsDecodableLine(line)) {
            part.Unreadable = i;
            return;
        }
        DecodeLineInto(line, fields, threads);
        part.Words += DecodedBlockList::RecordWords(fields);
    }
}

// The second: the part's records, in place.
void WriteRecords(const LineSpan& lines, std::size_t threads, const DecodedBlockList::UnwrittenRecords& records,
                  Part& part) {
    DecodedLineFields fields;
    std::size_t next = records.FirstWord + part.FirstWord;
    for (std::size_t i = part.First; i < part.End; ++i) {
        DecodeLineInto(lines[i], fields, threads);
        const std::size_t count = DecodedBlockList::RecordWords(fields);
        if (count == 0) {
            records.Starts[i] = 0;
            continue;
        }
        records.Starts[i] = static_cast<std::uint32_t>(next);
        for (std::uint64_t pooled = DecodedBlockList::WriteRecord(fields, records.Words + next, part.Pool); pooled != 0;
             pooled &= pooled - 1)
            part.PooledWords.push_back(static_cast<std::uint32_t>(next + static_cast<std::size_t>(std::countr_zero(pooled))));
        next += count;
    }
}

}  // namespace

std::size_t DecodeOnThreads(const LineSpan& lines, std::size_t threads, DecodedBlockList& list,
                            std::size_t leastLines) {
    const std::size_t count =
        std::clamp<std::size_t>(lines.size() / std::max<std::size_t>(leastLines, 1), 1, std::max<std::size_t>(threads, 1));
    std::vector<Part> parts(count);
    for (std::size_t p = 0; p < count; ++p) {
        parts[p].First = lines.size() * p / count;
        parts[p].End = lines.size() * (p + 1) / count;
    }
    OnEachPart(parts, [&lines, threads](Part& part) { CountWords(lines, threads, part); });

    // Decoding ends at the first line it cannot read: that line's part ends there, the parts
    // after it are dropped.
    std::size_t stop = lines.size();
    for (std::size_t p = 0; p < count; ++p) {
        if (parts[p].Unreadable == kNoLine) continue;
        stop = parts[p].Unreadable;
        parts[p].End = stop;
        parts.resize(p + 1);
        break;
    }
    std::size_t words = 0;
    for (Part& part : parts) {
        part.FirstWord = words;
        words += part.Words;
    }

    try {
        const DecodedBlockList::UnwrittenRecords records = list.AppendUnwritten(stop, words);
        OnEachPart(parts, [&lines, threads, &records](Part& part) { WriteRecords(lines, threads, records, part); });
        for (const Part& part : parts) list.AppendPool(part.Pool, part.PooledWords);
    } catch (...) {
        // No half-written record is left behind.
        list.clear();
        throw;
    }
    return stop;
}

}  // namespace tolescope
