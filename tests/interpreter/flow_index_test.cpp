// The flow index against a plain scan of the program, on random programs whose blocks draw
// their labels, macro texts and codes from a few values (empty ones among them, in rows and
// alone), for every text and every position a jump can be asked from.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "interpreter/run_state.h"

namespace tolescope {
namespace {

// The bound is exclusive. With the label at blocks 2 and 5, asking before 3 gives 2 and asking
// before 2 gives nothing.
std::optional<std::int32_t> FirstLabelBefore(const std::vector<DecodedBlockTexts>& blocks, std::uint32_t key,
                                             std::int32_t before) {
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(blocks.size()); ++k) {
        // The first match settles the answer even when it lies too late, since any other match
        // lies later still.
        if (TextKey(blocks[k].A) == key) return k < before ? std::optional(k) : std::nullopt;
    }
    return std::nullopt;
}

// Only the U text is compared, not the code, so an empty key finds the nearest earlier block
// without a U text. With the text at blocks 0 and 3, asking before 3 gives 0.
std::optional<std::int32_t> LastMacroBefore(const std::vector<DecodedBlockTexts>& blocks, std::uint32_t key,
                                            std::int32_t before) {
    for (std::int32_t k = static_cast<std::int32_t>(blocks.size()) - 1; k >= 0; --k) {
        if (k < before && TextKey(blocks[k].U) == key) return k;
    }
    return std::nullopt;
}

std::optional<std::int32_t> FirstMacroEndAfter(const std::vector<DecodedBlockTexts>& blocks, std::uint32_t key,
                                               std::int32_t after) {
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(blocks.size()); ++k) {
        // The code is checked too, because a random block can carry a V text under another code,
        // and such a block ends no macro.
        if (k > after && blocks[k].Code == "V" && TextKey(blocks[k].V) == key) return k;
    }
    return std::nullopt;
}

// Either step code counts and the block asked from does not, so a step asking from its own
// position gets the one after it.
std::optional<std::int32_t> NextLayoutStepAfter(const std::vector<DecodedBlockTexts>& blocks, std::int32_t after) {
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(blocks.size()); ++k) {
        if (k > after && (blocks[k].Code == "G75" || blocks[k].Code == "G76")) return k;
    }
    return std::nullopt;
}

std::vector<DecodedBlockTexts> RandomProgram(std::mt19937& random, std::size_t size, int textChance) {
    const char* texts[] = {"", "1", "01", "7"};
    const char* codes[] = {"", "ST", "V", "U", "G75", "G76", "B"};
    std::vector<DecodedBlockTexts> blocks(size);
    for (std::size_t k = 0; k < size; ++k) {
        // Entry 0 of each table is the empty text. The remainder runs from 0 to 99, so a chance of
        // 0 leaves every field empty and 100 leaves none empty.
        const auto pick = [&](const char* const* from, int count) {
            return static_cast<int>(random() % 100) < textChance ? from[1 + random() % (count - 1)] : from[0];
        };
        blocks[k].A = pick(texts, 4);
        blocks[k].U = pick(texts, 4);
        blocks[k].V = pick(texts, 4);
        blocks[k].Code = pick(codes, 7);
    }
    return blocks;
}

TEST(FlowIndex, AnswersAsAScanOfTheProgramWould) {
    // The fixed seed gives the same programs at each run, so a program number in a failure can be
    // found again.
    std::mt19937 random(5);
    // RandomProgram never draws 9, so that key must find nothing anywhere, while 1 and 01 must
    // stay apart.
    const char* keys[] = {"", "1", "01", "7", "9"};
    for (int program = 0; program < 300; ++program) {
        // Sizes go from 0 to 39, so the index is also built on an empty program.
        const std::size_t size = random() % 40;
        // Few texts (long rows of empty ones) to nearly all (long rows of U blocks).
        const int textChance = static_cast<int>(random() % 101);
        const std::vector<DecodedBlockTexts> blocks = RandomProgram(random, size, textChance);
        DecodedBlockList records;
        for (const DecodedBlockTexts& block : blocks) records.push_back(block);
        FlowIndex index(records);
        const std::int32_t last = static_cast<std::int32_t>(size) + 1;
        // Positions outside the program are asked as well: for 3 blocks, -1 to 4. At -1 nothing
        // lies before and block 0 already counts as after.
        for (std::int32_t at = -1; at <= last; ++at) {
            SCOPED_TRACE(testing::Message() << "program " << program << ", position " << at);
            for (const char* text : keys) {
                // The scans use TextKey on the block fields, so the checks also rely on both
                // functions giving equal keys for equal texts.
                const std::uint32_t key = ShortTextKey(text);
                EXPECT_EQ(index.FirstLabelBefore(key, at), FirstLabelBefore(blocks, key, at)) << text;
                EXPECT_EQ(index.LastMacroBefore(key, at), LastMacroBefore(blocks, key, at)) << text;
                EXPECT_EQ(index.FirstMacroEndAfter(key, at), FirstMacroEndAfter(blocks, key, at)) << text;
            }
            // This query takes no text, so once per position is enough.
            EXPECT_EQ(index.NextLayoutStepAfter(at), NextLayoutStepAfter(blocks, at));
        }
    }
}

}  // namespace
}  // namespace tolescope
