// Program generator for the benchmarks: dialog-layout NC programs of any size.
//
// A generated program is what a large real job looks like to the engine: a header, a tool
// table of the four shapes (round, rectangle, square, obround), a multiple-part layout running
// a macro, then a cycle of blocks repeated to the requested length: single hits of every
// shape (with and without C, absolute and incremental, a few with spaces and zero fractions
// for the line cleaner), hole patterns (G26, G28, G29), grids (G36, G37), line and arc
// nibbling (G69, G68), a shear cut (G66) and a square opening (G67). Every hit lies on the
// sheet inside the default view, so every hit is really drawn. Lines end with CR LF.
//
// The program is deterministic (no clock, no random device): the same size always gives the
// same bytes, so figures from two runs compare. It shows no message when run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tolescope::bench {

struct GeneratedProgram {
    std::string Bytes;          // the whole file, CR LF line ends
    std::size_t LineCount = 0;  // lines of the file (header and tools included)
    std::int64_t HitCount = 0;  // hits the full redraw draws (DrawRoundHit/RectHit/ObroundHit)
};

// Header and tool lines before the first program line of every generated program.
inline constexpr std::size_t kLinesBeforeProgram = 7 + 5 * 6;

// A program of exactly `lineCount` file lines (at least kMinimumLines).
inline constexpr std::size_t kMinimumLines = 200;
GeneratedProgram GenerateProgram(std::size_t lineCount);

// The smallest line count whose program draws at least `hits` hits.
std::size_t LinesForHits(std::int64_t hits);

// A fresh private folder under the system's temporary folder, removed with its files when the
// object goes (benchmarks write their inputs there, never into the source tree).
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Writes `bytes` to `folder`/`name` (throws std::runtime_error on failure) and returns the path.
std::filesystem::path WriteFile(const std::filesystem::path& folder, const std::string& name,
                                const std::string& bytes);

}  // namespace tolescope::bench
