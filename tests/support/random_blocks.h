// Test support: random program blocks from templates, for the tests that compare two ways of
// drawing the same run over programs of every kind of block.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace tolescope::testing {

struct BlockRanges {
    int LargestSize = 400;  // {s}: 5 .. LargestSize mm
    int Tools = 6;          // {t}: tool 1 .. Tools
};

// `count` blocks appended to `lines`, each of a template of `kinds` picked at random, its
// {x} and {y} a coordinate of -300 to 1500 mm ({y} with a half), {a} an angle of -180 to 180,
// {s} a size and {t} a tool; a name that appears twice takes the same value.
inline void AppendRandomBlocks(std::vector<std::string>& lines, std::mt19937& random,
                               const std::vector<std::string>& kinds, int count, const BlockRanges& ranges) {
    std::uniform_int_distribution<int> kind(0, static_cast<int>(kinds.size()) - 1);
    std::uniform_int_distribution<int> coordinate(-300, 1500);
    std::uniform_int_distribution<int> angle(-180, 180);
    std::uniform_int_distribution<int> size(5, ranges.LargestSize);
    std::uniform_int_distribution<int> tool(1, ranges.Tools);
    for (int k = 0; k < count; ++k) {
        std::string line = kinds[static_cast<std::size_t>(kind(random))];
        const auto put = [&](const std::string& name, const std::string& value) {
            for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name)) {
                line.replace(at, name.size(), value);
            }
        };
        put("{x}", std::to_string(coordinate(random)) + ".");
        put("{y}", std::to_string(coordinate(random)) + ".5");
        put("{a}", std::to_string(angle(random)) + ".");
        put("{s}", std::to_string(size(random)) + ".");
        put("{t}", std::to_string(tool(random)));
        lines.push_back(line);
    }
}

}  // namespace tolescope::testing
