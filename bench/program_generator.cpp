#include "program_generator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace tolescope::bench {

namespace {

// Header lines and the tool table: T1 round 10, T2 rectangle 30 x 10, T3 square 20,
// T4 obround 25 x 8, T5 round 5 (the nibbling punch).
constexpr std::array<std::string_view, 7> kHeader = {
    "BENCH", "S235", "2", "60000", "60000", "5000", "45000"};
constexpr std::array<std::string_view, 30> kTools = {
    "RO", "10.", "10.", "0", "0", "1",  //
    "RE", "30.", "10.", "0", "0", "1",  //
    "SQ", "20.", "20.", "0", "0", "1",  //
    "OB", "25.", "8.", "0", "0", "1",   //
    "RO", "5.", "5.", "0", "0", "1",    //
};

// A multiple-part layout of 3 x 2 parts running a macro of two hits and a bolt circle, then a
// G98 at the origin, which puts the layout origin and offset back to zero for what follows.
struct FixedLine {
    std::string_view Text;
    std::int64_t Hits;
};
constexpr std::array<FixedLine, 10> kLayout = {{
    {"G92X600.Y600.", 0},
    {"G98X20.Y20.I150.J150.P2K1", 0},
    {"U1", 0},
    {"X10.Y10.", 0},
    {"X40.Y10.", 0},
    {"G26I15.J0K4", 0},
    {"V1", 0},
    {"G75W1Q1", 6 * (2 + 4)},
    {"G98X0Y0", 0},
    {"G90", 0},
}};

// One line of the repeated cycle: `Prefix`, then (when `Point`) a programmed point X..Y..,
// then `Suffix`. `Hits` is what the line draws.
struct CycleLine {
    bool Point;
    std::string_view Prefix;
    std::string_view Suffix;
    std::int64_t Hits;
};

// Reference points stay within 80 .. 480 mm so that every pattern, shear cut and tool lies on
// the 600 mm sheet and in the default view.
constexpr CycleLine kCycle[] = {
    {true, "", "T1", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "G91", "", 1},  // incremental: the next line returns to absolute
    {true, "G90", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {false, "G26I30.J15.K6", "", 6},
    {true, "", "", 1},
    {false, "G28I12.J45.K4", "", 4},
    {true, "", "T2", 1},
    {true, "", "", 1},
    {true, "", "C30.", 1},
    {true, "", "", 1},
    {true, "", "C90.", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {false, "G36I15.J15.P2K1", "", 5},
    {true, "", "", 1},
    {false, "G29I40.J0P20.K4", "", 4},
    {true, "", "T3", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "C45.", 1},
    {true, "", "", 1},
    {false, "G37I12.J12.P2K1", "", 5},
    {true, "", "T4", 1},
    {true, "", "", 1},
    {true, "", "C30.", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {false, "G69I60.J30.Q10.", "", 7},
    {true, "", "T5", 1},
    {false, "G68I25.J0K90Q5.", "", 8},
    {true, "", "T2", 1},
    {false, "G66I100.J0P30.Q10.", "", 4},
    {true, "", "", 1},
    {false, "G67I50.J30.P5.", "", 2},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {true, "", "", 1},
    {false, "G72X100.Y100.", "", 0},
    {false, "G28I10.J0K3", "", 3},
    {true, "", "T1", 1},
};
constexpr std::size_t kCycleLength = std::size(kCycle);

constexpr std::size_t kFixedLines = kHeader.size() + kTools.size() + kLayout.size() + 1;  // + G50

std::int64_t LayoutHits() {
    std::int64_t hits = 0;
    for (const FixedLine& line : kLayout) hits += line.Hits;
    return hits;
}

std::int64_t CycleHits(std::size_t lines) {
    std::int64_t perCycle = 0;
    for (const CycleLine& line : kCycle) perCycle += line.Hits;
    std::int64_t hits = static_cast<std::int64_t>(lines / kCycleLength) * perCycle;
    for (std::size_t k = 0; k < lines % kCycleLength; ++k) hits += kCycle[k].Hits;
    return hits;
}

// Deterministic tenths of a millimetre in 80.0 .. 480.0 (a plain LCG: reproducible bytes).
struct PointSource {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    int NextTenths() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return 800 + static_cast<int>((state >> 33) % 4001);
    }
};

void AppendTenths(std::string& out, int tenths, bool spacedZeros) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, tenths / 10).ptr;
    out.append(digits, end);
    out.push_back('.');
    const int fraction = tenths % 10;
    if (fraction != 0) {
        out.push_back(static_cast<char>('0' + fraction));
    } else if (spacedZeros) {
        out.append("00");  // the cleaner drops zero fractions: X123.00 becomes X123.
    }
}

void AppendLine(std::string& out, std::string_view text) {
    out.append(text);
    out.append("\r\n");
}

}  // namespace

GeneratedProgram GenerateProgram(std::size_t lineCount) {
    if (lineCount < kMinimumLines) lineCount = kMinimumLines;
    GeneratedProgram program;
    program.LineCount = lineCount;
    program.Bytes.reserve(lineCount * 16);
    for (std::string_view line : kHeader) AppendLine(program.Bytes, line);
    for (std::string_view line : kTools) AppendLine(program.Bytes, line);
    for (const FixedLine& line : kLayout) AppendLine(program.Bytes, line.Text);

    const std::size_t cycleLines = lineCount - kFixedLines;
    PointSource points;
    std::string& out = program.Bytes;
    for (std::size_t k = 0; k < cycleLines; ++k) {
        const CycleLine& line = kCycle[k % kCycleLength];
        out.append(line.Prefix);
        if (line.Point) {
            // Every 16th point is written with spaces, as some post-processors do.
            const bool spaced = (k % 16) == 7;
            const int x = points.NextTenths();
            const int y = points.NextTenths();
            if (line.Prefix == "G91") {
                out.append("X5.Y5.");  // a small step from the last point
            } else {
                out.push_back('X');
                AppendTenths(out, x, spaced);
                if (spaced) out.push_back(' ');
                out.push_back('Y');
                AppendTenths(out, y, spaced);
            }
        }
        out.append(line.Suffix);
        out.append("\r\n");
    }
    AppendLine(out, "G50");
    program.HitCount = LayoutHits() + CycleHits(cycleLines);
    return program;
}

std::size_t LinesForHits(std::int64_t hits) {
    std::size_t lines = kMinimumLines;
    const std::int64_t perCycle = CycleHits(kCycleLength);
    const std::int64_t wanted = hits - LayoutHits();
    if (wanted > 0) {
        // Whole cycles first, then line by line.
        const std::size_t cycles = static_cast<std::size_t>(wanted / perCycle);
        std::size_t cycleLines = cycles * kCycleLength;
        while (CycleHits(cycleLines) < wanted) ++cycleLines;
        lines = std::max(lines, cycleLines + kFixedLines);
    }
    return lines;
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolescope-bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path WriteFile(const std::filesystem::path& folder, const std::string& name,
                                const std::string& bytes) {
    const std::filesystem::path file = folder / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

}  // namespace tolescope::bench
